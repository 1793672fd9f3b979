// "Make a party" on the start page, in a real browser: nothing of it is
// fetched before it is asked for; a party of six made to order gives, as
// downloads, exactly what the terminal's batch writes for the same seed and
// conditions (the time each was made aside), lists them with their pages'
// links and keeps them in the browser's list; a condition that cannot be is
// refused in the terminal's words.
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { scenario } from "./harness.mjs";

const bin = process.env.CHARGEN_BIN_DIR;
if (!bin) throw new Error("CHARGEN_BIN_DIR is not set (tests/web/CMakeLists.txt sets it)");
const env = { PATH: "/usr/bin:/bin", HOME: tmpdir(), LC_ALL: "C.UTF-8" };
const PARTY_PARTS = /(party(_worker)?\.mjs|chargen_party\.(js|wasm))$/;

// The terminal's batch of the same order.
function terminal(program, args) {
    return execFileSync(join(bin, program), args, { env, maxBuffer: 1 << 26 }).toString();
}

// The records' "made" (the clock when each was made) is the one field the
// page's party and the terminal's cannot share.
const MADE = /"made": ?"[0-9T:Z-]+"/g;
const madeAside = (text) => text.replace(MADE, '"made":"-"');
function csvMadeAside(text) {
    const lines = text.split("\r\n");
    const column = lines[0].split(",").indexOf("made");
    return lines.map((line, i) => (i === 0 || line === "" ? line : line.split(",").map((cell, c) => (c === column ? "-" : cell)).join(",")));
}

async function downloaded(s, selector) {
    const [file] = await Promise.all([s.page.waitForEvent("download"), s.page.locator(selector).click()]);
    return { name: file.suggestedFilename(), text: readFileSync(await file.path()).toString() };
}

const ORDER = { program: "ALTERGEN", seed: "4242", where: ["class=esper,Scout", "mental_strength>=12"] };
const whereArgs = ORDER.where.flatMap((w) => ["--where", w]);

scenario("a party made to order on the start page", async (s, t) => {
    await s.usePage({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
    const fetched = [];
    s.page.on("request", (r) => fetched.push(r.url()));
    await s.page.goto(s.base + "index.html");
    await s.page.waitForSelector("#history[aria-busy=false]");
    t.equal("nothing of the party maker is fetched before it is asked for", fetched.filter((u) => PARTY_PARTS.test(u)), []);

    await s.page.locator("#make-party").click();
    await s.page.waitForSelector("#party:not([hidden])");
    await s.page.selectOption('[name="party-program"]', ORDER.program);
    await s.page.fill('[name="party-count"]', "6");
    await s.page.fill('[name="party-seed"]', ORDER.seed);

    // A condition that cannot be: the terminal's words, and no character.
    await s.page.fill('[name="party-where"]', "class=Scientist");
    await s.page.locator("#party-form button[type=submit]").click();
    const refused = spawnSync(join(bin, ORDER.program), ["--batch", "6", "--seed", ORDER.seed, "--where", "class=Scientist"], { env });
    t.equal("the terminal refuses the condition", refused.status, 2);
    const words = refused.stderr.toString().split("\n")[0];
    await s.page.waitForFunction((w) => document.getElementById("party-status").textContent === w, words).catch(() => {});
    t.equal("the page refuses it in the same words", await s.page.textContent("#party-status"), words);
    t.equal("and lists no character", await s.page.locator("#party-list tbody tr").count(), 0);

    await s.page.fill('[name="party-where"]', ORDER.where.join("\n"));
    await s.page.locator("#party-form button[type=submit]").click();
    await s.page.waitForFunction(() => /kept in this browser's list/.test(document.getElementById("party-status").textContent));
    const base = [ORDER.program, ["--batch", "6", "--seed", ORDER.seed, ...whereArgs]];
    const jsonl = terminal(base[0], [...base[1], "--format", "jsonl"]).trim().split("\n").map((l) => JSON.parse(l));
    t.equal("six are listed, the terminal's six", await s.page.locator("#party-list tbody tr td:first-child").allTextContents(),
        jsonl.map((r) => r.name));

    const json = await downloaded(s, "#party-json");
    t.equal("JSON: the terminal's --format json", madeAside(json.text),
        madeAside(terminal(base[0], [...base[1], "--format", "json"])));
    t.ok("named after the program and the seed", json.name === "party-altergen-4242.json", json.name);
    const csv = await downloaded(s, "#party-csv");
    t.equal("CSV: the terminal's --format csv", csvMadeAside(csv.text), csvMadeAside(terminal(base[0], [...base[1], "--format", "csv"])));
    const roster = await downloaded(s, "#party-roster");
    t.equal("roster: the terminal's --format roster", roster.text, terminal(base[0], [...base[1], "--format", "roster"]));
    const actor = await downloaded(s, "#party-list tbody tr:first-child button:text('Foundry')");
    t.equal("a character's Foundry actor: the terminal's of its seed", actor.text,
        terminal(ORDER.program, ["--batch", "1", "--seed", String(jsonl[0].seed), "--format", "foundry"]));
    const one = await downloaded(s, "#party-list tbody tr:nth-child(2) button:text('JSON')");
    t.equal("a character's JSON: its record", madeAside(JSON.stringify(JSON.parse(one.text))), madeAside(JSON.stringify(jsonl[1])));
    t.ok("a character's file is named after it and its seed", one.name.endsWith(`-${jsonl[1].seed}.json`), one.name);

    const href = await s.page.locator("#party-list tbody tr:first-child a").getAttribute("href");
    t.ok("Open leads to the program's page with the record's link", /^altergen\.html#c=/.test(href), href);

    // One of each class: --each.
    await s.page.fill('[name="party-count"]', "1");
    await s.page.fill('[name="party-where"]', "");
    await s.page.fill('[name="party-each"]', "class");
    await s.page.locator("#party-form button[type=submit]").click();
    await s.page.waitForFunction(() => /^4 characters/.test(document.getElementById("party-status").textContent));
    const each = await downloaded(s, "#party-roster");
    t.equal("one of each class: the terminal's --each class", each.text,
        terminal(ORDER.program, ["--batch", "1", "--seed", ORDER.seed, "--each", "class", "--format", "roster"]));

    // Kept: the start page's list shows them once the page is loaded again.
    await s.page.goto(s.base + "index.html");
    await s.page.waitForSelector("#history-list:not([hidden])");
    const kept = await s.page.locator("#history-list tbody tr td:first-child").allTextContents();
    t.equal("the six and the four are kept in the browser's list", kept.length, 10);
    t.ok("the six among them", jsonl.every((r) => kept.includes(r.name)), JSON.stringify(kept));
});
