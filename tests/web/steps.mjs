// Steps the three generators share, from the skill points to the start page.
export const WINDOW = 30;   // yellow on blue
export const BAR = 97;      // blue on brown
export const RGB = {
    black: "rgb(0, 0, 0)",
    blue: "rgb(0, 0, 170)",
    brown: "rgb(170, 85, 0)",
    yellow: "rgb(255, 255, 85)",
};

// The window row holding `text`, or 0.
export async function rowOf(s, text) {
    const lines = await s.screen();
    return lines.findIndex((l) => l.includes(text)) + 1;
}

// Types one digit per skill, as evenly as the points allow.
export async function assignSkills(s, t) {
    await s.waitFor("points to distribute");
    const head = /You have (\d) skills, and you have (\d+) points/.exec(await s.row(1));
    t.ok("the skill screen names skills and points", head !== null, await s.row(1));
    const [skills, points] = [Number(head[1]), Number(head[2])];
    const digits = [];
    for (let i = 0; i < skills; i++) digits.push(Math.floor(points / skills) + (i < points % skills ? 1 : 0));
    await s.type(digits.join(""));
    await s.waitFor("Would you like to keep this assignment? (Y/N)");
    await s.press("y");
}

export async function enterName(s, t, typed, name) {
    await s.waitFor("Enter a name for your character");
    for (const k of typed) {
        if (k.length === 1 && k.charCodeAt(0) > 127) await s.pressCharacter(k);
        else await s.press(k);
    }
    await s.press("Enter");
    t.ok("the name is echoed as typed", await s.shows(`Then you shall be called ${name}`));
    await s.press("Enter");
    await s.waitFor("WHAT NOW?");
}

// Picks an entry of the final menu with the arrow keys from the first one.
async function menuEntry(s, n) {
    await s.waitFor("WHAT NOW?");
    for (let i = 1; i < n; i++) await s.press("ArrowDown");
    await s.press("Enter");
}

export async function viewSheet(s, t, name) {
    await menuEntry(s, 1);
    await s.waitFor(`Name: ${name}`);
    t.ok("the sheet on screen leads back to the final menu", (await s.leaveSheet()) >= 1);
}

// The native build's printer bytes as the page should show them: code page
// 437 to text, CR LF to line ends, one page per form feed.
function pagesOf(bytes) {
    const upper = { 0x89: "ë" };   // the one non-ASCII letter the tests type
    let text = "";
    for (const b of bytes) text += b < 128 ? String.fromCharCode(b) : upper[b] ?? "?";
    const pages = text.replace(/\r\n/g, "\n").split("\f");
    if (pages.length > 1 && pages[pages.length - 1].trim() === "") pages.pop();
    return pages;
}

// Prints from the final menu; returns the page's print view text.
export async function printSheet(s, t, program) {
    await menuEntry(s, 2);
    // The sheet is printed without a wait, so the menu is the next screen
    // shown; the print dialog opens once the program waits there.
    await s.page.waitForFunction(() => window.printDialogs > 0, null, { timeout: 15000 });
    await s.waitFor("WHAT NOW?");
    const dialogs = await s.hook(() => window.printDialogs);
    t.equal("printing opens the print dialog once and comes back to the final menu", dialogs, 1);
    const shown = await s.hook(() => window.chargen.printedText());
    t.ok("the print view holds one page ending the sheet", shown.length === 1 && shown[0].includes("Genotype: "), JSON.stringify(shown));

    await s.page.emulateMedia({ media: "print" });
    const printed = await s.hook(() => ({
        view: getComputedStyle(document.getElementById("print-view")).display,
        screen: getComputedStyle(document.querySelector("main")).display,
    }));
    await s.page.emulateMedia({ media: "screen" });
    t.equal("on paper only the sheet shows", printed, { view: "block", screen: "none" });
    return shown;
}

export function comparePrintWithNative(s, t, program, clock, input, shown) {
    const bytes = s.nativePrint(program, clock, input);
    t.ok("the native build printed a sheet ending in a form feed", bytes.includes(12), `${bytes.length} bytes`);
    t.equal("the print view shows the native build's printed sheet", shown, pagesOf(bytes));
}

export async function leave(s, t) {
    await menuEntry(s, 3);
    await s.waitFor("Are you sure you are done with this current character (Y/N)", 20);
    await s.press("n");
    await s.page.waitForFunction(() => !window.chargen.screenText()[19].includes("Are you sure"));
    await s.waitFor("WHAT NOW?");
    await menuEntry(s, 3);
    await s.waitFor("Are you sure you are done with this current character (Y/N)", 20);
    // The page goes with its hook: take the input now; the Y that ends the
    // run comes as one more wait with one key.
    const input = (await s.inputLog()) + "wait k121\n";
    await s.press("y");
    await s.page.waitForURL(/\/index\.html$/, { timeout: 15000 });
    const links = await s.page.$$eval("ul.programs a", (as) => as.map((a) => a.getAttribute("href")));
    t.equal("leaving shows the start page with the three generators", links, ["humangen.html", "altergen.html", "beastgen.html"]);
    return input;
}

// The text of the item under the pick list's bar.
export async function barText(s) {
    return s.hook(() => {
        const lines = window.chargen.screenText();
        for (let r = 1; r <= lines.length; r++) {
            const c = lines[r - 1].indexOf("║") + 1;
            if (c > 0 && window.chargen.cellAt(r, c + 2).attr === 97) return lines[r - 1].slice(c, c + 40).split(/[║↑↓↕]/)[0].trim();
        }
        return null;
    });
}

// The rows of a pick list's items: from the row under the title's separator
// to the row above the bottom frame, between the side frames.
export async function checkWindowColours(s, t, title) {
    const top = await rowOf(s, title);
    const lines = await s.screen();
    const col = lines[top - 1].indexOf("║") + 1;
    const first = top + 2;
    const inside = await s.cell(first + 1, col + 3);
    const bar = await s.cell(first, col + 3);
    t.equal(`${title}: items in the window colour, the bar in the bar colour`, [inside.attr, bar.attr], [WINDOW, BAR]);
    t.equal(`${title}: the page shows yellow on blue and blue on brown`,
        [await s.shownColours(first + 1, col + 3), await s.shownColours(first, col + 3)],
        [{ fg: RGB.yellow, bg: RGB.blue }, { fg: RGB.blue, bg: RGB.brown }]);
    return { first, col };
}

// A whole HUMANGEN character with the keys, from its first screen to the
// final menu: the attributes kept, the first class and alliance.
export async function humanWithKeys(s, t, name) {
    await s.waitFor("Keep These Statistics (Y/N)", 14);
    await s.press("y");
    await s.waitFor("CHOOSE A CLASS");
    await s.press("Enter");
    await assignSkills(s, t);
    await s.waitFor("CHOOSE A CRYPTIC ALLIANCE");
    await s.press("Enter");
    await enterName(s, t, [...name], name);
}

// The start page's list once drawn: name, genotype and class of each row.
export async function listed(s) {
    await s.page.waitForSelector('#history[aria-busy="false"]');
    return s.page.$$eval("#history-list tbody tr", (trs) => trs.map((tr) => [...tr.cells].slice(0, 3).map((c) => c.textContent)));
}

// The program page's word on keeping its character, once it has one.
export async function keptStatus(s) {
    await s.page.waitForFunction(() => /^(Kept|Not kept)/.test(document.getElementById("keep-status").textContent));
    return s.hook(() => document.getElementById("keep-status").textContent);
}
