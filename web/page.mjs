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
import { printedPages } from "./cp437.mjs";
import { attachInput } from "./input.mjs";
import { PROGRAMS } from "./programs.mjs";
import { COLUMNS, ROWS, TextScreen, fitRows } from "./screen.mjs";
import { Speaker } from "./speaker.mjs";

class Chargen {
    constructor(program, params) {
        this.program = program;
        // ?clock=SECONDS fixes the time of day the program reads, and with it
        // the dice: the same clock and the same input give the same character.
        const clock = params.get("clock");
        this.fixedClock = clock !== null && clock !== "" && Number.isFinite(Number(clock)) ? Number(clock) : null;
        this.queue = [];
        this.wake = null;
        this.frames = 0;
        this.touched = false;   // the user has given the program input
        const testing = params.has("test");
        this.sounds = testing ? [] : null;
        this.printJobs = testing ? [] : null;
        this.inputLog = testing ? [] : null;
        this.started = null;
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
        attachInput(this.screen, document.getElementById("display"), (e) => this.push(e), () => this.speaker.unlock());
        const fit = () => fitRows(this.screen.pre, window.innerWidth - 48, window.innerHeight - 80);
        fit();
        window.addEventListener("resize", fit);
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

    // ---- Input ----
    push(event) {
        this.queue.push(event);
        if (this.wake) {
            const wake = this.wake;
            this.wake = null;
            wake();
        }
    }

    takeEvents(capacity, how) {
        const batch = this.queue.splice(0, capacity);
        if (batch.length) {
            this.touched = true;
            this.inputLog?.push({ how, events: batch });
        }
        return batch;
    }

    nextEvents(capacity) {
        if (this.queue.length) return Promise.resolve(this.takeEvents(capacity, "wait"));
        return new Promise((resolve) => {
            this.wake = () => resolve(this.takeEvents(capacity, "wait"));
        });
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
        return (now - midnight) / 1000;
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

    // ---- Leaving ----
    startProgram(name) {
        this.started = name;
        const page = PROGRAMS.includes(name) ? `${name.toLowerCase()}.html` : "index.html";
        window.location.assign(page);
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

function showFailure(text) {
    const p = document.getElementById("failure");
    p.textContent = text;
    p.hidden = false;
}

const program = document.body.dataset.program;
const chargen = new Chargen(program, new URLSearchParams(window.location.search));
window.chargen = chargen;
if (typeof WebAssembly !== "object") {
    showFailure("This browser cannot run the generators (no WebAssembly).");
} else {
    // The program's host functions reach the page through the module's
    // `chargen` (platform/web/web_host.cpp).
    import("./chargen.js").then(
        ({ default: createChargen }) =>
            createChargen({
                chargen,
                print: (text) => console.log(text),
                printErr: (text) => console.warn(text),
                onAbort: (what) => showFailure(`${program} stopped: ${what}`),
            }).catch((e) => showFailure(`${program} could not start: ${e}`)),
        () => showFailure("The program file chargen.js could not be loaded."),
    );
}
