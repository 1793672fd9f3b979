// Measures the web pages against their targets: page files at most 450 KB
// (160 KB compressed), load to first frame under 100 ms on loopback, key to
// repaint within one frame, no script time while the program waits, the
// start page's list of characters within 200 ms whatever the browser holds,
// and links past a record's bounds refused at once.
//   node bench/web/measure.mjs DIST DRIVER     (see bench/web/run.sh)
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { serve } from "../../web/serve.mjs";

const [dist, driver] = process.argv.slice(2).map((p) => resolve(p));
const LOADS = 10;
const PRESSES = 50;

function median(values) {
    const v = [...values].sort((a, b) => a - b);
    return v[Math.floor(v.length / 2)];
}

function p90(values) {
    const v = [...values].sort((a, b) => a - b);
    return v[Math.floor(v.length * 0.9)];
}

// The site as a visitor gets it: the files the service worker keeps and
// itself (dist/ also holds the modules that the bundles are made of, and
// their compressed copies).
function sizes() {
    let raw = 0;
    let packed = 0;
    const sw = readFileSync(join(dist, "sw.js"), "utf8");
    const kept = JSON.parse(`[${sw.match(/const FILES = \[(.*)\];/)[1]}]`).filter((f) => f !== "./");
    for (const name of [...kept, "sw.js"]) {
        const bytes = readFileSync(join(dist, name));
        raw += bytes.length;
        packed += gzipSync(bytes, { level: 9 }).length;
    }
    console.log(`page files: ${(raw / 1024).toFixed(1)} KB, ${(packed / 1024).toFixed(1)} KB compressed (targets 450 KB, 160 KB)`);
}

// Every load fetches every file again (no cache). The first load of the
// browser also starts its renderer and compilers for the first time: it is
// shown on its own, and the median and p90 are of the loads after it.
async function loads(page, cdp, url) {
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    const times = [];
    for (let i = 0; i <= LOADS; i++) {
        await page.goto(url);
        await page.waitForFunction(() => window.chargen?.firstPresentedAt !== undefined);
        times.push(await page.evaluate(() => window.chargen.firstPresentedAt));
    }
    const [first, ...rest] = times;
    console.log(`load to first frame: median ${median(rest).toFixed(1)} ms, p90 ${p90(rest).toFixed(1)} ms (target 100 ms); ` +
        `the browser's first load ${first.toFixed(1)} ms`);
}

// PgUp on the first item of the class list repaints nothing, so the bar is
// moved down and up: every key gives a new frame.
async function keys(page) {
    await page.keyboard.press("y");
    await page.waitForFunction(() => window.chargen.screenText().join("").includes("CHOOSE A CLASS"));
    await page.evaluate(() => {
        window.keyTimes = [];
        window.addEventListener("keydown", (e) => window.keyTimes.push(e.timeStamp), true);
    });
    const toPresent = [];
    const toFrame = [];
    for (let i = 0; i < PRESSES; i++) {
        const frames = await page.evaluate(() => window.chargen.frames);
        await page.keyboard.press(i % 2 ? "ArrowUp" : "ArrowDown");
        const [key, presented, painted] = await page.evaluate(
            (f) =>
                new Promise((done) => {
                    const check = () => {
                        if (window.chargen.frames <= f) return requestAnimationFrame(check);
                        requestAnimationFrame((t) => done([window.keyTimes.at(-1), window.chargen.presentedAt, t]));
                    };
                    check();
                }),
            frames,
        );
        toPresent.push(presented - key);
        toFrame.push(painted - key);
    }
    console.log(`key to repaint: median ${median(toPresent).toFixed(2)} ms, p90 ${p90(toPresent).toFixed(2)} ms; ` +
        `to the next frame: median ${median(toFrame).toFixed(1)} ms, p90 ${p90(toFrame).toFixed(1)} ms (target one frame)`);
}

async function idle(cdp) {
    await cdp.send("Performance.enable");
    const script = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "ScriptDuration").value;
    const before = await script();
    await new Promise((r) => setTimeout(r, 3000));
    const after = await script();
    console.log(`script time while waiting: ${(((after - before) * 1000) / 3).toFixed(2)} ms per second (target 0)`);
}

// The time from the navigation's start to the list drawn (the page marks
// it), over several loads after the first.
async function listShown(page, url, loads = 5) {
    const times = [];
    for (let i = 0; i < loads; i++) {
        await page.goto(url);
        await page.waitForSelector('#history[aria-busy="false"]');
        times.push(await page.evaluate(() => performance.getEntriesByName("history-shown")[0]?.startTime ?? NaN));
    }
    return times;
}

// The earlier pages' list (one localStorage entry) as they wrote it, made
// in the page by `make` from nothing.
async function writeEarlierList(page, base, make, arg) {
    await page.route("**/favicon.ico", (route) => route.fulfill({ status: 204 }));
    await page.goto(base + "icon.svg");
    await page.evaluate(([body, a]) => localStorage.setItem("chargen-characters", new Function("arg", body)(a)), [`return (${make})(arg);`, arg]);
}

async function startPage(browser, base) {
    // A record as the earlier pages wrote it: without what records hold
    // since (the dice's log, the choices and the roll code), which the
    // earlier pages could not have kept and which would take 2,400 of them
    // past localStorage's room.
    const record = JSON.parse(readFileSync(new URL("../../tests/fixtures/record_humangen.json", import.meta.url), "utf8"));
    for (const later of ["program_version", "choices", "roll_code", "roll_log"]) delete record[later];
    const earlierJson = JSON.stringify(record, null, 2);
    // 2,400 characters, as the earlier pages kept them (newest first).
    const makeList = (json) => {
        const made = Date.UTC(2026, 0, 1) / 1000;
        const list = [];
        for (let i = 2400; i > 0; i--) {
            const when = new Date((made + i * 60) * 1000).toISOString().replace(/\.\d+Z$/, "Z");
            list.push({ id: `${when}-${i}`, program: "HUMANGEN", name: `Kept ${i}`, genotype: "Pure Strain Human", class: "Enforcer",
                made: when, stem: `Kept_${i}-20260101-000000`, json });
        }
        return JSON.stringify(list);
    };
    const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
    const fixed = (v) => v.toFixed(0);
    {
        const context = await browser.newContext({ serviceWorkers: "block" });
        const page = await context.newPage();
        await writeEarlierList(page, base, makeList, earlierJson);
        const [first] = await listShown(page, `${base}index.html`, 1);
        const later = await listShown(page, `${base}index.html`);
        // A delete on the first row, to the list drawn again.
        const redraw = await page.evaluate(() => new Promise((done) => {
            const before = performance.getEntriesByName("history-shown").length;
            const start = performance.now();
            const check = () => (performance.getEntriesByName("history-shown").length > before
                ? done(performance.now() - start) : requestAnimationFrame(check));
            document.querySelector("#history-list tbody button[aria-label^='Delete']").click();
            check();
        }));
        console.log(`start page, 2,400 characters: listed in ${fixed(first)} ms on the first visit (moving them from localStorage), ` +
            `${fixed(median(later))} ms after (median of ${later.length}); a delete drawn again in ${fixed(redraw)} ms (target 200 ms)`);
        await context.close();
    }
    {
        const context = await browser.newContext({ serviceWorkers: "block" });
        const page = await context.newPage();
        await writeEarlierList(page, base, (json) => {
            const good = { id: "2026-01-01T00:00:00Z-good", program: "HUMANGEN", name: "Good", genotype: "Pure Strain Human",
                class: "Enforcer", made: "2026-01-01T00:00:00Z", stem: "Good-20260101-000000", json };
            return JSON.stringify([good, ...new Array(1000000).fill({})]);
        }, earlierJson);
        const [first] = await listShown(page, `${base}index.html`, 1);
        await page.waitForSelector("#history-damaged:not([hidden])");
        const reported = await page.evaluate(() => performance.now());
        const later = await listShown(page, `${base}index.html`);
        console.log(`start page, a million garbage entries: listed in ${fixed(first)} ms on the first visit ` +
            `(damage reported at ${fixed(reported)} ms), ${fixed(median(later))} ms after (target 200 ms)`);
        await context.close();
    }
}

// Links past a record's bounds: the time from the navigation's start to
// the page's message. A link as long as the bomb's takes the browser (and
// the driver) seconds to navigate to whatever it holds: a link of the same
// length refused at its first character is measured beside it.
async function links(browser, base) {
    const { deflateRawSync, constants } = await import("node:zlib");
    const b64 = (bytes) => bytes.toString("base64").replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
    const megabyte = deflateRawSync(Buffer.alloc(1 << 20, 32), { level: 9, finishFlush: constants.Z_SYNC_FLUSH });
    const bomb = b64(Buffer.concat([...new Array(1400).fill(megabyte), deflateRawSync(Buffer.alloc(0))]));
    const cases = [
        ["300,000 nested arrays", b64(deflateRawSync(Buffer.from("[".repeat(300000) + "]".repeat(300000))))],
        ["a 1.4 MB link unpacking to 1.4 GiB", bomb],
        ["a link as long, not base64", "!" + "A".repeat(bomb.length - 1)],
    ];
    const page = await browser.newPage();
    for (const [what, packed] of cases) {
        await page.goto(`${base}humangen.html?nosw#c=${packed}`);
        await page.waitForSelector("#failure:not([hidden])", { timeout: 60000 });
        const [shown, unpacked] = await page.evaluate(async (hash) => {
            const shownAt = performance.now();
            const { recordOfLink } = await import("./keep.mjs");
            const t0 = performance.now();
            await recordOfLink(hash).catch(() => {});
            return [shownAt, performance.now() - t0];
        }, `#c=${packed}`);
        console.log(`link of ${what}: message at ${shown.toFixed(0)} ms from the navigation's start; ` +
            `unpacking it alone takes ${unpacked.toFixed(1)} ms`);
    }
    await page.close();
}

sizes();
const { server, url } = await serve(dist, 0);
const { chromium } = createRequire(driver + "/")("playwright-core");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", chromiumSandbox: process.getuid?.() !== 0 });
try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const cdp = await page.context().newCDPSession(page);
    await loads(page, cdp, `${url}humangen.html?clock=1000&nosw`);
    await keys(page);
    await idle(cdp);
    await startPage(browser, url);
    await links(browser, url);
} finally {
    await browser.close();
    server.close();
}
