// Touch screens and the key pad: keys on screen, a text field whose
// characters go in as keys (it brings up the phone's keyboard), taps and a
// vertical swipe that move a list's bar. Taps and swipes go through the PC's
// mouse driver, as the mouse does: the bar travels row by row to the entry.
// A tap moves the bar only; a tap on the entry under the bar takes it, so
// that a tap that misses its row never picks the one beside it. Where the
// list is comes from the program (the question it waits for), not from the
// screen's text. At "Press any key" a tap on the screen is a key.
import { codeOfTyped } from "./cp437.mjs";
import { BUTTON, KEY, KIND, QUESTION } from "./pc.mjs";
import { attachTextField } from "./text_field.mjs";

function key(code) {
    return [KIND.key, code, 0, 0, 0];
}

function rowsMoved(n) {
    const step = [KIND.cells, 0, 0, Math.sign(n), 0];
    return Array.from({ length: Math.abs(n) }, () => step);
}

// What a tap on a cell does while the program waits for `question`: the
// events it gives the program (none for a tap beside the list).
export function tapEvents(question, row, col) {
    if (question.kind === QUESTION.anyKey) return [key(KEY.enter)];
    if (question.kind !== QUESTION.list) return [];
    const q = question;
    if (row < q.topRow || row > q.bottomRow || col < q.leftCol || col > q.rightCol) return [];
    // Below the last entry of a short list there is nothing to move to.
    if (row - q.barRow + q.current > q.entries.length) return [];
    if (row !== q.barRow) return rowsMoved(row - q.barRow);
    return [[KIND.press, 0, 0, 0, BUTTON.left], [KIND.release, 0, 0, 0, BUTTON.left]];
}

export function attachTouch(chargen, display) {
    const screen = chargen.screen;
    const pad = document.getElementById("pad");
    const toggle = document.getElementById("pad-toggle");
    const showPad = (shown) => {
        pad.hidden = !shown;
        toggle.setAttribute("aria-expanded", String(shown));
        toggle.textContent = shown ? "Hide keys" : "Keys";
        document.body.classList.toggle("pad-shown", shown);
        chargen.fit?.();
    };
    // A touch screen has the answers' controls (answers.mjs); the whole pad
    // is there for any other key.
    showPad(false);
    toggle.addEventListener("click", () => showPad(pad.hidden));

    const push = (e) => {
        chargen.speaker.unlock();
        chargen.push(e);
    };
    // The pad's keys keep the screen's keys with the screen.
    const padKey = (code) => {
        chargen.giveKeys();
        push(key(code));
    };
    for (const b of pad.querySelectorAll("button[data-key]")) b.addEventListener("click", () => padKey(KEY[b.dataset.key]));
    for (const b of pad.querySelectorAll("button[data-char]")) b.addEventListener("click", () => padKey(codeOfTyped(b.dataset.char)));

    // The text field: what is typed goes in as keys.
    const field = document.getElementById("pad-text");
    const typing = attachTextField(field, (codes) => {
        chargen.speaker.unlock();
        chargen.pushAll(codes.map(key));
    }, () => chargen.keepInView(field));
    chargen.padField = typing;

    // Taps and swipes over the screen; the page does not scroll under them.
    // A touch's later events go to the element it began on, even once a new
    // frame has taken that run of cells out of the page: they are heard on
    // that element itself.
    let start = null;   // { row, col, lastRow, moved, target }
    const move = (e) => {
        if (!start) return;
        e.preventDefault();
        const t = e.touches[0];
        const cell = screen.cellAtPoint(t.clientX, t.clientY);
        if (!cell || cell.row === start.lastRow) return;
        chargen.pushPaced(rowsMoved(cell.row - start.lastRow));
        start.lastRow = cell.row;
        start.moved = true;
    };
    const finish = (e) => {
        if (!start) return;
        const tapped = start;
        start = null;
        for (const [name, handler] of followers) tapped.target.removeEventListener(name, handler);
        if (e.type === "touchcancel") return;
        e.preventDefault();
        if (tapped.moved || tapped.focusTap) return;
        chargen.pushPaced(tapEvents(chargen.answers.question, tapped.row, tapped.col));
    };
    const followers = [["touchmove", move], ["touchend", finish], ["touchcancel", finish]];
    display.addEventListener("touchstart", (e) => {
        if (e.touches.length !== 1) return;
        e.preventDefault();
        chargen.speaker.unlock();
        const t = e.touches[0];
        const cell = screen.cellAtPoint(t.clientX, t.clientY);
        if (!cell) return;
        start = { ...cell, lastRow: cell.row, moved: false, target: e.target, focusTap: chargen.takesKeys() };
        for (const [name, handler] of followers) e.target.addEventListener(name, handler, { passive: false });
    }, { passive: false });
}
