// The browser's list of characters: the list kept by the earlier pages
// (one localStorage entry, fixtures/earlier_list.json as those pages wrote
// it) moves into the new store on the first visit; tabs finishing at the
// same moment all keep their characters; damaged stores list what can be
// read, say what cannot, and set it aside; all of it downloads as one file;
// a long list shows a page of rows at a time.
import { readFileSync } from "node:fs";
import { scenario } from "./harness.mjs";
import { assignSkills, humanWithKeys, keptStatus, listed } from "./steps.mjs";

const EARLIER_KEY = "chargen-characters";
// Without the service worker, which would fetch what writeEarlierList
// leaves to the test.
const PAGE = { viewport: { width: 1280, height: 720 }, acceptDownloads: true, serviceWorkers: "block" };
const EARLIER_LIST = readFileSync(new URL("fixtures/earlier_list.json", import.meta.url), "utf8");
// The rows the start page shows for it, newest first.
const EARLIER_ROWS = JSON.parse(EARLIER_LIST).map((e) => [e.name, e.genotype, e.class]);

// Leaves the earlier pages' list in the browser, as they wrote it: made in
// the page from the fixture by `make` (the text the earlier pages' list
// would hold), from a document of the site that keeps nothing itself.
async function writeEarlierList(s, make) {
    // The browser asks an image for the site's favicon, which it has not
    // (the page's context keeps service workers out of the way of this).
    await s.page.route("**/favicon.ico", (route) => route.fulfill({ status: 204 }));
    await s.page.goto(s.base + "icon.svg");
    await s.page.evaluate(([key, fixture, body]) => {
        localStorage.setItem(key, new Function("list", "fixture", body)(JSON.parse(fixture), fixture));
    }, [EARLIER_KEY, EARLIER_LIST, `return (${make})(list, fixture);`]);
}

async function startPage(s) {
    await s.page.goto(s.base + "index.html");
    return listed(s);
}

function earlierListLeft(s) {
    return s.hook(() => localStorage.getItem("chargen-characters"));
}

async function damageShown(s) {
    await s.page.waitForSelector('#history[aria-busy="false"]');
    return s.hook(() => {
        const box = document.getElementById("history-damaged");
        return box.hidden ? null : box.textContent;
    });
}

// Writes values straight into the new store (what no page writes).
function writeRecords(s, values) {
    return s.page.evaluate((vs) => new Promise((resolve, reject) => {
        const open = indexedDB.open("chargen");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const tx = open.result.transaction("characters", "readwrite");
            for (const v of vs) tx.objectStore("characters").add(v);
            tx.oncomplete = () => {
                open.result.close();
                resolve();
            };
            tx.onabort = () => reject(tx.error);
        };
    }), values);
}

scenario("the list kept by the earlier pages moves into the new store", async (s, t) => {
    await s.usePage(PAGE);
    await writeEarlierList(s, (list, fixture) => fixture);
    // Two tabs on their first visit at once: each moves the list, or finds
    // it moved.
    const other = await s.newTab();
    const [here, there] = await Promise.all([startPage(s), startPage(other)]);
    t.equal("both tabs list the characters kept before, newest first, once", [here, there], [EARLIER_ROWS, EARLIER_ROWS]);
    t.equal("the earlier list is gone from localStorage once moved", await earlierListLeft(s), null);
    await s.page.reload();
    t.equal("after a reload the same, nothing doubled", await listed(s), EARLIER_ROWS);
    const saved = await s.downloaded("#history-list tbody tr:first-child button:text('Download')");
    t.equal("a character moved downloads as the record it was kept with", saved.text, JSON.parse(EARLIER_LIST)[0].json);
    const all = await s.downloaded("#download-all");
    t.ok("Download all is one JSON file of every record, oldest first",
        /^characters-\d{8}-\d{6}\.json$/.test(all.name) &&
        JSON.stringify(JSON.parse(all.text)) === JSON.stringify(JSON.parse(EARLIER_LIST).reverse().map((e) => JSON.parse(e.json))), all.name);
    await s.page.locator("#history-list tbody a:text('Open')").last().click();
    await s.page.waitForFunction(() => window.chargen?.frames > 0);
    t.ok("a character moved opens at its final menu", await s.shows("Returning to the Main Menu will erase Zoë forever.", 1));

    // A page of the earlier kind still open in a tab keeps one more
    // character its way: the next visit moves that one too.
    await writeEarlierList(s, (list) => JSON.stringify([{ ...list[0], id: `${list[0].id}-late`, name: "Late" }]));
    t.equal("a character kept the earlier way later moves on the next visit", (await startPage(s))[0], ["Late", ...EARLIER_ROWS[0].slice(1)]);
});

scenario("four tabs finishing at the same moment all keep their characters", async (s, t) => {
    const tabs = [s, await s.newTab(), await s.newTab(), await s.newTab()];
    const names = [];
    const statuses = [];
    for (let trial = 0; trial < 10; trial++) {
        const round = tabs.map((_, i) => `Tab${"ABCD"[i]}${"abcdefghij"[trial]}`);
        names.push(...round);
        // Each tab up to the key that ends its name's echo, then that key
        // in all four at once.
        await Promise.all(tabs.map(async (tab, i) => {
            await tab.goto(`humangen.html?seed=${trial * 4 + i}`);
            await tab.waitFor("Keep These Statistics (Y/N)", 14);
            await tab.press("y");
            await tab.waitFor("CHOOSE A CLASS");
            await tab.press("Enter");
            await assignSkills(tab, { ok: () => true });
            await tab.waitFor("CHOOSE A CRYPTIC ALLIANCE");
            await tab.press("Enter");
            await tab.waitFor("Enter a name for your character");
            await tab.type(round[i]);
            await tab.press("Enter");
            await tab.waitFor(`Then you shall be called ${round[i]}`);
        }));
        await Promise.all(tabs.map((tab) => tab.press("Enter")));
        statuses.push(...(await Promise.all(tabs.map(keptStatus))));
    }
    t.equal("every tab says its character is kept", statuses.filter((x) => !x.startsWith("Kept in this browser")), []);
    const rows = await startPage(s);
    t.equal("the start page lists all 40, none lost", rows.map((r) => r[0]).sort(), [...names].sort());
});

// Each case: what damages the store, and how many entries of it cannot be
// read. The earlier list is moved before the damage where `moved` says so.
const DAMAGED = [
    { what: "a null after the entries", earlier: (list) => JSON.stringify([...list, null]), entries: 1 },
    { what: "garbage instead of the list", moved: true, earlier: () => "\u0000garbage{[", entries: 1 },
    { what: "a million entries of garbage", earlier: (list) => JSON.stringify([...list, ...new Array(1000000).fill({})]),
        entries: 1000000 },
    { what: "records of no use in the new store", moved: true, records: [null, 42, "junk", { made: "2027-01-03T00:00:00Z" }],
        entries: 4 },
];

scenario("damaged stores: the good entries listed, the rest set aside, keeping works", async (s, t) => {
    for (const c of DAMAGED) {
        await s.usePage(PAGE);
        if (c.moved) {
            await writeEarlierList(s, (list, fixture) => fixture);
            await startPage(s);
        }
        if (c.earlier) await writeEarlierList(s, c.earlier);
        if (c.records) await writeRecords(s, c.records);
        t.equal(`${c.what}: the good entries are listed`, await startPage(s), EARLIER_ROWS);
        const shown = await damageShown(s);
        const count = c.entries.toLocaleString("en");
        t.ok(`${c.what}: the page says how many entries cannot be read`, shown !== null && shown.includes(`${count} ${c.entries === 1 ? "entry" : "entries"}`), shown);

        await s.goto("humangen.html?seed=5");
        await humanWithKeys(s, t, "Cal");
        t.ok(`${c.what}: a new character is kept`, (await keptStatus(s)).startsWith("Kept in this browser"));
        t.equal(`${c.what}: and listed first`, (await startPage(s)).map((r) => r[0]), ["Cal", ...EARLIER_ROWS.map((r) => r[0])]);

        const file = await s.downloaded("#set-aside");
        const aside = JSON.parse(file.text);
        t.ok(`${c.what}: setting aside downloads the damaged entries first`,
            /^characters-damaged-\d{8}-\d{6}\.json$/.test(file.name) && aside.reduce((n, p) => n + p.entries, 0) === c.entries, file.text.slice(0, 300));
        await s.page.waitForSelector("#history-damaged", { state: "hidden" });
        await s.page.reload();
        t.equal(`${c.what}: then they are gone, the list stays`, [await damageShown(s), (await listed(s)).length], [null, 4]);
    }
});

scenario("a long list shows fifty rows at a time", async (s, t) => {
    await s.usePage(PAGE);
    // 120 characters, newest first, named by their place in the list.
    await writeEarlierList(s, (list) => JSON.stringify(Array.from({ length: 120 }, (_, i) =>
        ({ ...list[0], id: `${list[0].id}-${i}`, name: `No ${i + 1}`, made: new Date(Date.UTC(2026, 0, 1, 0, 120 - i)).toISOString() }))));
    const shown = async () => ({
        names: (await listed(s)).map((r) => r[0]),
        range: await s.page.textContent("#history-range"),
        newer: await s.page.isDisabled("#history-newer"),
        older: await s.page.isDisabled("#history-older"),
    });
    const names = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => `No ${from + i}`);
    const pages = [["the first page", null], ["older", "#history-older"], ["older again", "#history-older"], ["newer", "#history-newer"]];
    const expected = [[1, 50], [51, 100], [101, 120], [51, 100]];
    await s.page.goto(s.base + "index.html");
    for (const [i, [what, control]] of pages.entries()) {
        if (control) {
            const before = await s.page.textContent("#history-range");
            await s.page.click(control);
            await s.page.waitForFunction((b) => document.getElementById("history-range").textContent !== b, before);
        }
        const [from, to] = expected[i];
        t.equal(`${what}: rows ${from} to ${to} of 120`, await shown(),
            { names: names(from, to), range: `${from}–${to} of 120`, newer: from === 1, older: to === 120 });
    }
});
