// The start page's list of the characters made in this browser: open (the
// program's page with the character's link), download its record, delete.
import { attachContrast } from "./contrast.mjs";
import { PendingDeletions, UNDO_SECONDS } from "./deletion.mjs";
import { CharacterList, JSON_TYPE, download, linkFragment, refusal } from "./keep.mjs";
import { PROGRAMS } from "./programs.mjs";

const list = new CharacterList(safeStorage());
const table = document.getElementById("history-list");
const empty = document.getElementById("history-empty");
const note = document.getElementById("history-note");
const undoBar = document.getElementById("history-undo");

// The store's delete, called from here only, once a deletion's Undo has
// run out.
function removeFromStore(id) {
    return list.remove(id);
}
const deletions = new PendingDeletions(removeFromStore, (id, e) => {
    complain(`A character could not be deleted: ${refusal(e)}.`);
    show();
});

// Deleted: gone from the list, with Undo for some seconds.
function deleteEntry(entry, who) {
    deletions.delete(entry.id);
    const undo = button("Undo", `Undo deleting ${who}`, () => {
        deletions.undo(entry.id);
        undoBar.hidden = true;
        undoBar.replaceChildren();
        show();
    });
    undoBar.replaceChildren(`${who} deleted. `, undo);
    undoBar.hidden = false;
    clearTimeout(undoBar.timer);
    undoBar.timer = setTimeout(() => {
        undoBar.hidden = true;
        undoBar.replaceChildren();
    }, UNDO_SECONDS * 1000);
    show();
    undo.focus();
}

// localStorage itself may throw where the browser refuses storage.
function safeStorage() {
    try {
        return window.localStorage;
    } catch {
        return null;
    }
}

function complain(text) {
    note.textContent = text;
    note.className = "failure";
    note.setAttribute("role", "alert");
}

function button(text, label, action) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    b.setAttribute("aria-label", label);
    b.addEventListener("click", action);
    return b;
}

async function show() {
    let entries;
    try {
        entries = list.all();
    } catch (e) {
        table.hidden = true;
        empty.hidden = true;
        return complain(`The list of characters cannot be read: ${refusal(e)}.`);
    }
    const rows = [];
    for (const entry of entries.filter((e) => !deletions.has(e.id))) {
        const tr = document.createElement("tr");
        tr.dataset.id = entry.id;
        const who = entry.name || "(no name)";
        for (const text of [who, entry.genotype, entry.class, new Date(entry.made).toLocaleString()]) {
            const td = document.createElement("td");
            td.textContent = text;
            tr.append(td);
        }
        const actions = document.createElement("td");
        const open = document.createElement("a");
        open.textContent = "Open";
        open.setAttribute("aria-label", `Open ${who}`);
        const page = PROGRAMS.includes(entry.program) ? `${entry.program.toLowerCase()}.html` : "index.html";
        open.href = page + (await linkFragment(entry.json).catch(() => ""));
        actions.append(open, " ",
            button("Download", `Download ${who} as JSON`, () => download(`${entry.stem}.json`, entry.json, JSON_TYPE)), " ",
            button("Delete", `Delete ${who}`, () => deleteEntry(entry, who)));
        tr.append(actions);
        rows.push(tr);
    }
    table.tBodies[0].replaceChildren(...rows);
    table.hidden = rows.length === 0;
    empty.hidden = rows.length !== 0;
}

attachContrast(document.getElementById("contrast"));
show();
window.addEventListener("storage", show);
if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
