// Touch screens and the key pad: keys on screen, a text field whose
// characters go in as keys (it brings up the phone's keyboard), a tap that
// picks the list entry tapped and a vertical swipe that moves the bar. Taps
// and swipes go through the PC's mouse driver, as the mouse does: the bar
// travels row by row to the entry, then the button is pressed.
import { codeOfTyped } from "./cp437.mjs";
import { BUTTON, COLUMNS, FRAME_LINES, FRAME_SIDES, KEY, KIND, ROWS } from "./pc.mjs";

const FRAME = (ch) => FRAME_LINES.has(ch) || FRAME_SIDES.has(ch);

function key(code) {
    return [KIND.key, code, 0, 0, 0];
}

function rowsMoved(n) {
    const step = [KIND.cells, 0, 0, Math.sign(n), 0];
    return Array.from({ length: Math.abs(n) }, () => step);
}

// The row of the highlighted entry of the window around the cell tapped
// (1-based), or null when the cell is not inside a list window.
export function barRow(cellAt, row, col, rows, columns) {
    let left = col - 1;
    while (left >= 1 && !FRAME_SIDES.has(cellAt(row, left).ch)) left--;
    let right = col + 1;
    while (right <= columns && !FRAME_SIDES.has(cellAt(row, right).ch)) right++;
    if (left < 1 || right > columns || FRAME(cellAt(row, col).ch)) return null;
    let top = row;
    while (top > 1 && !FRAME(cellAt(top - 1, col).ch)) top--;
    let bottom = row;
    while (bottom < rows && !FRAME(cellAt(bottom + 1, col).ch)) bottom++;
    const counts = new Map();
    for (let r = top; r <= bottom; r++) counts.set(cellAt(r, col).attr, (counts.get(cellAt(r, col).attr) ?? 0) + 1);
    if (counts.size < 2) return null;
    const common = [...counts].sort((a, b) => b[1] - a[1])[0][0];
    for (let r = top; r <= bottom; r++) if (cellAt(r, col).attr !== common) return r;
    return null;
}

export function attachTouch(chargen, display) {
    const screen = chargen.screen;
    const pad = document.getElementById("pad");
    const toggle = document.getElementById("pad-toggle");
    const showPad = (shown) => {
        pad.hidden = !shown;
        toggle.setAttribute("aria-expanded", String(shown));
        toggle.textContent = shown ? "Hide keys" : "Keys";
    };
    showPad(window.matchMedia("(pointer: coarse)").matches);
    toggle.addEventListener("click", () => showPad(pad.hidden));

    const push = (e) => {
        chargen.speaker.unlock();
        chargen.push(e);
    };
    for (const b of pad.querySelectorAll("button[data-key]")) b.addEventListener("click", () => push(key(KEY[b.dataset.key])));
    for (const b of pad.querySelectorAll("button[data-char]")) b.addEventListener("click", () => push(key(codeOfTyped(b.dataset.char))));

    // The text field: what is typed goes in as keys and the field empties.
    const field = document.getElementById("pad-text");
    field.addEventListener("input", () => {
        for (const ch of field.value) {
            const code = codeOfTyped(ch);
            if (code) push(key(code));
        }
        field.value = "";
    });
    field.addEventListener("keydown", (e) => {
        const named = { Enter: KEY.enter, Escape: KEY.escape, Backspace: KEY.backspace }[e.key];
        if (named === undefined) return;
        e.preventDefault();
        push(key(named));
    });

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
        if (tapped.moved) return;
        const bar = barRow((r, c) => chargen.cellAt(r, c), tapped.row, tapped.col, ROWS, COLUMNS);
        chargen.pushPaced([...rowsMoved(bar === null ? 0 : tapped.row - bar),
            [KIND.press, 0, 0, 0, BUTTON.left], [KIND.release, 0, 0, 0, BUTTON.left]]);
    };
    const followers = [["touchmove", move], ["touchend", finish], ["touchcancel", finish]];
    display.addEventListener("touchstart", (e) => {
        if (e.touches.length !== 1) return;
        e.preventDefault();
        chargen.speaker.unlock();
        const t = e.touches[0];
        const cell = screen.cellAtPoint(t.clientX, t.clientY);
        if (!cell) return;
        start = { ...cell, lastRow: cell.row, moved: false, target: e.target };
        for (const [name, handler] of followers) e.target.addEventListener(name, handler, { passive: false });
    }, { passive: false });
}
