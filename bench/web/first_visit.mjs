// The first visit and the repeat visit of a program page, on an emulated
// phone and on the loopback, against a plain HTML page holding the same 25
// rows of text; what the first frame fetches and in what order.
//   node bench/web/first_visit.mjs DIST DRIVER [--loads N] [--programs HUMANGEN,...]
//
// The phone (Chrome DevTools protocol): 150 ms from a request to its
// response, 1.6 Mbit/s down, 750 kbit/s up, the CPU slowed 4 times. A first
// visit is a new browser profile with the HTTP cache off; a repeat visit
// loads the page again in the profile of a first visit, once the service
// worker keeps its files (the plain page, which has none, from the HTTP
// cache). The first frame is the moment the 25 rows are in the document:
// the program's first screen handed to the page (window.chargen's
// firstPresentedAt), and for the plain page a script right after its rows;
// both from the start of the navigation. Our page takes input once the rest
// of its program and script has arrived after the first frame (readyAt);
// that time is printed too. Each figure is the median of its loads; the
// browser's first load of each kind only warms it up.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { serve } from "../../web/serve.mjs";

const args = process.argv.slice(2);
const [dist, driver] = args.filter((a, i) => !a.startsWith("--") && !args[i - 1]?.startsWith("--")).map((p) => resolve(p));
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const LOADS = Number(option("--loads", 7));
const PROGRAMS = option("--programs", "HUMANGEN,ALTERGEN,BEASTGEN").split(",");

const PHONE = {
    name: "phone",
    network: { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (750e3 / 8) },
    cpu: 4,
};
const LOOPBACK = { name: "loopback", network: null, cpu: 1 };

function median(values) {
    const v = [...values].sort((a, b) => a - b);
    return v[Math.floor(v.length / 2)];
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

function packed(bytes) {
    return {
        raw: bytes.length,
        gzip: gzipSync(bytes, { level: 9 }).length,
        brotli: brotliCompressSync(bytes, {
            params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
        }).length,
    };
}

// A page of the browser, with the conditions applied and its requests
// recorded (CDP's Network events, in ms from the navigation's start).
async function openPage(context, conditions) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    if (conditions.network) await cdp.send("Network.emulateNetworkConditions", conditions.network);
    if (conditions.cpu !== 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: conditions.cpu });
    const requests = new Map();
    cdp.on("Network.requestWillBeSent", (e) => {
        if (e.request.url.startsWith("data:")) return;   // inside the page: no request
        requests.set(e.requestId, {
            url: e.request.url, start: e.timestamp, end: null, wire: 0, encoding: "", status: 0, fromWorker: false,
            initiator: e.initiator.url ?? e.initiator.stack?.callFrames?.[0]?.url ?? "", type: e.initiator.type,
        });
    });
    cdp.on("Network.responseReceived", (e) => {
        const r = requests.get(e.requestId);
        if (!r) return;
        r.status = e.response.status;
        r.fromWorker = e.response.fromServiceWorker;
        r.encoding = Object.entries(e.response.headers).find(([k]) => k.toLowerCase() === "content-encoding")?.[1] ?? "";
    });
    cdp.on("Network.loadingFinished", (e) => {
        const r = requests.get(e.requestId);
        if (r) (r.end = e.timestamp), (r.wire = e.encodedDataLength);
    });
    return { page, cdp, requests };
}

// One load: the first frame's time in ms and, with `requests`, the requests
// as they were up to then.
async function load(page, url, frameExpression) {
    await page.goto(url, { waitUntil: "commit" });
    await page.waitForFunction(frameExpression, null, { timeout: 60000, polling: 10 });
    return page.evaluate(`(${frameExpression})`);
}

const OURS = "window.chargen?.firstPresentedAt";
// Our page takes input once the rest of the program and of its script is there.
const OURS_READY = "window.chargen?.readyAt";
const PLAIN = "window.firstFrameAt";

// First visits: each in a new profile, cache off, so that nothing of the
// load before is kept (nor its service worker).
async function firstVisits(browser, conditions, url, frame, ready = null) {
    const times = [];
    const readies = [];
    let requests = null;
    let navigationStart = 0;
    for (let i = 0; i <= LOADS; i++) {
        const context = await browser.newContext({ viewport: { width: 412, height: 915 } });
        const p = await openPage(context, conditions);
        await p.cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
        const t = await load(p.page, url, frame);
        if (i > 0) times.push(t);
        if (ready && i > 0) {
            await p.page.waitForFunction(ready, null, { timeout: 60000, polling: 10 });
            readies.push(await p.page.evaluate(`(${ready})`));
        }
        // The requests of the median load are as good as any: the last one's.
        const navigation = [...p.requests.values()].find((r) => r.url.startsWith(url.split("?")[0]));
        navigationStart = navigation?.start ?? 0;
        requests = [...p.requests.values()].map((r) => ({
            ...r, start: (r.start - navigationStart) * 1000, end: r.end === null ? null : (r.end - navigationStart) * 1000,
        }));
        requests.frame = t;
        await context.close();
    }
    return { time: median(times), ready: ready ? median(readies) : null, requests };
}

// Repeat visits: one profile, visited once, then loaded again and again
// (our page from its service worker, once that controls the page).
async function repeatVisits(browser, conditions, url, frame, worker) {
    const context = await browser.newContext({ viewport: { width: 412, height: 915 } });
    const p = await openPage(context, LOOPBACK);
    await load(p.page, url, frame);
    if (worker) {
        await p.page.evaluate(() => navigator.serviceWorker.ready);
        await p.page.reload();
        await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    }
    await p.page.close();
    const q = await openPage(context, conditions);
    const times = [];
    for (let i = 0; i <= LOADS; i++) {
        q.requests.clear();
        const t = await load(q.page, url, frame);
        if (i > 0) times.push(t);
    }
    const network = [...q.requests.values()].filter((r) => !r.fromWorker && !r.url.endsWith("/sw.js"));
    await context.close();
    return { time: median(times), network: [...new Set(network.map((r) => new URL(r.url).pathname))] };
}

// The plain page: the program's first screen, as text, and nothing else.
async function plainPage(browser, base, program) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${base}${program.toLowerCase()}.html?clock=1000&nosw`);
    await page.waitForFunction(() => window.chargen?.frames > 0);
    const rows = await page.evaluate(() => window.chargen.screenText());
    await context.close();
    const escaped = rows.map((r) => r.replace(/&/g, "&amp;").replace(/</g, "&lt;")).join("\n");
    return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${program}</title>
<link rel="icon" href="data:,">
</head>
<body>
<pre>${escaped}</pre>
<script>window.firstFrameAt = performance.now();</script>
</body>
</html>
`;
}

function fileOf(url, base) {
    return url.startsWith(base) ? new URL(url).pathname.slice(1).split("?")[0] || "index.html" : null;
}

// What the first frame fetched: the files asked for before it, their bytes
// raw, gzip and brotli (counted over the files as built) and on the wire;
// the rest of the site apart.
function report(requests, base) {
    const before = requests.filter((r) => r.start <= requests.frame && fileOf(r.url, base));
    const files = new Set(before.map((r) => fileOf(r.url, base)));
    const html = before[0];
    const sum = (names) => {
        const total = { raw: 0, gzip: 0, brotli: 0 };
        for (const n of names) {
            const s = packed(readFileSync(join(dist, n)));
            for (const k in total) total[k] += s[k];
        }
        return total;
    };
    const first = sum(files);
    const wire = before.reduce((a, r) => a + r.wire, 0);
    console.log(`  first frame at ${requests.frame.toFixed(0)} ms fetches ${files.size} files: ${kb(first.raw)} raw, ` +
        `${kb(first.gzip)} gzip, ${kb(first.brotli)} brotli (targets 450 KB, 120 KB brotli); ${kb(wire)} on the wire`);
    console.log("    start    end  on the wire  sent as  file                 asked for by");
    let chained = 0;
    for (const r of before) {
        // The tab's icon is the browser's own request, asked for by no file.
        const by = r === html ? "(navigation)" : r.initiator ? fileOf(r.initiator, base) ?? r.initiator : "(the browser)";
        // A request that only a file other than the HTML could ask for waits
        // for that file to arrive.
        const waits = r !== html && r.initiator !== "" && fileOf(r.initiator, base) !== fileOf(html.url, base);
        if (waits) chained++;
        console.log(`  ${r.start.toFixed(0).padStart(7)} ${(r.end ?? NaN).toFixed(0).padStart(6)} ${kb(r.wire).padStart(12)}  ` +
            `${(r.encoding || "-").padEnd(7)}  ${fileOf(r.url, base).padEnd(20)} ${by}${waits ? "   <- waits for it" : ""}`);
    }
    console.log(`  requests that wait for another after the HTML: ${chained} (target 0)`);
    const rest = sum(readFileSync(join(dist, "sw.js"), "utf8").match(/const FILES = \[(.*)\];/)[1]
        .split(",").map((s) => s.trim().replace(/"/g, "")).filter((f) => f !== "./" && !files.has(f)));
    console.log(`  the rest of the site (on demand, kept for offline use): ${kb(rest.raw)} raw, ${kb(rest.gzip)} gzip, ` +
        `${kb(rest.brotli)} brotli`);
}

const { chromium } = createRequire(driver + "/")("playwright-core");
const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    chromiumSandbox: process.getuid?.() !== 0,
    args: ["--disable-gpu", "--disable-dev-shm-usage", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
});
const ours = await serve(dist, 0);
const plainDir = mkdtempSync(join(tmpdir(), "chargen-plain-"));
const plain = await serve(plainDir, 0);
const rows = [];
try {
    for (const program of PROGRAMS) {
        writeFileSync(join(plainDir, `${program.toLowerCase()}.html`), await plainPage(browser, ours.url, program));
        const page = `${ours.url}${program.toLowerCase()}.html?clock=1000`;
        const plainUrl = `${plain.url}${program.toLowerCase()}.html`;
        for (const conditions of [PHONE, LOOPBACK]) {
            console.log(`${program} on the ${conditions.name}:`);
            const first = await firstVisits(browser, conditions, page, OURS, OURS_READY);
            const plainFirst = await firstVisits(browser, conditions, plainUrl, PLAIN);
            const repeat = await repeatVisits(browser, conditions, page, OURS, true);
            const plainRepeat = await repeatVisits(browser, conditions, plainUrl, PLAIN, false);
            report(first.requests, ours.url);
            console.log(`  repeat visit: ${repeat.network.length} files asked of the network${repeat.network.length ? ` (${repeat.network.join(", ")})` : ""}`);
            rows.push({ program, conditions: conditions.name, first: first.time, ready: first.ready, plainFirst: plainFirst.time,
                        repeat: repeat.time, plainRepeat: plainRepeat.time });
        }
    }
} finally {
    await browser.close();
    ours.server.close();
    plain.server.close();
    rmSync(plainDir, { recursive: true, force: true });
}

console.log(`\nFirst frame, median of ${LOADS} loads, in ms (targets on the phone: first visit at most 3.5 times the plain page's, ` +
    "repeat visit at most 1.5 times):");
console.log("program    network    first visit  plain  ratio   repeat visit  plain  ratio   takes input (first visit)");
for (const r of rows) {
    console.log(`${r.program.padEnd(10)} ${r.conditions.padEnd(9)} ${r.first.toFixed(0).padStart(12)} ${r.plainFirst.toFixed(0).padStart(6)} ` +
        `${(r.first / r.plainFirst).toFixed(2).padStart(6)} ${r.repeat.toFixed(0).padStart(14)} ${r.plainRepeat.toFixed(0).padStart(6)} ` +
        `${(r.repeat / r.plainRepeat).toFixed(2).padStart(6)} ${r.ready.toFixed(0).padStart(11)}`);
}
