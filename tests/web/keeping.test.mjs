// Keeping characters in the page: the downloads against the native build's
// saved files, the link that holds a character (and links that do not), the
// browser's list across reloads, a browser that refuses storage, the seed,
// and the help on every page.
import { deflateRawSync, constants } from "node:zlib";
import { spawnSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { scenario } from "./harness.mjs";
import { humanWithKeys, keptStatus, leave, listed } from "./steps.mjs";

const CLOCK = 1000;

// A link fragment made in the page from any text, as the page packs records.
async function packed(s, text) {
    return s.page.evaluate(async (t) => {
        const stream = new Blob([t]).stream().pipeThrough(new CompressionStream("deflate-raw"));
        const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
        return "#c=" + btoa(String.fromCharCode(...bytes)).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
    }, text);
}

// A link of 1.4 MB that unpacks to 1.4 GiB of blanks: one packed megabyte
// of blanks ending without the stream's end, 1,400 times, then the end.
function packedBomb() {
    const megabyte = deflateRawSync(Buffer.alloc(1 << 20, 32), { level: 9, finishFlush: constants.Z_SYNC_FLUSH });
    const bytes = Buffer.concat([...new Array(1400).fill(megabyte), deflateRawSync(Buffer.alloc(0))]);
    return "#c=" + bytes.toString("base64").replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

async function failure(s) {
    await s.page.waitForSelector("#failure:not([hidden])");
    return s.page.evaluate(() => ({
        text: document.getElementById("failure").textContent,
        start: !!document.querySelector('#failure a[href="index.html"]'),
        screen: !document.querySelector(".layout").hidden,
    }));
}

scenario("downloads, links and the list of characters", async (s, t) => {
    await s.usePage({ viewport: { width: 1280, height: 720 }, acceptDownloads: true });
    await s.context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await s.goto(`humangen.html?clock=${CLOCK}`);
    t.equal("nothing to download before the final menu", await s.hook(() => document.getElementById("keep").hidden), true);
    await humanWithKeys(s, t, "Zoë");
    await s.page.waitForSelector("#keep:not([hidden])");
    const json = await s.downloaded('#keep [data-file="json"]');
    const md = await s.downloaded('#keep [data-file="md"]');
    const txt = await s.downloaded('#keep [data-file="txt"]');
    await s.page.locator('#keep [data-copy="markdown"]').click();
    await s.page.waitForFunction(() => /clipboard/.test(document.getElementById("keep-status").textContent));
    const copied = await s.hook(() => navigator.clipboard.readText());
    const record = JSON.parse(json.text);
    t.equal("the record names the program, the seed of the clock and the character",
        [record.program, record.name, typeof record.seed], ["HUMANGEN", "Zoë", "number"]);

    // The same input through the native build, saved as --save saves.
    const input = (await s.inputLog());
    const native = s.nativeFiles("HUMANGEN", CLOCK, input, record.made);
    t.equal("the JSON download is the native record file, byte for byte", json.text, native.json.text);
    t.equal("the Markdown download is the native Markdown file", md.text, native.md.text);
    t.equal("the text download is the native text file", txt.text, native.txt.text);
    t.equal("copy as Markdown copies the Markdown file", copied, native.md.text);
    const csv = await s.downloaded('#keep [data-file="csv"]');
    const roster = await s.downloaded('#keep [data-file="roster"]');
    t.equal("the CSV download is the native record's CSV", csv.text, native.csv.text);
    t.equal("the roster download is the native record's roster", roster.text, native.roster.text);
    t.ok("the tables are named after the character", csv.name === json.name.replace(/json$/, "csv") &&
        roster.name === json.name.replace(/\.json$/, "-roster.md"), `${csv.name} ${roster.name}`);
    // It keeps how it was rolled, and verifies as the terminal's records do.
    t.equal("the panel shows the record's roll code",
        await s.hook(() => document.querySelector("#roll-code:not([hidden]) code")?.textContent), record.roll_code);
    const recordFile = join(s.args.out, `verify-${process.pid}.json`);
    writeFileSync(recordFile, json.text);
    const verified = spawnSync(join(dirname(s.args.reference), "HUMANGEN"), ["--verify", recordFile], { encoding: "utf8" });
    t.ok("the record of the page verifies", verified.status === 0 &&
        verified.stdout.startsWith(`${recordFile}: verified: rolled by HUMANGEN `), `${verified.status} ${verified.stdout}`);
    t.ok("the files are named as the terminal names them", /^Zoe-\d{8}-\d{6}\.json$/.test(json.name) &&
        md.name === json.name.replace(/json$/, "md") && txt.name === json.name.replace(/json$/, "txt"), json.name);

    // The link: the character at its final menu, nothing rolled, the same files.
    const link = await s.hook(() => document.getElementById("share-link").href);
    t.ok("the link holds the record in its fragment only", /\/humangen\.html#c=[A-Za-z0-9_-]+$/.test(link), link);
    await s.page.goto(link);
    await s.page.waitForFunction(() => window.chargen?.frames > 0);
    t.ok("a link opens the final menu of its character", await s.shows("Returning to the Main Menu will erase Zoë forever.", 1));
    await s.page.waitForSelector("#keep:not([hidden])");
    t.equal("the character of a link downloads as the same record", (await s.downloaded('#keep [data-file="json"]')).text, json.text);
    t.ok("the page says the character of a link is verified",
        (await s.hook(() => document.getElementById("verification").textContent)).startsWith("Verified: rolled by HUMANGEN "));
    t.equal("opening a link rolls nothing and asks nothing: the first screen is the menu",
        await s.hook(() => window.chargen.inputLog === null), true);

    // The list on the start page, across reloads; open and delete.
    await s.page.goto(s.base + "index.html");
    const rows = () => listed(s);
    t.equal("the start page lists the character made (once: a link opened adds none)", await rows(), [["Zoë", "Pure Strain Human", record.class]]);
    await s.page.reload();
    t.equal("the list stays across reloads", await rows(), [["Zoë", "Pure Strain Human", record.class]]);
    const saved = await s.downloaded("#history-list tbody button:text('Download')");
    t.equal("the list's download is the record", saved.text, json.text);
    await s.page.locator("#history-list tbody a:text('Open')").click();
    await s.page.waitForFunction(() => window.chargen?.frames > 0);
    t.ok("open shows the character at its final menu", await s.shows("Returning to the Main Menu will erase Zoë forever.", 1));
    await s.page.goto(s.base + "index.html");
    await s.page.locator("#history-list tbody button:text('Delete')").click();
    await s.page.waitForSelector("#history-empty:not([hidden])");
    await s.page.reload();
    t.equal("a character deleted is gone after a reload", await rows(), []);

    // Links that hold no character of the page.
    const fragment = link.slice(link.indexOf("#"));
    const cases = [
        ["a damaged link", `humangen.html${fragment.slice(0, 40)}!`, /damaged/],
        ["a cut link", `humangen.html${fragment.slice(0, fragment.length - 30)}`, /damaged/],
        ["a link of another program", `altergen.html${fragment}`, /record of HUMANGEN.*not of ALTERGEN/],
        ["a link whose record breaks the rules", `humangen.html${await packed(s, json.text.replace(/"dexterity": \d+/, '"dexterity": 99'))}`,
            /attributes\.dexterity/],
        ["a link that is not JSON", `humangen.html${await packed(s, "{not json")}`, /This link does not hold a character/],
        ["a link of 300,000 nested arrays", `humangen.html${await packed(s, "[".repeat(300000) + "]".repeat(300000))}`,
            /nests more than 8 levels deep/],
        ["a link of a megabyte of empty arrays", `humangen.html${await packed(s, `[${"[],".repeat(349000)}[]]`)}`,
            /holds more than 10000 values/],
        ["a link that unpacks to 1.4 GiB", `humangen.html${packedBomb()}`, /unpacks to more than a record can be/],
    ];
    for (const [what, path, reason] of cases) {
        await s.page.goto(s.base + path);
        const shown = await failure(s);
        t.ok(`${what} shows why, the way to the start page and no screen`, reason.test(shown.text) && shown.start && !shown.screen,
            JSON.stringify(shown));
    }
});

scenario("a browser that refuses to keep data", async (s, t) => {
    await s.page.addInitScript(() => {
        IDBFactory.prototype.open = () => { throw new DOMException("refused", "SecurityError"); };
    });
    await s.goto(`humangen.html?clock=${CLOCK}`);
    await humanWithKeys(s, t, "Bo");
    await s.page.waitForSelector("#keep:not([hidden])");
    const status = await keptStatus(s);
    t.ok("the page says the character was not kept, and how to keep it", /Not kept in this browser.*Download it or copy its link/.test(status), status);
    await leave(s, t);
    await s.page.waitForSelector('#history[aria-busy="false"]');
    const note = await s.hook(() => document.getElementById("history-note").textContent);
    t.ok("the start page says its list cannot be read", /cannot be read/.test(note), note);
});

scenario("the seed and the help", async (s, t) => {
    // The same seed at two times of day: the same dice.
    const first = [];
    for (const clock of [1000, 50000]) {
        await s.goto(`humangen.html?seed=42&clock=${clock}`);
        await s.waitFor("Keep These Statistics (Y/N)", 14);
        first.push((await s.screen()).slice(2, 12).join("\n"));
    }
    t.ok("?seed=N gives the same dice whatever the clock", first[0] === first[1], first.join("\n---\n"));
    await s.goto("humangen.html?seed=7");
    await humanWithKeys(s, t, "Cy");
    await s.page.waitForFunction(() => window.chargen.files !== null);
    t.equal("the record keeps the seed given", await s.hook(() => JSON.parse(window.chargen.files.json).seed), 7);
    await s.page.goto(s.base + "humangen.html?seed=-1");
    t.ok("a seed out of range is refused with a message", /not a whole number from 0 to 4294967295/.test((await failure(s)).text));
    // Decimal, as the terminal's --seed: leading zeros are zeros, and no 0x.
    await s.goto("humangen.html?seed=000000000007");
    await humanWithKeys(s, t, "Cy");
    await s.page.waitForFunction(() => window.chargen.files !== null);
    t.equal("a seed with leading zeros is the same decimal number", await s.hook(() => JSON.parse(window.chargen.files.json).seed), 7);
    await s.page.goto(s.base + "humangen.html?seed=0x10");
    t.ok("a hexadecimal seed is refused with a message", /not a whole number from 0 to 4294967295/.test((await failure(s)).text));

    for (const page of ["humangen.html", "altergen.html", "beastgen.html"]) {
        await s.page.goto(s.base + page + "?seed=1");
        const help = await s.hook(() => {
            const d = document.getElementById("help");
            return d && d.tagName === "DETAILS" ? d.textContent : "";
        });
        t.ok(`${page} has the help beside the screen, the seed in it`, /give it the keys/.test(help) && /\?seed=N/.test(help) &&
            /Y\/N/.test(help) && /Download|JSON/.test(help), help);
    }
    await s.page.goto(s.base + "index.html");
    t.ok("the start page describes the keeping, the pad and offline use",
        /JSON, Markdown/.test(await s.page.textContent("main")) && /without a network/.test(await s.page.textContent("main")));
});
