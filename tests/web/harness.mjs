// The browser tests' machinery: serves the built pages on a free loopback
// port, drives headless Chromium through playwright-core and reads the screen
// back through the page's window.chargen hook. Each scenario is one test of
// node's test runner, each of its checks a subtest.
//
// The environment names what the tests work on (tests/web/CMakeLists.txt
// sets it): CHARGEN_WEB_DIST the built pages, CHARGEN_WEB_DRIVER the folder
// with playwright-core installed, CHARGEN_WEB_OUT where screenshots and
// replays go, CHARGEN_WEB_REFERENCE the native replayer (web_print_reference).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { accessSync, constants, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { delimiter, join, resolve } from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";
import { serve } from "../../web/serve.mjs";

const WAIT_MS = 15000;

export function settings(env = process.env) {
    const args = {};
    for (const [name, variable] of [["dist", "CHARGEN_WEB_DIST"], ["driver", "CHARGEN_WEB_DRIVER"],
                                    ["out", "CHARGEN_WEB_OUT"], ["reference", "CHARGEN_WEB_REFERENCE"]]) {
        if (!env[variable]) throw new Error(`${variable} is not set (tests/web/CMakeLists.txt sets it)`);
        args[name] = env[variable];
    }
    return args;
}

function onPath(name) {
    for (const dir of (process.env.PATH ?? "").split(delimiter)) {
        try {
            accessSync(join(dir, name), constants.X_OK);
            return join(dir, name);
        } catch {
            // not here
        }
    }
    throw new Error(`${name} is not on PATH`);
}

// The checks of one scenario, as subtests of its test: a failed check is
// reported and the scenario goes on to the next one.
export class Checks {
    constructor(t) {
        this.t = t;
        this.pending = [];
    }

    ok(name, condition, detail = "") {
        this.pending.push(this.t.test(name, () => assert.ok(condition, detail || undefined)));
        return condition;
    }

    equal(name, actual, expected) {
        const a = JSON.stringify(actual);
        const e = JSON.stringify(expected);
        this.pending.push(this.t.test(name, () => assert.equal(a, e, `got      ${a}\n      expected ${e}`)));
        return a === e;
    }

    settled() {
        return Promise.all(this.pending);
    }
}

// One browser with one page on the served pages.
export class Session {
    static async open(args) {
        const s = new Session(args);
        const { server, url } = await serve(args.dist, 0);
        s.server = server;
        s.base = url;
        try {
            await s.start();
        } catch (e) {
            await s.close().catch(() => {});
            throw e;
        }
        return s;
    }

    async start() {
        const s = this;
        const { chromium } = createRequire(resolve(this.args.driver) + "/")("playwright-core");
        // Playwright switches Chromium's sandbox off unless asked to keep it:
        // keep it, except as root, where Chromium refuses to start with it.
        s.browser = await chromium.launch({
            executablePath: onPath("chromium"),
            chromiumSandbox: process.getuid?.() !== 0,
            args: ["--disable-gpu", "--disable-dev-shm-usage", "--disable-quic", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync"],
        });
        await s.usePage({ viewport: { width: 1280, height: 720 } });
    }

    // A new browser context and page with these options (a phone, the
    // clipboard, ...); the one before is closed.
    async usePage(options) {
        const s = this;
        await s.context?.close();
        s.context = await s.browser.newContext(options);
        s.page = await s.context.newPage();
        s.cdp = undefined;
        await s.watch(s.page);
    }

    // The checks every page of the tests gets: its script errors and what
    // it fetches from outside are collected, its print dialog is counted.
    async watch(page) {
        const s = this;
        page.setDefaultTimeout(WAIT_MS);
        page.on("pageerror", (e) => s.errors.push(e.message));
        page.on("console", (m) => m.type() === "error" && s.errors.push(m.text()));
        page.on("request", (r) => {
            if (!r.url().startsWith(s.base) && !r.url().startsWith("data:")) s.foreign.push(r.url());
        });
        // The print dialog would wait for a person: count the calls instead.
        await page.addInitScript(() => {
            window.printDialogs = 0;
            window.print = () => window.printDialogs++;
        });
    }

    // Another tab of the same browser context (the same storage), driven
    // as this session drives its page.
    async newTab() {
        const page = await this.context.newPage();
        await this.watch(page);
        const tab = Object.create(this);
        tab.page = page;
        tab.cdp = undefined;
        return tab;
    }

    constructor(args) {
        this.args = args;
        this.errors = [];
        this.foreign = [];
        mkdirSync(args.out, { recursive: true });
    }

    async close() {
        await this.browser?.close();
        await new Promise((r) => this.server.close(r));
    }

    // The page keeps what the tests read (sounds, printed pages, input) only
    // with ?test in its address.
    async goto(path) {
        await this.page.goto(this.base + path + (path.includes("?") ? "&" : "?") + "test");
        await this.page.waitForFunction(() => window.chargen && window.chargen.frames > 0, null, { timeout: WAIT_MS });
    }

    screen() {
        return this.page.evaluate(() => window.chargen.screenText());
    }

    async row(r) {
        return (await this.screen())[r - 1].trimEnd();
    }

    // Waits until the screen shows `text` (on row `row` when given).
    async waitFor(text, row = 0) {
        try {
            await this.page.waitForFunction(
                ([t, r]) => {
                    const lines = window.chargen?.screenText();
                    return lines && (r ? lines[r - 1].includes(t) : lines.join("\n").includes(t));
                },
                [text, row],
                { timeout: WAIT_MS, polling: "raf" },
            );
        } catch (e) {
            const shown = await this.screen().catch(() => ["(no screen)"]);
            throw new Error(`"${text}" did not appear${row ? ` on row ${row}` : ""}; the screen:\n${shown.join("\n")}`);
        }
    }

    // Like waitFor, as a check: true when the text appeared.
    async shows(text, row = 0) {
        try {
            await this.waitFor(text, row);
            return true;
        } catch (e) {
            console.log(e.message);
            return false;
        }
    }

    // Pages through the sheet on screen back to the final menu; returns the
    // number of pages.
    async leaveSheet() {
        let pages = 0;
        while (!(await this.screen()).join("\n").includes("WHAT NOW?") && pages < 5) {
            pages++;
            const frames = await this.hook(() => window.chargen.frames);
            await this.page.waitForFunction(() => /press any key/i.test(window.chargen.screenText().join("\n")), null,
                { timeout: WAIT_MS, polling: "raf" });
            await this.press("Enter");
            await this.page.waitForFunction((f) => window.chargen.frames > f, frames, { timeout: WAIT_MS });
        }
        await this.waitFor("WHAT NOW?");
        return pages;
    }

    // Clicks a control and returns the text of the file it downloads, and
    // the file's name.
    async downloaded(locator) {
        const [file] = await Promise.all([this.page.waitForEvent("download"), this.page.locator(locator).click()]);
        return { name: file.suggestedFilename(), text: readFileSync(await file.path(), "utf8") };
    }

    // Runs the native build on the page's input and clock and saves the
    // finished character as --save does; returns its files' texts by
    // extension.
    nativeFiles(program, clock, inputLog, made) {
        const dir = join(this.args.out, `${program.toLowerCase()}-saved-${process.pid}-${Date.now()}`);
        mkdirSync(dir, { recursive: true });
        const logFile = join(dir, "input.txt");
        writeFileSync(logFile, inputLog);
        const run = spawnSync(this.args.reference, [program, String(clock), logFile, join(dir, "printed.bin"), made, dir],
            { encoding: "utf8" });
        if (run.status !== 0) throw new Error(`native replay failed: ${run.stderr}${run.stdout}`);
        const files = {};
        for (const name of readdirSync(dir)) {
            const ext = name.split(".").pop();
            if (["json", "md", "txt", "csv", "roster"].includes(ext) && name !== "input.txt") files[ext] = { name, text: readFileSync(join(dir, name), "utf8") };
        }
        return files;
    }

    async press(...keys) {
        for (const k of keys) await this.page.keyboard.press(k);
    }

    // A character that the driver's keyboard layout lacks, sent as a key
    // of a keyboard that has it.
    async pressCharacter(ch) {
        this.cdp ??= await this.page.context().newCDPSession(this.page);
        await this.cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: ch, text: ch, unmodifiedText: ch });
        await this.cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: ch });
    }

    async type(text) {
        for (const ch of text) await this.page.keyboard.press(ch);
    }

    cell(row, col) {
        return this.page.evaluate(([r, c]) => window.chargen.cellAt(r, c), [row, col]);
    }

    point(row, col) {
        return this.page.evaluate(([r, c]) => window.chargen.pointOfCell(r, c), [row, col]);
    }

    async moveTo(row, col) {
        const p = await this.point(row, col);
        await this.page.mouse.move(p.x, p.y);
    }

    // The colours the page shows at the centre of a cell, as CSS computes them.
    async shownColours(row, col) {
        const p = await this.point(row, col);
        return this.page.evaluate(([x, y]) => {
            const el = document.elementFromPoint(x, y);
            const style = getComputedStyle(el);
            return { fg: style.color, bg: style.backgroundColor };
        }, [p.x, p.y]);
    }

    hook(expression) {
        return this.page.evaluate(expression);
    }

    async screenshot(name) {
        await this.page.screenshot({ path: join(this.args.out, name) });
    }

    // The input the program took, in the native replayer's format.
    async inputLog() {
        const log = await this.page.evaluate(() => window.chargen.inputLog);
        const { KIND } = await import(pathToFileURL(join(this.args.dist, "pc.mjs")).href);
        const token = ([kind, key, dx, dy, button]) =>
            kind === KIND.key ? `k${key}`
            : kind === KIND.cells ? `c${dx},${dy}`
            : kind === KIND.wheel ? `w${dy}`
            : `${kind === KIND.press ? "p" : "r"}${button}`;
        return log.map((b) => [b.how, ...b.events.map(token)].join(" ")).join("\n") + "\n";
    }

    // Runs the native build on the same input and clock; returns its
    // printer bytes.
    nativePrint(program, clock, inputLog) {
        const logFile = join(this.args.out, `${program.toLowerCase()}-input.txt`);
        const outFile = join(this.args.out, `${program.toLowerCase()}-printed.bin`);
        writeFileSync(logFile, inputLog);
        const run = spawnSync(this.args.reference, [program, String(clock), logFile, outFile], { encoding: "utf8" });
        if (run.status !== 0) throw new Error(`native replay failed: ${run.stderr}${run.stdout}`);
        return readFileSync(outFile);
    }
}

// A scenario as one test: its checks are subtests, and a scenario that stops
// early fails with the error that stopped it.
export function scenario(name, body) {
    test(name, async (t) => {
        const args = settings();
        const checks = new Checks(t);
        const session = await Session.open(args);
        try {
            await body(session, checks, args);
        } finally {
            checks.equal("no script errors in the page", session.errors, []);
            checks.equal("nothing fetched from outside the page's own files", session.foreign, []);
            await session.close().catch(() => {});
            await checks.settled();
        }
    });
}
