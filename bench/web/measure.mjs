// Measures the web pages against their targets: page files at most 450 KB
// (160 KB compressed), load to first frame under 100 ms on loopback, key to
// repaint within one frame, no script time while the program waits.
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
} finally {
    await browser.close();
    server.close();
}
