// The screen as text for screen readers: an aria-live region that says the
// rows that changed since it last spoke (a new prompt, the values as they
// appear) and the highlighted entry of a list, when it appears or the bar
// moves to it.
// It speaks when the program waits for input with nothing typed ahead: the
// screen is then as the user is to read it, a burst of frames is said once,
// and no timer is left to run while the program waits.
import { GLYPHS } from "./cp437.mjs";
import { COLUMNS, ROWS, SCROLL_MARKS } from "./pc.mjs";

// Box lines, shades and blocks (code page 437, 176..223) say nothing.
const LINE = (ch) => ch >= 176 && ch <= 223;
// Nor does a list's position mark (SCROLL_MARKS), an arrow on its frame line.

function silent(cells, r, c) {
    const ch = cells[(r * COLUMNS + c) * 2];
    if (ch === 0 || LINE(ch)) return true;
    if (!SCROLL_MARKS.has(ch)) return false;
    const at = (row) => (row >= 0 && row < ROWS ? cells[(row * COLUMNS + c) * 2] : 0);
    return LINE(at(r - 1)) || LINE(at(r + 1));
}

function rowText(cells, r) {
    let line = "";
    for (let c = 0; c < COLUMNS; c++) line += silent(cells, r, c) ? " " : GLYPHS[cells[(r * COLUMNS + c) * 2]];
    return line.replace(/[\s\u00a0]+/g, " ").trim();
}

// Whether the text of row r lies inside a window's side lines.
function inWindow(cells, r) {
    for (let c = 0; c < COLUMNS; c++) {
        const ch = cells[(r * COLUMNS + c) * 2];
        if (LINE(ch)) return true;
        if (ch !== 32 && ch !== 0) return false;
    }
    return false;
}

function sameRow(a, b, r, attributes) {
    for (let i = r * COLUMNS * 2; i < (r + 1) * COLUMNS * 2; i += 2)
        if (a[i + (attributes ? 1 : 0)] !== b[i + (attributes ? 1 : 0)]) return false;
    return true;
}

// Whether row r stands out in colour from the rows above and below it where
// it has text: a highlighted entry.
function highlighted(cells, r) {
    const text = rowText(cells, r);
    if (!text) return false;
    for (let c = 0; c < COLUMNS; c++) {
        const ch = cells[(r * COLUMNS + c) * 2];
        if (ch === 32 || silent(cells, r, c)) continue;
        const attr = (row) => cells[(row * COLUMNS + c) * 2 + 1];
        return (r === 0 || attr(r - 1) !== attr(r)) && (r === ROWS - 1 || attr(r + 1) !== attr(r));
    }
    return false;
}

export class Mirror {
    constructor(region) {
        this.region = region;
        this.spoken = null;   // the cells as last spoken
        this.latest = null;
    }

    show(cells) {
        this.latest = cells;
    }

    speak() {
        const now = this.latest;
        const before = this.spoken;
        if (!now || now === before) return;
        this.spoken = now;
        const lines = [];
        for (let r = 0; r < ROWS; r++) {
            const text = rowText(now, r);
            if (!text) continue;
            const recoloured = !before || !sameRow(now, before, r, true);
            if (recoloured && inWindow(now, r) && highlighted(now, r)) lines.push(`Selected: ${text}`);
            else if (!before || !sameRow(now, before, r, false)) lines.push(text);
        }
        if (lines.length) this.region.textContent = lines.join("\n");
    }
}
