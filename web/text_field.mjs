// A text field whose text goes to the program as keys, as if typed on the
// PC: a phone keyboard composes a word in the field ("K", "Ka", "Kar") and
// may replace it (a correction, a suggestion); only committed text counts.
// The field keeps what it holds, and each change sends the keys that turn
// what the program was sent into it: Backspaces for what went, then the
// characters that came.
import { codeOfTyped } from "./cp437.mjs";
import { KEY } from "./pc.mjs";

// sendKeys(codes) hands PC keys to the program, all at once; onFocus() runs when the
// field gets the focus or the visible part of the page changes under it (a
// phone's keyboard opening).
export function attachTextField(field, sendKeys, onFocus = () => {}) {
    let sent = "";          // the text the program has been sent since the field was last emptied
    let composing = false;

    // The keys that bring the program from what it was sent to the field's text.
    const changes = () => {
        if (composing) return [];
        // Only what the code page has can be typed on the PC.
        const kept = [...field.value].filter((ch) => codeOfTyped(ch) !== undefined);
        if (kept.join("") !== field.value) field.value = kept.join("");
        const before = [...sent];
        let same = 0;
        while (same < before.length && same < kept.length && before[same] === kept[same]) same++;
        const codes = [...Array(before.length - same).fill(KEY.backspace), ...kept.slice(same).map(codeOfTyped)];
        sent = kept.join("");
        return codes;
    };
    const sync = () => {
        const codes = changes();
        if (codes.length) sendKeys(codes);
    };
    const clear = () => {
        field.value = "";
        sent = "";
        composing = false;
    };
    const enter = () => {
        const codes = changes();
        clear();
        sendKeys([...codes, KEY.enter]);
    };

    field.addEventListener("compositionstart", () => (composing = true));
    field.addEventListener("compositionend", () => {
        composing = false;
        sync();
    });
    field.addEventListener("input", (e) => {
        if (!e.isComposing) sync();
    });
    // Some phone keyboards send their Enter as a line break, not as a key.
    field.addEventListener("beforeinput", (e) => {
        if (e.inputType !== "insertLineBreak" && e.inputType !== "insertParagraph") return;
        e.preventDefault();
        enter();
    });
    field.addEventListener("keydown", (e) => {
        if (e.isComposing || e.keyCode === 229) return;
        if (e.key === "Enter") {
            e.preventDefault();
            enter();
        } else if (e.key === "Escape") {
            e.preventDefault();
            sendKeys([KEY.escape]);
        } else if (e.key === "Backspace" && field.value === "") {
            // Nothing left in the field: Backspace edits what was typed before.
            e.preventDefault();
            sendKeys([KEY.backspace]);
        }
    });
    field.addEventListener("focus", onFocus);
    window.visualViewport?.addEventListener("resize", () => {
        if (document.activeElement === field) onFocus();
    });

    return {
        clear,
        enter,
        // The key pad's Backspace: takes the field's last character, or the
        // program's when the field is empty.
        backspace() {
            if (field.value === "") return sendKeys([KEY.backspace]);
            field.value = [...field.value].slice(0, -1).join("");
            sync();
        },
    };
}
