// Key and mouse events over the screen, turned into the PC's input events:
// the pointer's change of cell and the wheel's notches, which the PC's mouse
// driver counts in its own units, as it does for the terminal.
import { pcKeyCode } from "./keys.mjs";
import { BUTTON, KIND } from "./pc.mjs";

const WHEEL_PIXELS_PER_NOTCH = 100;

// Each event is [kind, key, dx, dy, button].
//
// The screen has the keys once the user has given them to it: a key pressed
// on it, or a click or tap on it. The click or tap that gives it the keys
// does only that (it is no button press), so that clicking the screen to
// type on it never picks what happens to be under the bar. The screen gives
// them up when the focus goes elsewhere in the page or the window loses it.
// Returns { giveKeys, takesKeys }: giveKeys() gives the screen the keys (the
// page's own controls for the program keep them with it); takesKeys() is
// true when a click or tap now is the one that gives them.
export function attachInput(screen, display, push, onGesture) {
    let last = null;          // the cell the pointer was last seen over
    let wheel = 0;            // wheel movement not yet a whole notch
    const held = new Set();   // buttons pressed over the screen
    let hasKeys = false;

    const giveKeys = () => {
        if (document.activeElement !== screen.pre) screen.pre.focus({ preventScroll: true });
        hasKeys = true;
    };
    // Whether this click or tap only gives the screen the keys (then given).
    const takesKeys = () => {
        const focusClick = !hasKeys || document.activeElement !== screen.pre || !document.hasFocus();
        giveKeys();
        return focusClick;
    };
    screen.pre.addEventListener("blur", () => (hasKeys = false));
    window.addEventListener("blur", () => (hasKeys = false));

    // Keys belong to the screen while it has the focus, and also while nothing
    // else on the page has it (after printing, for one). Tab is the PC's key
    // too, but a second Tab in a row (or Shift+Tab) leaves the screen for the
    // page's other controls, so that the keyboard alone reaches them.
    let tabbed = false;
    window.addEventListener("keydown", (e) => {
        if (e.target !== screen.pre && e.target !== document.body && e.target !== document.documentElement) return;
        const tab = e.key === "Tab" && !e.ctrlKey && !e.altKey && !e.metaKey;
        if (tab && tabbed) {
            tabbed = false;
            return;
        }
        tabbed = tab;
        const code = pcKeyCode(e);
        if (code === null) return;
        e.preventDefault();
        if (e.target === screen.pre) hasKeys = true;
        onGesture();
        push([KIND.key, code, 0, 0, 0]);
    });

    function moveTo(e) {
        const cell = screen.cellAtPoint(e.clientX, e.clientY);
        if (!cell) return;
        if (last && (cell.row !== last.row || cell.col !== last.col)) {
            push([KIND.cells, 0, cell.col - last.col, cell.row - last.row, 0]);
        }
        last = cell;
    }

    display.addEventListener("mousemove", moveTo);
    display.addEventListener("mouseleave", () => (last = null));

    screen.pre.addEventListener("focus", () => (tabbed = false));

    display.addEventListener("mousedown", (e) => {
        const button = e.button === 0 ? BUTTON.left : e.button === 2 ? BUTTON.right : 0;
        if (!button) return;
        e.preventDefault();
        onGesture();
        if (takesKeys()) {
            moveTo(e);
            return;
        }
        moveTo(e);
        held.add(button);
        push([KIND.press, 0, 0, 0, button]);
    });

    // A button let go anywhere ends its press, so that the program never
    // waits for a release that happened outside the screen.
    window.addEventListener("mouseup", (e) => {
        const button = e.button === 0 ? BUTTON.left : e.button === 2 ? BUTTON.right : 0;
        if (!held.delete(button)) return;
        push([KIND.release, 0, 0, 0, button]);
    });
    window.addEventListener("blur", () => {
        for (const button of held) push([KIND.release, 0, 0, 0, button]);
        held.clear();
    });

    display.addEventListener("contextmenu", (e) => e.preventDefault());

    display.addEventListener(
        "wheel",
        (e) => {
            e.preventDefault();
            const pixels = e.deltaMode === 1 ? e.deltaY * 40 : e.deltaMode === 2 ? e.deltaY * 400 : e.deltaY;
            wheel += pixels;
            const notches = Math.trunc(wheel / WHEEL_PIXELS_PER_NOTCH);
            if (notches === 0) return;
            wheel -= notches * WHEEL_PIXELS_PER_NOTCH;
            push([KIND.wheel, 0, 0, notches, 0]);
        },
        { passive: false },
    );
    return { giveKeys, takesKeys };
}
