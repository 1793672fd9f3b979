// "Make a party" on the start page: characters made to order by the
// terminal's batch code (chargen_party.wasm, the same C++ as --batch,
// --where and --each), listed with open and downloads, and kept in the
// browser's list. Fetched only when the user asks for a party.
import { CharacterList, refusal } from "./characters.mjs";
import { CSV_TYPE, JSON_TYPE, MARKDOWN_TYPE, button, download, openLink } from "./keep.mjs";
import { PROGRAMS } from "./programs.mjs";

// The batch runs in a worker (party_worker.mjs), which loads the program.
let worker = null;
let asked = 0;
const waiting = new Map();

function maker() {
    if (!worker) {
        worker = new Worker(new URL("./party_worker.mjs", import.meta.url), { type: "module" });
        worker.onmessage = ({ data: { id, answer, error } }) => {
            const { resolve, reject } = waiting.get(id);
            waiting.delete(id);
            if (error === undefined) resolve(answer);
            else reject(new Error(error));
        };
        worker.onerror = (e) => {
            // Tried again at the next order.
            for (const { reject } of waiting.values()) reject(new Error(e.message || "the party maker could not be loaded"));
            waiting.clear();
            worker.terminate();
            worker = null;
        };
    }
    return worker;
}

// What the terminal's `PROGRAM --batch COUNT --seed SEED --where ... --each
// FIELD --format FORMAT` writes: {status, text, message}, and the records'
// file stems for jsonl.
function makeParty(order, format) {
    const id = ++asked;
    return new Promise((resolve, reject) => {
        waiting.set(id, { resolve, reject });
        maker().postMessage({ id, order: { ...order, format } });
    });
}

// The conditions of the form's field: one a line.
function conditionsOf(text) {
    return text.split("\n").map((line) => line.trim()).filter((line) => line !== "");
}

const form = () => document.getElementById("party-form");
const status = () => document.getElementById("party-status");

function say(text, failure = false) {
    const s = status();
    s.textContent = text;
    s.classList.toggle("failure", failure);
}

// The first line of the terminal's message (the next says where its help is).
const firstLine = (message) => message.split("\n")[0];

let made = null;   // the last party: its order and its records

function orderOfForm() {
    const f = form();
    const seedText = f.elements["party-seed"].value.trim();
    const each = f.elements["party-each"].value.trim();
    return {
        program: f.elements["party-program"].value,
        count: Number(f.elements["party-count"].value),
        seed: seedText === "" ? Math.floor(Math.random() * 2 ** 32) : Number(seedText),
        where: conditionsOf(f.elements["party-where"].value),
        each: each === "" ? null : each,
    };
}

function listParty(records) {
    const table = document.getElementById("party-list");
    const rows = records.map(({ json, stem, record }) => {
        const tr = document.createElement("tr");
        const who = record.name || "(no name)";
        for (const text of [who, record.genotype, record.class ?? record.stock ?? "", String(record.seed)]) {
            const td = document.createElement("td");
            td.textContent = text;
            tr.append(td);
        }
        const actions = document.createElement("td");
        actions.append(openLink(record.program, json, who), " ",
            button("JSON", `Download ${who} as JSON`, () => download(`${stem}.json`, json, JSON_TYPE)), " ",
            button("Foundry", `Download ${who} as a Foundry actor`, () => foundry(record, stem)), " ",
            button("PDF", `Download ${who}'s sheet as a PDF`, () => import("./pdf_download.mjs").then((pdf) =>
                pdf.downloadRecordPdf(record.program, json, stem)).catch((e) => say(`No PDF of ${who}: ${e.message ?? e}.`, true))));
        tr.append(actions);
        return tr;
    });
    table.tBodies[0].replaceChildren(...rows);
    table.hidden = rows.length === 0;
    document.getElementById("party-downloads").hidden = rows.length === 0;
}

// One character's actor: the batch of one from its own seed, as the
// terminal's `--batch 1 --seed SEED --format foundry` writes it.
async function foundry(record, stem) {
    const { status: code, text, message } = await makeParty({ program: record.program, count: 1, seed: record.seed }, "foundry");
    if (code !== 0) return say(firstLine(message), true);
    download(`${stem}.foundry.json`, text, JSON_TYPE);
}

async function downloadParty(format, extension, type) {
    if (!made) return;
    const { status: code, text, message } = await makeParty(made.order, format);
    if (code !== 0 && text === "") return say(firstLine(message), true);
    download(`party-${made.order.program.toLowerCase()}-${made.order.seed}.${extension}`, text, type);
}

async function make() {
    const order = orderOfForm();
    if (!Number.isInteger(order.count) || order.count < 1 || order.count > 100)
        return say("How many: a whole number from 1 to 100.", true);
    if (!Number.isInteger(order.seed) || order.seed < 0 || order.seed >= 2 ** 32)
        return say("The seed: a whole number from 0 to 4294967295, or nothing for one by chance.", true);
    say("Making the party\u2026");
    const { status: code, text, stems, message } = await makeParty(order, "jsonl");
    const lines = text.split("\n").filter((line) => line !== "");
    const records = lines.map((json, i) => ({ json, stem: stems[i], record: JSON.parse(json) }));
    made = { order, records };
    listParty(records);
    if (code === 2) return say(firstLine(message), true);
    try {
        const list = await CharacterList.open();
        for (const { json, stem } of records) await list.add(json, stem);
    } catch (e) {
        return say(`The party could not be kept in this browser's list: ${refusal(e)}.`, true);
    }
    say(code === 0 ? `${records.length} characters made with seeds from ${order.seed}, kept in this browser's list.`
                   : firstLine(message), code !== 0);
}

// Shows the form (the first time: fills in the programs).
export function openParty() {
    const f = form();
    const program = f.elements["party-program"];
    if (program.options.length === 0) {
        for (const name of PROGRAMS) program.append(new Option(name, name));
        f.addEventListener("submit", (e) => {
            e.preventDefault();
            // One party at a time.
            const submit = f.querySelector("button[type=submit]");
            submit.disabled = true;
            make().catch((err) => say(`The party could not be made: ${err.message ?? err}.`, true))
                .finally(() => (submit.disabled = false));
        });
        for (const [id, format, extension, type] of [["party-json", "json", "json", JSON_TYPE], ["party-csv", "csv", "csv", CSV_TYPE],
                                                   ["party-roster", "roster", "md", MARKDOWN_TYPE]])
            document.getElementById(id).addEventListener("click", () =>
                downloadParty(format, extension, type).catch((err) => say(`The download failed: ${err.message ?? err}.`, true)));
    }
    document.getElementById("party").hidden = false;
    program.focus();
}
