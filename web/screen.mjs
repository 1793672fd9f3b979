// Draws the 80 x 25 text page: one line of the <pre> per row, one <span> per
// run of cells with the same attribute, the cursor as a box over its cell.
import { GLYPHS } from "./cp437.mjs";
import { COLUMNS, ROWS } from "./pc.mjs";

export { COLUMNS, ROWS };

// Cursor shapes as the program sets them.
const CURSOR_CLASS = ["hidden", "normal", "block"];

function escaped(ch) {
    if (ch === "&") return "&amp;";
    if (ch === "<") return "&lt;";
    if (ch === ">") return "&gt;";
    return ch;
}

// PC attribute: bits 0-3 foreground, 4-6 background, 7 blink.
export function runClass(attr) {
    const cls = `f${attr & 15} b${(attr >> 4) & 7}`;
    return attr & 128 ? cls + " k" : cls;
}

export function rowHtml(cells, row) {
    let html = "";
    let col = 0;
    while (col < COLUMNS) {
        const attr = cells[(row * COLUMNS + col) * 2 + 1];
        let text = "";
        while (col < COLUMNS && cells[(row * COLUMNS + col) * 2 + 1] === attr) {
            text += escaped(GLYPHS[cells[(row * COLUMNS + col) * 2]]);
            col++;
        }
        html += `<span class="${runClass(attr)}">${text}</span>`;
    }
    return html;
}

// The screen font's box is 2384/2048 of its size high and its glyphs 1233/2048
// wide. Rows of a whole number of pixels, as high as the box, keep the frame
// lines joined from row to row.
const BOX_PER_SIZE = 2384 / 2048;
const ADVANCE_PER_SIZE = 1233 / 2048;
const MIN_ROW_PX = 6;
const MAX_ROW_PX = 24;

// Sizes the text to the largest whole-pixel row height that lets 80 x 25
// cells fit into width x height pixels.
export function fitRows(pre, width, height) {
    const perRow = (COLUMNS * ADVANCE_PER_SIZE) / BOX_PER_SIZE;   // width of a line per pixel of row height
    const row = Math.max(MIN_ROW_PX, Math.min(MAX_ROW_PX, Math.floor(Math.min(width / perRow, height / ROWS))));
    pre.style.fontSize = `${row / BOX_PER_SIZE}px`;
    pre.style.lineHeight = `${row}px`;
}

export class TextScreen {
    constructor(pre, cursor, frame) {
        this.pre = pre;
        this.cursor = cursor;
        this.frame = frame;
        this.cells = new Uint8Array(ROWS * COLUMNS * 2);
        this.cursorAt = { row: 1, col: 1, shape: "hidden" };
    }

    // cells: character and attribute bytes, row by row; row and col 1-based.
    draw(cells, row, col, shape, border) {
        this.cells = cells;
        const rows = [];
        for (let r = 0; r < ROWS; r++) rows.push(rowHtml(cells, r));
        this.pre.innerHTML = rows.join("\n");
        this.frame.className = `frame b${border & 15}`;
        this.placeCursor(row, col, CURSOR_CLASS[shape] ?? "hidden");
    }

    placeCursor(row, col, shape) {
        this.cursorAt = { row, col, shape };
        const attr = this.cells[((row - 1) * COLUMNS + (col - 1)) * 2 + 1];
        this.cursor.className = `${shape} f${attr & 15}`;
        this.cursor.style.left = `${((col - 1) * 100) / COLUMNS}%`;
        this.cursor.style.top = `${((row - 1) * 100) / ROWS}%`;
        // A cursor that moves is shown at once, as on the PC.
        this.cursor.getAnimations().forEach((a) => (a.currentTime = 0));
    }

    // The cell under a point of the page, 1-based, or null outside the text.
    cellAtPoint(clientX, clientY) {
        const box = this.pre.getBoundingClientRect();
        const col = Math.floor(((clientX - box.left) * COLUMNS) / box.width) + 1;
        const row = Math.floor(((clientY - box.top) * ROWS) / box.height) + 1;
        if (row < 1 || row > ROWS || col < 1 || col > COLUMNS) return null;
        return { row, col };
    }

    // The centre of a cell in page coordinates (for tests).
    pointOfCell(row, col) {
        const box = this.pre.getBoundingClientRect();
        return {
            x: box.left + ((col - 0.5) * box.width) / COLUMNS,
            y: box.top + ((row - 0.5) * box.height) / ROWS,
        };
    }

    cellAt(row, col) {
        const i = ((row - 1) * COLUMNS + (col - 1)) * 2;
        return { ch: this.cells[i], attr: this.cells[i + 1] };
    }

    text() {
        const lines = [];
        for (let r = 0; r < ROWS; r++) {
            let line = "";
            for (let c = 0; c < COLUMNS; c++) line += GLYPHS[this.cells[(r * COLUMNS + c) * 2]];
            lines.push(line);
        }
        return lines;
    }
}
