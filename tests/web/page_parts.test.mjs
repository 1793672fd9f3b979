// The page's pure parts under node's test runner: glyphs and attributes of
// the drawn rows, printer bytes to pages, browser keys to PC key codes.
// The modules are read from the built pages (CHARGEN_WEB_DIST), where the
// build has put the parts written from the C++ side beside them.
import assert from "node:assert/strict";
import { join } from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

const dist = process.env.CHARGEN_WEB_DIST;
if (!dist) throw new Error("CHARGEN_WEB_DIST is not set: it names the built pages (tests/web/CMakeLists.txt sets it)");
const load = (name) => import(pathToFileURL(join(dist, name)).href);
const { GLYPHS, printedPages } = await load("cp437.mjs");
const { pcKeyCode } = await load("keys.mjs");
const { COLUMNS, rowHtml } = await load("screen.mjs");

function row(cells) {
    const bytes = new Uint8Array(COLUMNS * 2);
    for (let c = 0; c < COLUMNS; c++) [bytes[c * 2], bytes[c * 2 + 1]] = cells[c] ?? [32, 7];
    return rowHtml(bytes, 0);
}

test("code page 437 glyphs: pictures below 32, box lines, blanks at 0 and 255", () => {
    assert.equal(GLYPHS.length, 256);
    assert.deepEqual([0, 1, 24, 127, 130, 176, 186, 201, 205, 219, 225, 254, 255].map((c) => GLYPHS[c]),
        [" ", "☺", "↑", "⌂", "é", "░", "║", "╔", "═", "█", "ß", "■", "\u00a0"]);
});

test("a row is one span per run of equal attribute; blink and background from the attribute bits", () => {
    const html = row([[201, 30], [205, 30], [60, 0x9e], [38, 0x9e], [65, 0xf4]]);
    assert.ok(html.startsWith('<span class="f14 b1">╔═</span><span class="f14 b1 k">&lt;&amp;</span>' +
        '<span class="f4 b7 k">A</span><span class="f7 b0">'), html);
    assert.equal((html.match(/<span/g) ?? []).length, 4);
});

test("printer bytes to pages: CR LF to line ends, a page per form feed, control codes dropped", () => {
    const bytes = (text) => Uint8Array.from([...text].map((ch) => ch.charCodeAt(0)));
    assert.deepEqual(printedPages(bytes("\r\nName: Zo\x89\r\n\x0c\r\n")), ["\nName: Zoë\n"]);
    assert.deepEqual(printedPages(bytes("one\x0c\r\ntwo\x07\x1b\r\n\x0c\r\n")), ["one", "\ntwo\n"]);
    assert.deepEqual(printedPages(bytes("cut off")), ["cut off"]);
});

test("browser keys to PC key codes", () => {
    const key = (k, mods = {}) => pcKeyCode({ key: k, getModifierState: () => false, ...mods });
    const cases = [
        ["Enter", 13], ["Escape", 27], ["Backspace", 8], ["Tab", 9], ["ArrowUp", 18432], ["ArrowDown", 20480],
        ["ArrowLeft", 19200], ["ArrowRight", 19712], ["PageUp", 18688], ["PageDown", 20736], ["Home", 18176],
        ["End", 20224], ["Insert", 20992], ["Delete", 21248], ["F1", 59 * 256], ["F10", 68 * 256],
        ["F11", 133 * 256], ["F12", 134 * 256], ["a", 97], [" ", 32], ["é", 130], ["ß", 225],
        ["☺", null], ["€", null], ["Shift", null], ["Dead", null], ["F13", null],
    ];
    for (const [k, code] of cases) assert.equal(key(k), code, k);
    assert.equal(key("Tab", { shiftKey: true }), 15 * 256);
    assert.equal(key("r", { ctrlKey: true }), null, "Ctrl+R stays with the browser");
    assert.equal(key("@", { ctrlKey: true, altKey: true, getModifierState: (m) => m === "AltGraph" }), 64);
});

test("a list's answer: the arrows from the bar, or from the nearer end where that is shorter", async () => {
    const { keysToEntry } = await load("answers.mjs");
    const { KEY } = await load("pc.mjs");
    const cases = [
        [[1, 3, 3], [KEY.end]],
        [[3, 1, 3], [KEY.home]],
        [[2, 4, 6], [KEY.down, KEY.down]],
        [[5, 5, 11], []],
        [[1, 57, 57], [KEY.end]],
        [[30, 2, 57], [KEY.home, KEY.down]],
        [[10, 12, 57], [KEY.down, KEY.down]],
        [[40, 55, 57], [KEY.end, KEY.up, KEY.up]],
    ];
    for (const [[from, to, count], keys] of cases) assert.deepEqual(keysToEntry(from, to, count), keys, `${from} to ${to} of ${count}`);
});

test("a tap on the screen: on the bar it picks, on another entry it moves the bar, beside the list nothing", async () => {
    const { tapEvents } = await load("touch.mjs");
    const { BUTTON, KEY, KIND, QUESTION } = await load("pc.mjs");
    // Three entries on rows 10-12 of a list window with 5 lines, columns 30-50; the bar on the first.
    const list = { kind: QUESTION.list, entries: ["A", "B", "C"], current: 1, topRow: 10, bottomRow: 14, barRow: 10,
                   leftCol: 30, rightCol: 50 };
    const down = [KIND.cells, 0, 0, 1, 0];
    const cases = [
        ["the bar", list, 10, 40, [[KIND.press, 0, 0, 0, BUTTON.left], [KIND.release, 0, 0, 0, BUTTON.left]]],
        ["two entries down", list, 12, 30, [down, down]],
        ["below the last entry", list, 13, 40, []],
        ["the frame beside the list", list, 10, 29, []],
        ["above the list", list, 9, 40, []],
        ["any key", { kind: QUESTION.anyKey, entries: [] }, 3, 3, [[KIND.key, KEY.enter, 0, 0, 0]]],
        ["a Y/N question", { kind: QUESTION.yesNo, entries: [] }, 10, 40, []],
    ];
    for (const [what, q, row, col, events] of cases) assert.deepEqual(tapEvents(q, row, col), events, what);
});

test("the question from the program: code page 437 texts, the prompt first", async () => {
    const { questionOf } = await load("answers.mjs");
    const bytes = [..." CHOOSE A CLASS \n", ..."Zo\x89\n", ..."Scout\n"].map((c) => c.charCodeAt(0));
    const q = questionOf({ kind: 1, texts: Uint8Array.from(bytes), current: 2 });
    assert.deepEqual([q.prompt, q.entries, q.current], ["CHOOSE A CLASS", ["Zoë", "Scout"], 2]);
});
