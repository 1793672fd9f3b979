// One generator in the page: starts the program (the module factory of
// chargen.js, with chargen.wasm) and gives it its screen, keyboard, mouse,
// speaker, clock and printer.
//
// The program runs until it waits for input; then it awaits nextEvents(),
// which the input handlers resolve. No timer runs while it waits.
//
// window.chargen is also what the browser tests read: the cells and the
// cursor, and with ?test in the address the sounds, the printed pages and the
// input as the program received it (kept only then, so that a long visit
// does not collect them).
//
// ?seed=N seeds the dice as the terminal programs' --seed N does; an address
// ending in a link's "#c=..." opens that character at the final menu.
import { attachContrast } from "./contrast.mjs";
import { printedPages } from "./cp437.mjs";
import { attachInput } from "./input.mjs";
import { hasRecordLink, pageOf } from "./keep.mjs";
import { QUESTION } from "./pc.mjs";
import { COLUMNS, ROWS, TextScreen, fitRows } from "./screen.mjs";
import { Speaker } from "./speaker.mjs";

// The layout's room: sideways on a touch screen the answers take this much
// of the width beside the screen; upright the screen takes at most this
// share of the height. A window this wide has the help and the downloads
// beside the screen, in this much of its width.
const SIDEWAYS_CONTROLS_PX = 400;
const UPRIGHT_SCREEN_SHARE = 0.42;
const WIDE_PX = 1000;
const SIDE_PX = 300;

class Chargen {
    constructor(program, params) {
        this.program = program;
        // ?clock=SECONDS fixes the time of day the program reads, and with it
        // the dice: the same clock and the same input give the same character.
        const clock = params.get("clock");
        this.fixedClock = clock !== null && clock !== "" && Number.isFinite(Number(clock)) ? Number(clock) : null;
        this.seed = null;       // the dice's seed from ?seed=N
        this.record = null;     // a record to open, from a link
        this.files = null;      // the finished character's files
        this.keeping = null;    // settles once the character is kept (or not)
        this.queue = [];
        this.paced = [];        // events handed over one per take (touch gestures)
        this.wake = null;
        this.frames = 0;
        this.touched = false;   // the user has given the program input
        const testing = params.has("test");
        this.sounds = testing ? [] : null;
        this.printJobs = testing ? [] : null;
        this.inputLog = testing ? [] : null;
        this.started = null;
        this.rest = null;       // the rest of the program, once asked for
        this.restArrived = false;
        this.screen = new TextScreen(
            document.getElementById("screen"),
            document.getElementById("cursor"),
            document.getElementById("frame"),
        );
        this.speaker = new Speaker();
        this.printView = document.getElementById("print-view");
        const blank = new Uint8Array(ROWS * COLUMNS * 2);
        for (let i = 0; i < blank.length; i += 2) (blank[i] = 32), (blank[i + 1] = 7);
        this.screen.draw(blank, 1, 1, 0, 0);
        const keys = attachInput(this.screen, document.getElementById("display"), (e) => this.push(e), () => this.speaker.unlock());
        this.giveKeys = keys.giveKeys;
        this.takesKeys = keys.takesKeys;
        this.parts = null;      // page_rest.mjs's exports, once they are here
        this.answers = null;
        this.mirror = null;
        this.lastCells = null;
        this.lastQuestion = null;
        // Phones: the screen as wide as the window, with a narrow border. The
        // layout viewport's size, not the window's: a phone zooms out over a
        // page wider than itself (the screen of the other orientation, until
        // this has run), and the window's width follows the zoom.
        //
        // On a touch screen the answers' controls share the window with the
        // screen: under it upright, beside it sideways, so that every
        // question is answered without scrolling. Elsewhere the help and the
        // downloads stand beside the screen where the window is wide, and
        // the key pad under it, when shown, stays in the window.
        const fit = () => {
            const { clientWidth: width, clientHeight: height } = document.documentElement;
            const narrow = width < 700;
            const touch = window.matchMedia("(pointer: coarse)").matches;
            const sideways = touch && width > height;
            document.body.classList.toggle("narrow", narrow);
            document.body.classList.toggle("touch", touch);
            document.body.classList.toggle("sideways", sideways);
            const header = document.querySelector("header").offsetHeight;
            if (sideways) fitRows(this.screen.pre, width - SIDEWAYS_CONTROLS_PX, height - header - 12);
            else if (touch) fitRows(this.screen.pre, width - 8, Math.floor(height * UPRIGHT_SCREEN_SHARE));
            else {
                // With the key pad shown, the page's header, the pad and the
                // button under it, and the frame's and page's margins.
                const pad = document.getElementById("pad");
                const controls = document.querySelector(".controls").offsetHeight;
                const reserve = pad.hidden ? 80 : header + controls + 40;
                const side = width >= WIDE_PX ? SIDE_PX : 0;
                fitRows(this.screen.pre, width - (narrow ? 8 : 48) - side, height - reserve);
            }
            this.answers?.fitEntries();
        };
        this.fit = fit;
        fit();
        window.addEventListener("resize", fit);
        attachContrast(document.getElementById("contrast"));
        this.screen.pre.focus();
        window.addEventListener("afterprint", () => this.screen.pre.focus());
        // The character lives only in this page: ask before it goes any other
        // way than by leaving through the program.
        window.addEventListener("beforeunload", (e) => {
            if (this.started !== null || !this.touched) return;
            e.preventDefault();
            e.returnValue = "";
        });
        // Coming back to a page that had left for the start page: a new run.
        window.addEventListener("pageshow", (e) => {
            if (e.persisted && this.started !== null) window.location.reload();
        });
    }

    // The rest of the page (page_rest.mjs), with the rest of the program: the
    // answers to the question asked, the gestures, the screen's copy for
    // screen readers.
    takeRest(parts) {
        this.parts = parts;
        this.answers = new parts.Answers(this, document.getElementById("answer-panel"));
        parts.attachTouch(this, document.getElementById("display"));
        this.mirror = new parts.Mirror(document.getElementById("spoken"));
        if (this.lastCells) this.mirror.show(this.lastCells);
        if (this.lastQuestion) this.question(this.lastQuestion);
        this.fit();
    }

    // ---- Input ----
    push(event) {
        this.queue.push(event);
        this.wakeProgram();
    }

    // Events that reach the program together, at one wait (the keys of a
    // word the phone's keyboard put in at once).
    pushAll(events) {
        this.queue.push(...events);
        this.wakeProgram();
    }

    // Events that must reach the program one at a time, each after the
    // program has acted on the one before (the mouse driver adds up motion
    // between two readings: a tap three rows down is three moves of a row).
    // They are handed over only when the program waits for input, never to
    // its polls in between: a key read polls the buttons before the motion,
    // so a press taken early would overtake the moves before it.
    pushPaced(events) {
        this.paced.push(...events);
        this.wakeProgram();
    }

    wakeProgram() {
        if (this.wake) {
            const wake = this.wake;
            this.wake = null;
            wake();
        }
    }

    takeEvents(capacity, how) {
        // Nothing reaches the program before the rest of it is in place.
        if (!this.restArrived) return [];
        const paced = !this.queue.length && this.paced.length && how === "wait";
        const batch = paced ? this.paced.splice(0, 1) : this.queue.splice(0, capacity);
        if (batch.length) {
            this.touched = true;
            this.inputLog?.push({ how, events: batch });
        }
        return batch;
    }

    nextEvents(capacity) {
        // (Without the rest the page says why; the program waits for ever.)
        if (!this.restArrived) return this.rest.then(() => this.nextEvents(capacity), () => new Promise(() => {}));
        if (this.queue.length || this.paced.length) return Promise.resolve(this.takeEvents(capacity, "wait"));
        this.mirror.speak();
        return new Promise((resolve) => {
            this.wake = () => resolve(this.takeEvents(capacity, "wait"));
        });
    }

    // What the program waits for (platform/web/web_host.cpp).
    question(raw) {
        this.lastQuestion = raw;
        if (!this.answers) return;
        this.answers.show(raw);
        if (this.answers.question.kind !== QUESTION.line) this.padField?.clear();
    }

    // The name being typed on a phone: the prompt above it on the screen and
    // the field stay in the part of the page the phone's keyboard leaves.
    keepInView(field) {
        const view = window.visualViewport;
        if (!view) return;
        const row = Math.max(1, this.screen.cursorAt.row - 1);
        const top = this.screen.pointOfCell(row, 1).y - this.screen.pre.getBoundingClientRect().height / ROWS / 2;
        const bottom = field.getBoundingClientRect().bottom;
        const visibleTop = view.offsetTop;
        const visibleBottom = view.offsetTop + view.height;
        if (top >= visibleTop && bottom <= visibleBottom) return;
        const by = bottom - top <= view.height ? (top < visibleTop ? top - visibleTop : bottom - visibleBottom) : top - visibleTop;
        window.scrollBy(0, by);
    }

    mousePresent() {
        return true;
    }

    // ---- Screen ----
    present(cells, row, col, shape, border) {
        this.screen.draw(cells, row, col, shape, border);
        this.frames++;
        this.presentedAt = performance.now();
        this.firstPresentedAt ??= this.presentedAt;
        this.lastCells = cells;
        this.mirror?.show(cells);
    }

    // ---- Speaker and clock ----
    tone(frequencyHz, durationMs) {
        this.sounds?.push({ kind: "tone", frequencyHz, durationMs });
        this.speaker.tone(frequencyHz, durationMs);
    }

    beep() {
        this.sounds?.push({ kind: "beep" });
        this.speaker.beep();
    }

    timeOfDay() {
        if (this.fixedClock !== null) return this.fixedClock;
        const now = new Date();
        const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
        const seconds = (now - midnight) / 1000;
        this.firstClock ??= seconds;
        return seconds;
    }

    // A program started again before it had any input reads the time of
    // day its first start read.
    fixClock() {
        if (this.fixedClock === null && this.firstClock !== undefined) this.fixedClock = this.firstClock;
    }

    // ---- Printer: the sheet goes to the print view and the print dialog ----
    printSheet(bytes) {
        const pages = printedPages(bytes);
        this.printJobs?.push(pages);
        this.printView.replaceChildren(
            ...pages.map((text) => {
                const pre = document.createElement("pre");
                pre.textContent = text;
                return pre;
            }),
        );
        // After the program has drawn its menu again and waits.
        setTimeout(() => window.print(), 0);
    }

    // ---- The finished character ----
    offerCharacter(files) {
        this.files = files;
        const keep = document.getElementById("keep");
        keep.hidden = false;
        const status = document.getElementById("keep-status");
        // The record's roll code, for the game master to compare.
        const code = JSON.parse(files.json).roll_code;
        const codeLine = document.getElementById("roll-code");
        codeLine.hidden = typeof code !== "string";
        if (!codeLine.hidden) codeLine.querySelector("code").textContent = code;
        // A character opened from a link or a file: "Verified" or what differs.
        const verification = document.getElementById("verification");
        verification.hidden = !files.verification;
        verification.textContent = files.verification.startsWith("verified: ")
            ? `Verified: ${files.verification.slice("verified: ".length)}.`
            : `Not verified: ${files.verification}.`;
        this.parts.linkFragment(files.json).then((fragment) => {
            const url = new URL(window.location.href);
            url.search = "";
            url.hash = fragment;
            files.link = url.href;
            document.getElementById("share-link").href = url.href;
        });
        // The PDF's own script, once the character is done; its heavy parts later.
        import("./pdf_download.mjs").then((pdf) => pdf.offerPdf(this.program, files));
        if (!files.madeHere) return;
        // The list's module only now: most visits never get here.
        const notKept = (reason) => {
            status.textContent = `Not kept in this browser: ${reason}. Download it or copy its link before you leave.`;
            status.classList.add("failure");
        };
        status.textContent = "Keeping it in this browser…";
        this.keeping = import("./characters.mjs").then(
            ({ CharacterList, refusal }) =>
                CharacterList.open().then((list) => list.add(files.json, files.stem)).then(
                    () => (status.textContent = "Kept in this browser's list of characters (the start page)."),
                    (e) => notKept(refusal(e)),
                ),
            () => notKept("the page's file characters.mjs could not be loaded"),
        );
    }

    keepAction(button) {
        const f = this.files;
        const { CSV_TYPE, JSON_TYPE, MARKDOWN_TYPE, TEXT_TYPE, download } = this.parts;
        const status = document.getElementById("keep-status");
        // Each file: its name's ending, its text, its type.
        const file = {
            json: [".json", f.json, JSON_TYPE],
            md: [".md", f.markdown, MARKDOWN_TYPE],
            txt: [".txt", f.text, TEXT_TYPE],
            csv: [".csv", f.csv, CSV_TYPE],
            roster: ["-roster.md", f.roster, MARKDOWN_TYPE],
        }[button.dataset.file];
        if (file) download(f.stem + file[0], file[1], file[2]);
        else if (button.dataset.file === "pdf") import("./pdf_download.mjs").then((pdf) => pdf.downloadPdf(status));
        else {
            const what = button.dataset.copy === "link" ? "link" : "Markdown";
            const text = what === "link" ? f.link : f.markdown;
            navigator.clipboard.writeText(text).then(
                () => (status.textContent = `The ${what} is on the clipboard.`),
                () => (status.textContent = `The browser did not let the page copy the ${what}.`),
            );
        }
    }

    refuseRecord(reason) {
        showFailure(`This link does not hold a character for ${this.program}: ${reason}.`);
    }

    // ---- Leaving ----
    startProgram(name) {
        this.started = name;
        // Not before the character is kept: leaving would cut its write off.
        Promise.resolve(this.keeping).finally(() => window.location.assign(pageOf(name)));
    }

    // ---- For tests ----
    screenText() {
        return this.screen.text();
    }

    cellAt(row, col) {
        return this.screen.cellAt(row, col);
    }

    cursor() {
        return { ...this.screen.cursorAt };
    }

    pointOfCell(row, col) {
        return this.screen.pointOfCell(row, col);
    }

    printedText() {
        return [...this.printView.querySelectorAll("pre")].map((p) => p.textContent);
    }
}

// A message instead of the screen, with the way to the start page.
function showFailure(text) {
    const box = document.getElementById("failure");
    const p = document.createElement("p");
    p.textContent = text;
    const back = document.createElement("p");
    back.innerHTML = 'Go to the <a href="index.html">start page</a>, or <a href="">start again</a>.';
    back.querySelector('a[href=""]').href = window.location.pathname;
    box.replaceChildren(p, back);
    box.hidden = false;
    document.querySelector(".layout").hidden = true;
}

// The seed as the terminal's --seed takes it: a whole number that fits 32
// bits, in decimal digits only (leading zeros are zeros; no 0x).
function seedOf(params) {
    if (!params.has("seed")) return null;
    const text = params.get("seed");
    if (!/^[0-9]+$/.test(text) || Number(text) > 4294967295) return undefined;
    return Number(text);
}

async function start(chargen, params) {
    if (typeof WebAssembly !== "object") return showFailure("This browser cannot run the generators (no WebAssembly).");
    const seed = seedOf(params);
    if (seed === undefined) return showFailure(`The seed "${params.get("seed")}" is not a whole number from 0 to 4294967295.`);
    chargen.seed = seed;
    if (hasRecordLink(window.location.hash)) {
        try {
            chargen.record = await restOfPage().then((parts) => parts.recordOfLink(window.location.hash));
        } catch (e) {
            return showFailure(`This link does not hold a character: ${e.message}.`);
        }
    }
    startProgram(chargen);
}

const program = document.body.dataset.program;
const params = new URLSearchParams(window.location.search);
const chargen = new Chargen(program, params);
window.chargen = chargen;
for (const button of document.querySelectorAll("#keep button")) button.addEventListener("click", () => chargen.keepAction(button));
// Another link pasted into the address of this page: open that one.
window.addEventListener("hashchange", () => window.location.reload());
start(chargen, params);

// The rest of the page's script (page_rest.mjs), once asked for.
let restOfPageAsked = null;
function restOfPage() {
    restOfPageAsked ??= import("./page_rest.bundle.mjs");
    return restOfPageAsked;
}

// A part of the program, compiled while it arrives where the server says
// it is WebAssembly, else from its bytes.
function compile(file) {
    return fetch(file, { credentials: "same-origin" }).then((response) => {
        if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
        const wasm = (response.headers.get("Content-Type") ?? "").startsWith("application/wasm");
        return wasm && WebAssembly.compileStreaming
            ? WebAssembly.compileStreaming(response)
            : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    });
}

// What a function of the rest throws when it is called before the rest is
// in place (the program's glue calls loadSplitModule then).
const REST_NOT_THERE = new Error("the rest of the program was not there");

// The program's host functions reach the page through the module's
// `chargen` (platform/web/web_host.cpp).
//
// The program comes in two parts (web/CMakeLists.txt): chargen.wasm runs it
// up to its first wait for input, which draws the first screen;
// chargen.deferred.wasm, the rest, is fetched once the first screen is drawn,
// so that the two do not share the network before it, together with the rest
// of the page's script (page_rest.mjs), and both are in place before any
// input reaches the program (nextEvents, takeEvents): until
// then the program runs only inside receive() below. Should it reach a
// function of the rest before its first wait all the same, it has had no
// input yet: it starts again, at the same time of day (the same dice), once
// the rest is there. A character opened from a link goes past its first
// screen at once: its program starts with both parts.
function startProgram(chargen) {
    const firstPart = compile("chargen.wasm");
    let fetchRest;
    const restAsked = new Promise((resolve) => (fetchRest = resolve));
    const restPart = restAsked.then(() => compile("chargen.deferred.wasm"));
    const pagePart = restAsked.then(restOfPage);
    const failed = (file) => (e) => showFailure(`The program file ${file} could not be loaded (${e.message ?? e}).`);
    const restFailed = (e) => showFailure(`The rest of the program could not be loaded (${e.message ?? e}).`);
    const run = (createChargen, withRest) =>
        createChargen({
            chargen,
            instantiateWasm: (imports, receive) => {
                firstPart
                    // wasm-split's placeholders for the rest's functions
                    // are imported from "p" (web/CMakeLists.txt).
                    .then((part) => WebAssembly.instantiate(part, { ...imports, p: imports.placeholder }))
                    .then((first) => {
                        const rest = Promise.all([
                            restPart.then((part) => WebAssembly.instantiate(part, { primary: first.exports })),
                            pagePart.then((parts) => chargen.parts ?? chargen.takeRest(parts)),
                        ]);
                        chargen.rest = rest;
                        rest.then(() => {
                            if (chargen.rest !== rest) return;
                            chargen.restArrived = true;
                            chargen.readyAt = performance.now();
                            // The screen font's other face (web/make_font.py),
                            // before a glyph of it is shown.
                            for (const face of document.fonts ?? []) if (face.status === "unloaded") face.load().catch(() => {});
                            keepForOffline();
                        }, restFailed);
                        const go = () => {
                            try {
                                receive(first);
                            } catch (e) {
                                if (e !== REST_NOT_THERE) throw e;
                                chargen.fixClock();
                                run(createChargen, true);
                            }
                        };
                        if (withRest) {
                            fetchRest();
                            rest.then(go);
                        } else {
                            go();
                            fetchRest();
                        }
                    }, failed("chargen.wasm"));
                return {};
            },
            loadSplitModule: () => {
                throw REST_NOT_THERE;
            },
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
            onAbort: (what) => showFailure(`${program} stopped: ${what}`),
        }).catch((e) => showFailure(`${program} could not start: ${e}`));
    import("./chargen.js").then(
        ({ default: createChargen }) => run(createChargen, chargen.record !== null),
        () => showFailure("The program file chargen.js could not be loaded."),
    );
}

// Offline use: the service worker keeps the pages for the next visit. Asked
// for once the program has all it needs: the worker's first start fetches
// every file of the site, which on a first visit would share the network
// with the rest of the program.
function keepForOffline() {
    if ("serviceWorker" in navigator && !params.has("nosw")) navigator.serviceWorker.register("sw.js").catch(() => {});
}
