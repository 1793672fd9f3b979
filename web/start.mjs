// The start page's list of the characters made in this browser: open (the
// program's page with the character's link), download its record or its PDF
// sheet, delete (with Undo for some seconds); all of them as one file; and
// what of the list cannot be read, reported and set aside on request
// (downloaded first).
//
// The list is drawn a page of rows at a time, so that it shows at once
// however many characters the browser holds.
import { CharacterList, refusal } from "./characters.mjs";
import { attachContrast } from "./contrast.mjs";
import { JSON_TYPE, button, download, openLink } from "./keep.mjs";

const PAGE_ROWS = 50;

const section = document.getElementById("history");
const table = document.getElementById("history-list");
const empty = document.getElementById("history-empty");
const note = document.getElementById("history-note");
const pages = document.getElementById("history-pages");
const range = document.getElementById("history-range");
const newer = document.getElementById("history-newer");
const older = document.getElementById("history-older");
const damagedBox = document.getElementById("history-damaged");
const undoBar = document.getElementById("history-undo");

let list = null;
let offset = 0;
let damage = null;

function complain(text) {
    note.textContent = text;
    note.className = "failure";
    note.setAttribute("role", "alert");
}

// "20270103-041500": the time in file names, as the records' stems have it.
function stamp(when = new Date()) {
    const two = (n) => String(n).padStart(2, "0");
    return `${when.getFullYear()}${two(when.getMonth() + 1)}${two(when.getDate())}-` +
        `${two(when.getHours())}${two(when.getMinutes())}${two(when.getSeconds())}`;
}

// How long "Undo" stays offered after a delete.
const UNDO_SECONDS = 10;

function hideUndo() {
    clearTimeout(undoBar.timer);
    undoBar.hidden = true;
    undoBar.replaceChildren();
}

// Deleted from the store at once (so that no other page, and no reload,
// still sees it), with "Undo" for some seconds, which keeps the character
// again.
async function deleteEntry(key, entry, who) {
    try {
        await list.remove(key);
    } catch (e) {
        return complain(`${who} could not be deleted: ${refusal(e)}.`);
    }
    const undo = button("Undo", `Undo deleting ${who}`, async () => {
        hideUndo();
        try {
            await list.add(entry.json, entry.stem);
        } catch (e) {
            return complain(`${who} could not be kept again: ${refusal(e)}.`);
        }
        redraw();
    });
    await redraw();
    undoBar.replaceChildren(`${who} deleted. `, undo);
    undoBar.hidden = false;
    clearTimeout(undoBar.timer);
    undoBar.timer = setTimeout(hideUndo, UNDO_SECONDS * 1000);
    undo.focus();
}

function row({ key, entry }) {
    const tr = document.createElement("tr");
    const who = entry.name || "(no name)";
    for (const text of [who, entry.genotype, entry.class, new Date(entry.made).toLocaleString()]) {
        const td = document.createElement("td");
        td.textContent = text;
        tr.append(td);
    }
    const actions = document.createElement("td");
    actions.append(openLink(entry.program, entry.json, who), " ",
        button("Download", `Download ${who} as JSON`, () => download(`${entry.stem}.json`, entry.json, JSON_TYPE)), " ",
        button("PDF", `Download ${who}'s sheet as a PDF`, () => import("./pdf_download.mjs").then((pdf) =>
            pdf.downloadRecordPdf(entry.program, entry.json, entry.stem).catch((e) => complain(`No PDF of ${who}: ${e.message ?? e}.`)))), " ",
        button("Delete", `Delete ${who}`, () => deleteEntry(key, entry, who)));
    tr.append(actions);
    return tr;
}

async function draw() {
    let page = await list.page(offset, PAGE_ROWS);
    if (offset > 0 && page.rows.length === 0) {
        // The last page emptied (a delete here or in another tab).
        offset = Math.max(0, Math.floor((page.total - 1) / PAGE_ROWS) * PAGE_ROWS);
        page = await list.page(offset, PAGE_ROWS);
    }
    const rows = page.rows.map(row);
    table.tBodies[0].replaceChildren(...rows);
    table.hidden = rows.length === 0;
    empty.hidden = rows.length !== 0;
    pages.hidden = rows.length === 0;
    const first = (offset + 1).toLocaleString("en");
    const last = (offset + rows.length).toLocaleString("en");
    range.textContent = `${first}–${last} of ${page.total.toLocaleString("en")}`;
    newer.disabled = offset === 0;
    older.disabled = offset + PAGE_ROWS >= page.total;
    newer.hidden = older.hidden = page.total <= PAGE_ROWS;
    return page.skipped > 0;
}

function showDamage(found) {
    damage = found;
    damagedBox.hidden = found === null;
    if (found === null) return;
    const n = found.entries.toLocaleString("en");
    damagedBox.querySelector("p").textContent =
        `${n} ${found.entries === 1 ? "entry" : "entries"} of this browser's list could not be read (damaged) and ` +
        `${found.entries === 1 ? "is" : "are"} not listed. Setting them aside downloads them as a file and then removes them from the list.`;
}

// One drawing at a time; a change meanwhile draws again after it.
let drawing = null;
let again = false;
function redraw() {
    if (drawing) {
        again = true;
        return drawing;
    }
    drawing = (async () => {
        try {
            const met = await draw();
            section.setAttribute("aria-busy", "false");
            performance.mark("history-shown");
            showDamage(await list.damage(met));
        } catch (e) {
            complain(`The list of characters cannot be read: ${refusal(e)}.`);
        }
    })().finally(() => {
        drawing = null;
        if (again) {
            again = false;
            redraw();
        }
    });
    return drawing;
}

async function downloadAll() {
    const parts = ["["];
    for await (const entry of list.entries()) parts.push(parts.length > 1 ? ",\n" : "\n", entry.json.trimEnd());
    parts.push("\n]\n");
    download(`characters-${stamp()}.json`, parts, JSON_TYPE);
}

async function setAside() {
    if (!damage) return;
    const parts = damage.parts;
    download(`characters-damaged-${stamp()}.json`,
        JSON.stringify(parts.map(({ from, found, entries, text }) => ({ from, found, entries, text })), null, 2) + "\n", JSON_TYPE);
    try {
        await list.setAside(parts);
    } catch (e) {
        return complain(`The damaged entries could not be set aside: ${refusal(e)}.`);
    }
    redraw();
}

async function start() {
    try {
        list = await CharacterList.open();
    } catch (e) {
        table.hidden = true;
        empty.hidden = true;
        section.setAttribute("aria-busy", "false");
        return complain(`The list of characters cannot be read: ${refusal(e)}.`);
    }
    if (list.moveError)
        complain(`The characters this browser kept before these pages changed could not be moved to its new list: ` +
            `${refusal(list.moveError)}. They stay where they were and move on a later visit.`);
    newer.addEventListener("click", () => {
        offset = Math.max(0, offset - PAGE_ROWS);
        redraw();
    });
    older.addEventListener("click", () => {
        offset += PAGE_ROWS;
        redraw();
    });
    document.getElementById("download-all").addEventListener("click", () =>
        downloadAll().catch((e) => complain(`The list could not be downloaded: ${refusal(e)}.`)));
    document.getElementById("set-aside").addEventListener("click", setAside);
    list.onChange(redraw);
    await redraw();
}

// "Make a party": its code and its program are fetched when first asked for.
document.getElementById("make-party").addEventListener("click", () =>
    import("./party.mjs").then((party) => party.openParty(), (e) => complain(`The party maker could not be loaded: ${e.message ?? e}.`)));
attachContrast(document.getElementById("contrast"));
start();
if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
