// BEASTGEN in the page: the stock list scrolled by the mouse wheel, the
// human characteristics, a right click as Escape (and no context menu), then
// print and leave.
import { scenario } from "./harness.mjs";
import { assignSkills, barText, comparePrintWithNative, enterName, leave, printSheet, viewSheet } from "./steps.mjs";

const CLOCK = 3000;

scenario("BEASTGEN in the page", async (s, t) => {
    await s.goto(`beastgen.html?clock=${CLOCK}`);
    await s.waitFor("CHOOSE A BASIC STOCK");
    t.equal("the stock list starts on the first stock", await barText(s), "Alligator");

    const list = await s.point(12, 40);
    await s.page.mouse.move(list.x, list.y);
    await s.page.mouse.wheel(0, 100);
    await s.page.waitForFunction(() => window.chargen.inputLog.length > 0);
    t.equal("one notch of the wheel moves the bar one stock down", await barText(s), "Armadillo");
    await s.screenshot("beastgen.png");
    await s.press("Enter");
    t.ok("the stock picked names the animal", await s.shows("Mutated Armadillo", 2));

    await s.press("y");
    for (const question of ["Humanoid Speech", "Bipedal Stance", "Manipulate Tools/Objects", "Size Change"]) {
        await s.waitFor(`${question} (Y/N)`);
        await s.press(question === "Size Change" ? "n" : "y");
    }
    await s.waitFor("Physical Mutations", 2);
    await s.waitFor("CHOOSE A CLASS");
    // The list starts where the stock list ended: on its second entry.
    await s.press("ArrowDown");
    const klass = await barText(s);
    t.equal("the class list starts on the entry the stock list ended on, one down", klass, "Examiner");
    await s.press("Enter");
    await assignSkills(s, t);
    await s.waitFor("CHOOSE A CRYPTIC ALLIANCE");
    await s.press("Enter");
    await enterName(s, t, ["S", "n", "o", "u", "t"], "Snout");

    // The right button is Escape: the final menu then acts on the item
    // under the bar, the first one, and shows the sheet.
    await s.hook(() => window.addEventListener("contextmenu", (e) => (window.contextMenuShown = !e.defaultPrevented)));
    // The pointer leaves the screen and comes back over the bar: no motion.
    await s.page.mouse.move(1, 1);
    const menu = await s.point(12, 40);
    await s.page.mouse.click(menu.x, menu.y, { button: "right" });
    t.ok("a right click in a list works as Escape", await s.shows("Name: Snout"));
    t.equal("and opens no context menu", await s.hook(() => window.contextMenuShown), false);
    await s.leaveSheet();

    await viewSheet(s, t, "Snout");
    const shown = await printSheet(s, t, "BEASTGEN");
    t.ok("the printed sheet has the stock's abilities and the characteristics", /Natural Abilities/.test(shown[0]) &&
        /Human Characteristics/.test(shown[0]) && /Class: Examiner/.test(shown[0]) && !/Bipedal Speed/.test(shown[0]), shown[0]);
    const input = await leave(s, t);
    comparePrintWithNative(s, t, "BEASTGEN", CLOCK, input, shown);
});
