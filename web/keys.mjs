// Keyboard events to PC key codes: a character code 1..255, or the key's scan
// code times 256 for keys without a character.
import { codeOfTyped } from "./cp437.mjs";

const NAMED = new Map([
    ["Enter", 13],
    ["Escape", 27],
    ["Backspace", 8],
    ["Tab", 9],
    ["ArrowUp", 72 * 256],
    ["ArrowDown", 80 * 256],
    ["ArrowLeft", 75 * 256],
    ["ArrowRight", 77 * 256],
    ["PageUp", 73 * 256],
    ["PageDown", 81 * 256],
    ["Home", 71 * 256],
    ["End", 79 * 256],
    ["Insert", 82 * 256],
    ["Delete", 83 * 256],
]);

// Shift+Tab has no character on the PC: scan code 15.
const BACK_TAB = 15 * 256;

function functionKey(n) {
    return (n <= 10 ? 58 + n : 122 + n) * 256;
}

// The PC key code of a key press, or null for a key the PC would not see
// (modifiers alone, dead keys) and for shortcuts that belong to the browser
// (with Ctrl, Alt or Meta).
export function pcKeyCode(e) {
    const altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return null;
    if (e.key === "Tab" && e.shiftKey) return BACK_TAB;
    if (NAMED.has(e.key)) return NAMED.get(e.key);
    const f = /^F([1-9]|1[0-2])$/.exec(e.key);
    if (f) return functionKey(Number(f[1]));
    if ([...e.key].length === 1) return codeOfTyped(e.key) ?? null;
    return null;
}
