// Keyboard events to PC key codes: a character code 1..255, or the key's scan
// code times 256 for keys without a character.
// The codes come from pc.mjs, written from the C++ side's pc::key.
import { codeOfTyped } from "./cp437.mjs";
import { FUNCTION_KEYS, KEY } from "./pc.mjs";

const NAMED = new Map([
    ["Enter", KEY.enter],
    ["Escape", KEY.escape],
    ["Backspace", KEY.backspace],
    ["Tab", KEY.tab],
    ["ArrowUp", KEY.up],
    ["ArrowDown", KEY.down],
    ["ArrowLeft", KEY.left],
    ["ArrowRight", KEY.right],
    ["PageUp", KEY.pageUp],
    ["PageDown", KEY.pageDown],
    ["Home", KEY.home],
    ["End", KEY.end],
    ["Insert", KEY.insert],
    ["Delete", KEY.delete],
]);

// The PC key code of a key press, or null for a key the PC would not see
// (modifiers alone, dead keys) and for shortcuts that belong to the browser
// (with Ctrl, Alt or Meta).
export function pcKeyCode(e) {
    const altGraph = e.getModifierState && e.getModifierState("AltGraph");
    if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return null;
    // Shift+Tab has no character on the PC.
    if (e.key === "Tab" && e.shiftKey) return KEY.backTab;
    if (NAMED.has(e.key)) return NAMED.get(e.key);
    const f = /^F([1-9]|1[0-2])$/.exec(e.key);
    if (f) return FUNCTION_KEYS[Number(f[1]) - 1];
    if ([...e.key].length === 1) return codeOfTyped(e.key) ?? null;
    return null;
}
