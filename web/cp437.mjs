// Code page 437 as the screen shows it: every one of the 256 character codes
// has a glyph (0 and 255 show as blanks). The glyphs are the C++ side's table
// (platform/cp437_table.h), written into cp437_table.mjs by the build.
import { GLYPHS } from "./cp437_table.mjs";

export { GLYPHS };

// The code page 437 code of a typed character, for the characters the code
// page has above 127 (letters with accents and the like); undefined otherwise.
const CODE_OF = new Map();
for (let c = 128; c < 255; c++) CODE_OF.set(GLYPHS[c], c);

export function codeOfTyped(ch) {
    const c = ch.codePointAt(0);
    if (c >= 32 && c < 127) return c;
    return CODE_OF.get(ch);
}

// Printer bytes to text: carriage returns go, line feeds stay, a form feed
// ends a page. Other control codes are not printable and are dropped.
// Returns the pages. (The program's host has left out the line end that
// follows each sheet's form feed; line ends alone after the last form feed
// make no page either.)
export function printedPages(bytes) {
    const pages = [];
    let page = "";
    for (const b of bytes) {
        if (b === 12) {
            pages.push(page);
            page = "";
        } else if (b === 10) {
            page += "\n";
        } else if (b >= 32 && b !== 127 && b !== 255) {
            page += GLYPHS[b];
        } else if (b === 255) {
            page += " ";
        }
    }
    if (page.replace(/\n/g, "") !== "") pages.push(page);
    return pages;
}
