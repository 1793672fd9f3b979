// The thumb walks in the other engines: WebKit (the engine of Safari on
// iPhones: WebKitGTK's MiniBrowser under Xvfb, driven through its WebDriver)
// and Firefox ESR (puppeteer-core over WebDriver BiDi). Each makes a whole
// character of each program with the answers' buttons alone and compares the
// page's files with the terminal's --save files of the same answers.
//
// Neither driver makes the page a touch screen (no coarse pointer), so the
// answers are shown as a desktop user shows them, with the "Keys" button.
// A touch tap sent through WebKitGTK's driver arrives as a mouse click (the
// page sees pointerType "mouse" and no touchstart); the walks assert the
// pointer type each engine delivered. The name is typed through the
// driver's keys (no engine's driver sends a phone keyboard's composition).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { test } from "node:test";
import { Checks, Session, settings } from "./harness.mjs";
import { serve } from "../../web/serve.mjs";

const WAIT_MS = 15000;
const MINIBROWSER = process.env.CHARGEN_WEB_MINIBROWSER;
const FIREFOX = process.env.CHARGEN_WEB_FIREFOX;

const WALKS = [
    { program: "HUMANGEN", clock: 1200, name: "Kim" },
    { program: "ALTERGEN", clock: 2200, name: "Zed" },
    { program: "BEASTGEN", clock: 3200, name: "Tusk" },
];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, check) {
    const end = Date.now() + WAIT_MS;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await sleep(30);
    }
}

// ---- WebKit through WebDriver (HTTP and JSON, as the standard defines) ----
async function webkit(args) {
    const port = 20000 + Math.floor(Math.random() * 20000);
    // The sandbox of WebKit's processes needs user namespaces, which a root
    // session in a container lacks: off there only, as for Chromium.
    const env = { ...process.env };
    if (process.getuid?.() === 0) env.WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS = "1";
    const driver = spawn("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", "WebKitWebDriver", `--port=${port}`],
        { stdio: "ignore", detached: true, env });
    const base = `http://127.0.0.1:${port}`;
    const call = async (method, path, body) => {
        const r = await fetch(base + path, { method, headers: { "content-type": "application/json" }, body: body && JSON.stringify(body) });
        const json = await r.json();
        if (!r.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(json.value)}`);
        return json.value;
    };
    const stop = () => {
        try {
            process.kill(-driver.pid);
        } catch {
            // already gone
        }
    };
    try {
        await until("WebKitWebDriver", () => call("GET", "/status").then((s) => s.ready, () => false));
        const session = await call("POST", "/session", { capabilities: { alwaysMatch: {
            "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } } } });
        const id = session.sessionId;
        const at = (path) => `/session/${id}${path}`;
        const element = async (xpath) => Object.values(await call("POST", at("/element"), { using: "xpath", value: xpath }))[0];
        return {
            name: `WebKit ${session.capabilities.browserVersion}`,
            goto: (url) => call("POST", at("/url"), { url }),
            run: (body, ...params) => call("POST", at("/execute/sync"), { script: body, args: params }),
            click: async (xpath) => call("POST", at(`/element/${await element(xpath)}/click`), {}),
            type: async (xpath, text) => call("POST", at(`/element/${await element(xpath)}/value`), { text }),
            touchTap: (x, y) => call("POST", at("/actions"), { actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
                actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }] }),
            close: async () => {
                await call("DELETE", at("")).catch(() => {});
                stop();
            },
        };
    } catch (e) {
        stop();
        throw e;
    }
}

// ---- Firefox ESR through puppeteer-core over WebDriver BiDi ----
async function firefox(args) {
    const puppeteer = createRequire(resolve(args.driver) + "/")("puppeteer-core");
    const profile = mkdtempSync(join(tmpdir(), "chargen-firefox-"));
    const browser = await puppeteer.launch({ browser: "firefox", executablePath: FIREFOX, headless: true, userDataDir: profile });
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    // The next walk leaves a page with an unsaved character: the page asks
    // before it goes, and the walk says yes.
    page.on("dialog", (d) => d.accept());
    const byXpath = async (xpath) => {
        const found = await page.$(`::-p-xpath(${xpath})`);
        if (!found) throw new Error(`nothing at ${xpath}`);
        return found;
    };
    return {
        name: `Firefox ${await browser.version()}`,
        goto: (url) => page.goto(url),
        run: (body, ...params) => page.evaluate(`(function () { ${body} }).apply(null, ${JSON.stringify(params)})`),
        click: async (xpath) => (await byXpath(xpath)).click(),
        type: async (xpath, text) => (await byXpath(xpath)).type(text),
        touchTap: (x, y) => page.touchscreen.tap(x, y),
        close: async () => {
            await browser.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

const answer = (label) => `//section[@id="answer-panel"]//button[normalize-space()="${label}"]`;

async function settle(b) {
    await until("the program to wait for an answer", () => b.run(`const c = window.chargen;
        return !!(c && c.wake && !c.paced.length && !c.queue.length && c.answers.question.kind !== 0);`));
    return b.run(`const q = window.chargen.answers.question;
        return { kind: document.getElementById("answer-panel").dataset.kind, prompt: q.prompt, entries: q.entries };`);
}

// The harness's replay format for the input the program took.
async function inputLog(b, dist) {
    const { KIND } = await import(new URL(`file://${join(dist, "pc.mjs")}`).href);
    const log = await b.run("return window.chargen.inputLog;");
    const token = ([kind, key, dx, dy, button]) =>
        kind === KIND.key ? `k${key}` : kind === KIND.cells ? `c${dx},${dy}` : kind === KIND.wheel ? `w${dy}`
        : `${kind === KIND.press ? "p" : "r"}${button}`;
    return log.map((x) => [x.how, ...x.events.map(token)].join(" ")).join("\n") + "\n";
}

async function walk(b, t, base, args, { program, clock, name }) {
    await b.goto(`${base}${program.toLowerCase()}.html?clock=${clock}&test`);
    await until("the first screen", () => b.run("return !!(window.chargen && window.chargen.frames > 0);"));
    await settle(b);
    // A touch tap on the screen at the first question: the pointer type the
    // engine delivered (the question takes no tap).
    await b.run(`window.pointerTypes = [];
        const display = document.getElementById("display");
        display.addEventListener("pointerdown", (e) => window.pointerTypes.push(e.pointerType));
        display.addEventListener("touchstart", () => window.pointerTypes.push("touchstart"));`);
    const p = await b.run("return window.chargen.pointOfCell(20, 40);");
    await b.touchTap(p.x, p.y);
    const types = await until("the tap", () => b.run("return window.pointerTypes.length ? window.pointerTypes : null;"));
    await b.click('//button[@id="pad-toggle"]');
    const digits = [];
    const tries = new Map();
    const touches = types.includes("touchstart");
    let nearMiss = null;   // what a touch on the entry below the bar did
    for (let step = 0; step < 80; step++) {
        const q = await settle(b);
        if (q.kind === "list" && q.prompt === "WHAT NOW?") break;
        if (q.kind === "yesNo") await b.click(answer(/Size Change/.test(q.prompt) ? "No" : "Yes"));
        else if (q.kind === "anyKey") await b.click(answer("Continue"));
        else if (q.kind === "digit") {
            if (!digits.length) {
                const head = await b.run("return window.chargen.screenText()[0];");
                const [skills, points] = /You have (\d) skills, and you have (\d+) points/.exec(head).slice(1).map(Number);
                for (let i = 0; i < skills; i++) digits.push(Math.floor(points / skills) + (i < points % skills ? 1 : 0));
            }
            await b.click(answer(String(digits.shift())));
        } else if (q.kind === "line") {
            await b.type('//input[@id="answer-text"]', name);
            await b.click(answer("Done"));
        } else if (q.kind === "list" && q.entries.length > 12) {
            for (const label of ["↓", "↓", "Choose"]) {
                await settle(b);
                await b.click(answer(label));
            }
        } else if (q.kind === "list" && touches && nearMiss === null) {
            // A touch on the entry below the bar: the bar moves, nothing is chosen.
            const before = await b.run(`const q = window.chargen.answers.question;
                return { current: q.current, at: window.chargen.pointOfCell(q.barRow + 1, q.leftCol + 2) };`);
            await b.touchTap(before.at.x, before.at.y);
            await until("the bar to move", () => b.run("return window.chargen.answers.question.current;").then((c) => c !== before.current));
            const after = await settle(b);
            nearMiss = { moved: await b.run("return window.chargen.answers.question.current;") - before.current, prompt: after.prompt === q.prompt };
        } else if (q.kind === "list") {
            tries.set(q.prompt, (tries.get(q.prompt) ?? 0) + 1);
            await b.click(answer(q.entries[tries.get(q.prompt) % q.entries.length]));
        } else throw new Error(`no answer for ${JSON.stringify(q)}`);
    }
    const files = await until("the character's files", () => b.run("return window.chargen.files;"));
    return { types, files, nearMiss, input: await inputLog(b, args.dist) };
}

for (const [engine, open, needs] of [["WebKit", webkit, MINIBROWSER], ["Firefox ESR", firefox, FIREFOX]]) {
    test(`the thumb walks in ${engine}`, async (t) => {
        const args = settings();
        const checks = new Checks(t);
        if (!needs) throw new Error(`${engine} was not found (scripts/setup.sh, BROWSER_PACKAGES)`);
        const { server, url } = await serve(args.dist, 0);
        const b = await open(args);
        try {
            for (const w of WALKS) {
                const { types, files, nearMiss, input } = await walk(b, checks, url, args, w);
                const record = JSON.parse(files.json);
                checks.ok(`${b.name}, ${w.program}: the name typed through the driver`, record.name === w.name, record.name);
                // WebKitGTK's driver sends a touch as the mouse; Firefox's as a touch.
                checks.equal(`${b.name}, ${w.program}: a touch tap reaches the page as`, types,
                    engine === "WebKit" ? ["mouse"] : ["touch", "touchstart"]);
                if (engine !== "WebKit") {
                    checks.equal(`${b.name}, ${w.program}: a touch on the entry below the bar moves the bar and chooses nothing`,
                        nearMiss, { moved: 1, prompt: true });
                }
                const native = Session.prototype.nativeFiles.call({ args }, w.program, w.clock, input, record.made);
                checks.equal(`${b.name}, ${w.program}: the files are the terminal's --save files, byte for byte`,
                    [files.json, files.markdown, files.text], [native.json.text, native.md.text, native.txt.text]);
            }
        } finally {
            await b.close();
            await new Promise((r) => server.close(r));
            await checks.settled();
        }
    });
}
