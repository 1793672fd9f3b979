// ALTERGEN in the page, by keyboard only: the browser's own keys stay with
// the program, the mutation lists, a class and an alliance by the arrows, a
// name with a letter of the code page's upper half, then print and leave.
import { scenario } from "./harness.mjs";
import { assignSkills, barText, comparePrintWithNative, enterName, leave, printSheet, viewSheet } from "./steps.mjs";

const CLOCK = 2000;

scenario("ALTERGEN in the page, by keyboard only", async (s, t) => {
    await s.goto(`altergen.html?clock=${CLOCK}`);
    await s.waitFor("Keep These Statistics (Y/N)");

    // F5 would reload the page, Tab move the focus, Backspace go back.
    await s.hook(() => (window.stillHere = true));
    const first = await s.screen();
    await s.press("F5", "Tab", "Backspace", "F12", "ArrowDown");
    await s.page.waitForTimeout(100);
    t.ok("the browser's keys stay with the program", await s.hook(() => window.stillHere === true &&
        document.activeElement === document.getElementById("screen")));
    const codes = (await s.hook(() => window.chargen.inputLog)).flatMap((b) => b.events.map((e) => e[1]));
    t.equal("they reach it as PC key codes", codes, [63 * 256, 9, 8, 134 * 256, 80 * 256]);
    t.equal("and a yes/no question ignores them", await s.screen(), first);

    await s.press("y");
    t.ok("the mutations are listed beside the attributes", await s.shows("Physical Mutations", 2) && await s.shows("Mental Mutations"));
    await s.waitFor("Press Any Key to Continue");
    await s.press(" ");
    await s.waitFor("CHOOSE A CLASS");
    await s.screenshot("altergen.png");
    await s.press("End", "Enter");   // Scout, the last class
    await assignSkills(s, t);

    await s.waitFor("CHOOSE A CRYPTIC ALLIANCE");
    await s.press("ArrowDown", "ArrowDown");
    const alliance = await barText(s);
    await s.press("Enter");
    await enterName(s, t, ["Z", "o", "ë"], "Zoë");
    await viewSheet(s, t, "Zoë");
    const shown = await printSheet(s, t, "ALTERGEN");
    t.ok("the printed sheet names the class and the alliance picked", /Class: Scout/.test(shown[0]) &&
        shown[0].includes(`Cryptic Alliance: ${alliance}`), shown[0]);
    t.ok("and lists the mutations", /Physical Mutations/.test(shown[0]) && /Mental Mutations/.test(shown[0]));
    const input = await leave(s, t);
    comparePrintWithNative(s, t, "ALTERGEN", CLOCK, input, shown);
});
