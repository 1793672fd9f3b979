// The answers to the program's current question as controls a thumb can hit
// (screen readers hear the question through the screen's mirror, mirror.mjs):
// a list's entries, Yes and No, Continue, the digits of a skill, the name.
// The program tells the page what it waits for (its prompt, a list's
// entries and the entry under the bar: platform/web/web_host.cpp); every
// control sends the PC keys the keyboard would, so the program cannot tell
// them from typing.
import { GLYPHS } from "./cp437.mjs";
import { KEY, KIND, QUESTION } from "./pc.mjs";
import { attachTextField } from "./text_field.mjs";

// Above this many entries a list gets keys to move its bar and its entries
// scroll in a panel of their own.
const LONG_LIST = 12;

const key = (code) => [KIND.key, code, 0, 0, 0];

// The question as the web host sends it: its texts are code page 437 bytes,
// each ended by a line feed, the prompt first.
export function questionOf(raw) {
    const texts = [];
    let text = "";
    for (const b of raw.texts) {
        if (b === 10) {
            texts.push(text.trim());
            text = "";
        } else text += GLYPHS[b];
    }
    return { ...raw, prompt: texts[0] ?? "", entries: texts.slice(1) };
}

// The keys that take the bar from entry `from` to entry `to` of `count`:
// the arrows, from the nearer end of the list where that is shorter.
export function keysToEntry(from, to, count) {
    const steps = to - from;
    const direct = Array(Math.abs(steps)).fill(steps > 0 ? KEY.down : KEY.up);
    if (to - 1 < direct.length) return [KEY.home, ...Array(to - 1).fill(KEY.down)];
    if (count - to < direct.length) return [KEY.end, ...Array(count - to).fill(KEY.up)];
    return direct;
}

function button(label, action, extra = {}) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = label;
    for (const [name, value] of Object.entries(extra)) b.setAttribute(name, value);
    b.addEventListener("click", action);
    return b;
}

export class Answers {
    // chargen: the page (push, pushPaced, giveKeys); panel: the element the
    // controls go into.
    constructor(chargen, panel) {
        this.chargen = chargen;
        this.panel = panel;
        this.question = { kind: QUESTION.none, prompt: "", entries: [] };
        this.shownKind = null;
        this.prompt = panel.querySelector(".prompt");
        this.controls = panel.querySelector(".answers");
        this.field = null;
    }

    // A control's key: the screen keeps the keys (a tap on a button does
    // not take them from it).
    send(code) {
        this.chargen.giveKeys();
        this.chargen.push(key(code));
    }

    // Keys that must reach the program one wait at a time (a list reads
    // one key and drops what was typed ahead).
    sendPaced(codes) {
        this.chargen.giveKeys();
        if (this.chargen.paced.length) return;   // still on its way to an earlier answer
        this.chargen.pushPaced(codes.map(key));
    }

    show(raw) {
        const q = questionOf(raw);
        const same = q.kind === this.question.kind && q.prompt === this.question.prompt &&
            q.entries.join("\n") === this.question.entries.join("\n");
        this.question = q;
        if (same && q.kind === QUESTION.list) return this.markBar();
        if (same) return;
        this.render();
    }

    render() {
        const q = this.question;
        this.prompt.textContent = q.prompt;
        this.panel.dataset.kind = Object.keys(QUESTION).find((k) => QUESTION[k] === q.kind) ?? "none";
        const parts = [];
        this.field = null;
        this.barText = null;
        if (q.kind === QUESTION.list) parts.push(...this.listControls());
        else if (q.kind === QUESTION.yesNo) {
            parts.push(button("Yes", () => this.send("y".charCodeAt(0))), button("No", () => this.send("n".charCodeAt(0))));
        } else if (q.kind === QUESTION.anyKey) {
            if (!q.prompt) this.prompt.textContent = "Press any key, or tap the screen";
            parts.push(button("Continue", () => this.send(KEY.enter)));
        } else if (q.kind === QUESTION.digit) {
            this.prompt.textContent = `Points for ${q.prompt}`;
            const digits = document.createElement("div");
            digits.className = "digits";
            for (let d = 0; d <= 9; d++) digits.append(button(String(d), () => this.send(48 + d), { "aria-label": `${d} points` }));
            parts.push(digits);
        } else if (q.kind === QUESTION.line) parts.push(...this.lineControls());
        this.controls.replaceChildren(...parts);
        this.controls.className = `answers ${this.panel.dataset.kind}`;
        if (q.kind === QUESTION.list) this.markBar();
        this.fitEntries();
    }

    listControls() {
        const q = this.question;
        const entries = document.createElement("div");
        entries.className = "entries";
        entries.setAttribute("role", "group");
        entries.setAttribute("aria-label", q.prompt || "Entries");
        q.entries.forEach((text, i) => {
            entries.append(button(text, () => this.choose(i + 1)));
        });
        if (q.entries.length <= LONG_LIST) return [entries];
        entries.classList.add("long");
        const moves = document.createElement("div");
        moves.className = "moves";
        for (const [label, code, name] of [["↑", KEY.up, "Up"], ["↓", KEY.down, "Down"], ["PgUp", KEY.pageUp, "Page up"],
                                           ["PgDn", KEY.pageDown, "Page down"]]) {
            moves.append(button(label, () => this.sendPaced([code]), { "aria-label": name }));
        }
        moves.append(button("Choose", () => this.sendPaced([KEY.enter]), { class: "choose" }));
        this.barText = document.createElement("p");
        this.barText.className = "bar-entry";
        return [moves, this.barText, entries];
    }

    // Entry n: the bar to it, then Enter.
    choose(n) {
        const q = this.question;
        this.sendPaced([...keysToEntry(q.current, n, q.entries.length), KEY.enter]);
    }

    // A long list's entries scroll in what is left of the window below them.
    fitEntries() {
        const long = this.controls.querySelector(".entries.long");
        if (!long) return;
        const room = document.documentElement.clientHeight - (long.getBoundingClientRect().top + window.scrollY) - 8;
        long.style.maxHeight = `${Math.max(96, room)}px`;
    }

    markBar() {
        const q = this.question;
        const buttons = this.controls.querySelectorAll(".entries button");
        buttons.forEach((b, i) => {
            if (i + 1 === q.current) b.setAttribute("aria-current", "true");
            else b.removeAttribute("aria-current");
        });
        if (this.barText) this.barText.textContent = `Under the bar: ${q.entries[q.current - 1] ?? ""}`;
    }

    lineControls() {
        const label = document.createElement("label");
        label.className = "typing";
        const field = document.createElement("input");
        field.type = "text";
        field.id = "answer-text";
        for (const [name, value] of Object.entries({ autocomplete: "off", autocapitalize: "words", spellcheck: "false",
                                                     enterkeyhint: "done" })) field.setAttribute(name, value);
        label.append("Name ", field);
        const typing = attachTextField(field, (codes) => this.chargen.pushAll(codes.map(key)), () => this.chargen.keepInView(field));
        this.field = field;
        const done = button("Done", () => {
            this.chargen.giveKeys();
            typing.enter();
        }, { class: "choose" });
        const back = button("⌫", () => typing.backspace(), { "aria-label": "Backspace" });
        return [label, back, done];
    }
}
