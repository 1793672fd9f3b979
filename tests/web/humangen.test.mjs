// HUMANGEN in the page: first screen and border, the class list's colours,
// signal sound and mouse, the cursor, then to the print and the start page.
import { scenario } from "./harness.mjs";
import { RGB, assignSkills, checkWindowColours, comparePrintWithNative, enterName, leave, printSheet, viewSheet } from "./steps.mjs";

const CLOCK = 1000;

scenario("HUMANGEN in the page", async (s, t) => {
    await s.goto(`humangen.html?clock=${CLOCK}`);
    t.ok("the first screen asks to keep the attributes", await s.shows("Keep These Statistics (Y/N)", 14));
    t.equal("the genotype line is yellow on black", (await s.cell(2, 1)).attr, 14);
    t.equal("the border shows in blue", await s.hook(() => getComputedStyle(document.getElementById("frame")).backgroundColor), RGB.blue);

    const before = await s.hook(() => window.chargen.frames);
    await s.press("n");
    await s.page.waitForFunction((f) => window.chargen.frames > f, before);
    await s.press("y");
    await s.waitFor("CHOOSE A CLASS");
    const { first, col } = await checkWindowColours(s, t, "CHOOSE A CLASS");
    await s.screenshot("humangen.png");

    await s.press("PageUp");
    const sounds = await s.hook(() => window.chargen.sounds);
    t.ok("PgUp on the first item gives one short 1200 Hz tone", sounds.length === 1 && sounds[0].kind === "tone" &&
        sounds[0].frequencyHz === 1200 && sounds[0].durationMs > 0 && sounds[0].durationMs <= 5, JSON.stringify(sounds));

    // The pointer over the first item, then one row down: the bar follows.
    await s.moveTo(first, col + 5);
    await s.moveTo(first + 1, col + 5);
    await s.page.waitForFunction(([r, c]) => window.chargen.cellAt(r, c).attr === 97, [first + 1, col + 3]);
    t.equal("moving the mouse one row down moves the bar", [(await s.cell(first, col + 3)).attr, (await s.cell(first + 1, col + 3)).attr], [30, 97]);
    await s.page.mouse.down();
    await s.page.mouse.up();
    t.ok("a left click picks the item under the bar", await s.shows("Avoid Aritfact Disaster"));

    const cursor = await s.hook(() => window.chargen.cursor());
    const box = await s.hook(() => {
        const c = document.getElementById("cursor").getBoundingClientRect();
        return { x: c.left + c.width / 2, y: c.top + c.height / 2, cls: document.getElementById("cursor").className };
    });
    const at = await s.point(cursor.row, cursor.col);
    t.ok("the block cursor stands on its cell", cursor.shape === "block" && box.cls.startsWith("block") &&
        Math.abs(box.x - at.x) < 1 && Math.abs(box.y - at.y) < 1, JSON.stringify({ cursor, box, at }));

    await assignSkills(s, t);
    await s.waitFor("CHOOSE A CRYPTIC ALLIANCE");
    await s.press("P");   // a first letter picks at once
    await enterName(s, t, ["A", "l", "i", "c", "x", "Backspace", "e"], "Alice");
    t.ok("the menu notice names the character", await s.shows("Returning to the Main Menu will erase Alice forever.", 1));

    await viewSheet(s, t, "Alice");
    const shown = await printSheet(s, t, "HUMANGEN");
    t.ok("the printed sheet carries the alliance picked by its letter", shown[0]?.includes("Cryptic Alliance: Peace Brigade"));
    const input = await leave(s, t);
    comparePrintWithNative(s, t, "HUMANGEN", CLOCK, input, shown);
});
