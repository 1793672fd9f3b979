// The pages by thumb and by first click: a whole character of each program
// made on a phone with the answers' buttons alone, upright and sideways, with
// every question answered in view and the downloads the terminal's --save
// files; names composed by a phone keyboard; taps that miss choose nothing;
// the click that gives the screen the keys does nothing else; a damaged
// link's message in view; the layout of desktop windows; high contrast.
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { scenario } from "./harness.mjs";
import { barText, humanWithKeys, rowOf } from "./steps.mjs";

const UPRIGHT = { width: 390, height: 844 };
const SIDEWAYS = { width: 844, height: 390 };
const phone = (viewport) => ({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true, acceptDownloads: true });
const NONE = 0;   // pc::Question::Kind::none

// Waits until the program waits for an answer with nothing on its way.
async function settle(s) {
    await s.page.waitForFunction((none) => {
        const c = window.chargen;
        return c.wake && !c.paced.length && !c.queue.length && c.answers.question.kind !== none;
    }, NONE, { polling: "raf" });
    return s.hook(() => {
        const q = window.chargen.answers.question;
        return { kind: document.getElementById("answer-panel").dataset.kind, prompt: q.prompt, entries: q.entries, current: q.current };
    });
}

// What of the screen and the answers' controls is out of the window, or
// smaller than a thumb (44 x 44 CSS px); the page's scroll.
function outOfReach(s) {
    return s.hook(() => {
        const out = [];
        const inView = (r) => r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight + 0.5 && r.right <= window.innerWidth + 0.5;
        const screen = document.getElementById("frame").getBoundingClientRect();
        if (!inView(screen)) out.push(`the screen ${JSON.stringify(screen)}`);
        const panel = document.getElementById("answer-panel");
        for (const c of panel.querySelectorAll("button, input")) {
            const r = c.getBoundingClientRect();
            const long = c.closest(".entries.long");
            if (long) {
                const box = long.getBoundingClientRect();
                if (r.bottom <= box.top || r.top >= box.bottom) continue;   // scrolled out of its own panel
            }
            if ((!long && !inView(r)) || r.width < 44 || r.height < 44) out.push(`${c.textContent || c.id} ${r.width}x${r.height} at ${r.left},${r.top}`);
        }
        return { out, scrolled: window.scrollY };
    });
}

async function tapAnswer(s, label) {
    await s.page.locator(`#answer-panel button:text-is("${label}")`).tap();
}

// Types text into the focused field as a phone keyboard does: the word
// composed letter by letter, then committed.
async function compose(s, word) {
    s.cdp ??= await s.page.context().newCDPSession(s.page);
    for (let i = 1; i <= word.length; i++) {
        await s.cdp.send("Input.imeSetComposition", { text: word.slice(0, i), selectionStart: i, selectionEnd: i });
    }
    await s.cdp.send("Input.insertText", { text: word });
}

// The keyboard's suggestion put in place of the whole field's text.
async function suggest(s, word) {
    await s.hook(() => document.getElementById("answer-text").select());
    await s.cdp.send("Input.insertText", { text: word });
}

const PROGRAMS = [
    { program: "HUMANGEN", clock: 1100, name: "Kira", type: async (s) => {
        await compose(s, "Kara");
        await suggest(s, "Kira");
    } },
    { program: "ALTERGEN", clock: 2100, name: "Zoë", type: async (s) => {
        await compose(s, "Zoe");
        await s.page.keyboard.press("Backspace");
        await compose(s, "ë");
    } },
    { program: "BEASTGEN", clock: 3100, name: "Snout", type: async (s) => {
        await compose(s, "Snoot");
        await s.page.keyboard.press("Backspace");
        await s.page.keyboard.press("Backspace");
        await compose(s, "ut");
    } },
];

// One character with the answers' buttons alone, from the first screen to
// the final menu. Returns the questions met and what was out of reach.
async function thumbWalk(s, t, { program, clock, name, type }, viewport) {
    await s.usePage(phone(viewport));
    await s.goto(`${program.toLowerCase()}.html?clock=${clock}`);
    const met = new Set();
    const problems = [];
    let digits = [];
    const tries = new Map();
    for (let step = 0; step < 80; step++) {
        const q = await settle(s);
        const reach = await outOfReach(s);
        if (reach.out.length || reach.scrolled) problems.push(`${q.kind} "${q.prompt}": ${reach.out.join("; ")} scrolled ${reach.scrolled}`);
        met.add(q.kind);
        if (process.env.THUMB_TRACE) console.log(step, q.kind, q.prompt, q.current, (await s.screen()).join("\n"));
        if (q.kind === "list" && q.prompt === "WHAT NOW?") return { met, problems };
        if (q.kind === "yesNo") await tapAnswer(s, /Size Change/.test(q.prompt) ? "No" : "Yes");
        else if (q.kind === "anyKey") await tapAnswer(s, "Continue");
        else if (q.kind === "digit") {
            if (!digits.length) {
                const [skills, points] = /You have (\d) skills, and you have (\d+) points/.exec(await s.row(1)).slice(1).map(Number);
                for (let i = 0; i < skills; i++) digits.push(Math.floor(points / skills) + (i < points % skills ? 1 : 0));
            }
            await tapAnswer(s, String(digits.shift()));
        } else if (q.kind === "line") {
            // The field has the focus and the visible part of the page
            // changes under it, as when a phone's keyboard opens: the
            // prompt's row and the field come into view.
            await s.hook(() => {
                document.getElementById("answer-text").focus({ preventScroll: true });
                window.scrollTo(0, document.documentElement.scrollHeight);
                window.visualViewport.dispatchEvent(new Event("resize"));
            });
            const seen = await s.hook(() => {
                const c = window.chargen;
                const prompt = c.pointOfCell(c.cursor().row - 1, 1).y;
                const field = document.getElementById("answer-text").getBoundingClientRect();
                const view = window.visualViewport;
                return prompt >= view.offsetTop && field.bottom <= view.offsetTop + view.height;
            });
            if (!seen) problems.push("the name's prompt and field out of view once the field has the focus");
            await s.hook(() => window.scrollTo(0, 0));
            await s.page.locator("#answer-text").tap();
            await type(s);
            await tapAnswer(s, "Done");
        } else if (q.kind === "list" && q.entries.length > 12) {
            // The long list by its keys: two down, then Choose.
            await tapAnswer(s, "↓");
            await settle(s);
            await tapAnswer(s, "↓");
            await settle(s);
            await tapAnswer(s, "Choose");
        } else if (q.kind === "list") {
            // The second entry, or the next one where the program refused
            // it (a class the attributes do not allow).
            tries.set(q.prompt, (tries.get(q.prompt) ?? 0) + 1);
            await tapAnswer(s, q.entries[tries.get(q.prompt) % q.entries.length]);
        }
        else throw new Error(`no answer for ${JSON.stringify(q)}`);
    }
    throw new Error("the walk did not reach the final menu");
}

for (const walk of PROGRAMS) {
    scenario(`${walk.program} by thumb on a phone, upright and sideways`, async (s, t) => {
        for (const viewport of [UPRIGHT, SIDEWAYS]) {
            const where = `${viewport.width} x ${viewport.height}`;
            const { met, problems } = await thumbWalk(s, t, walk, viewport);
            t.equal(`${where}: every question answered with the buttons, in view, without scrolling`, problems, []);
            t.ok(`${where}: the walk met lists, Y/N, digits and the name`, ["list", "yesNo", "digit", "line"].every((k) => met.has(k)), [...met].join(" "));
            t.ok(`${where}: the composed name comes out right`, await s.shows(`Returning to the Main Menu will erase ${walk.name} forever.`, 1));
            await s.page.waitForSelector("#keep:not([hidden])");
            const files = {};
            for (const ext of ["json", "md", "txt"]) files[ext] = await s.downloaded(`#keep [data-file="${ext}"]`);
            const record = JSON.parse(files.json.text);
            const native = s.nativeFiles(walk.program, walk.clock, await s.inputLog(), record.made);
            t.equal(`${where}: the downloads are the terminal's --save files, byte for byte`,
                [files.json.text, files.md.text, files.txt.text], [native.json.text, native.md.text, native.txt.text]);
        }
    });
}

scenario("taps that miss choose nothing; at Press Any Key a tap goes on", async (s, t, args) => {
    const { KIND } = await import(pathToFileURL(join(args.dist, "pc.mjs")).href);
    await s.usePage(phone(UPRIGHT));
    await s.goto("altergen.html?clock=2000");
    await settle(s);
    await tapAnswer(s, "Yes");
    await s.waitFor("Press Any Key to Continue");
    const q = await settle(s);
    t.equal("the program asks for any key", q.kind, "anyKey");
    const p = await s.point(12, 40);
    await s.page.touchscreen.tap(p.x, p.y);
    t.ok("a tap on the screen is the key", await s.shows("CHOOSE A CLASS"));
    const list = await settle(s);
    const top = await rowOf(s, "CHOOSE A CLASS");
    const first = top + 2;
    const col = (await s.screen())[first - 1].indexOf("║") + 4;
    const presses = () => s.page.evaluate((press) => window.chargen.inputLog.flatMap((b) => b.events).filter((e) => e[0] === press).length, KIND.press);
    const before = await presses();
    // Five pixels below the first entry's row: the second entry's row.
    const firstPoint = await s.point(first, col);
    const rowHeight = (await s.point(first + 1, col)).y - firstPoint.y;
    await s.page.touchscreen.tap(firstPoint.x, firstPoint.y + rowHeight / 2 + 5);
    await s.page.waitForFunction((r) => window.chargen.cellAt(r, 30).attr === 97 || window.chargen.cellAt(r, 40).attr === 97, first + 1);
    await settle(s);
    t.ok("a near-miss tap moves the bar and chooses nothing", (await s.shows("CHOOSE A CLASS")) && await presses() === before);
    // Beside the list and on its frame: nothing at all.
    for (const [r, c] of [[first + list.entries.length + 1, col], [2, 2], [first, col - 6]]) {
        const at = await s.point(r, c);
        await s.page.touchscreen.tap(at.x, at.y);
    }
    await settle(s);
    t.equal("taps beside the list do nothing", [await presses(), await s.hook(() => window.chargen.answers.question.current)], [before, 2]);
    const bar = await barText(s);
    const second = await s.point(first + 1, col);
    await s.page.touchscreen.tap(second.x, second.y);
    await s.waitFor("points to distribute");
    t.equal("a tap on the entry under the bar takes it", bar, list.entries[1]);
});

scenario("a desktop: the click that gives the screen the keys chooses nothing; the layout", async (s, t) => {
    await s.usePage({ viewport: { width: 1280, height: 800 } });
    await s.goto("beastgen.html?clock=3000");
    await s.waitFor("CHOOSE A BASIC STOCK");
    // Someone clicks the page elsewhere, then into an empty corner of the
    // screen to give it the keys.
    await s.page.locator("header h1").click();
    const corner = await s.point(24, 2);
    await s.page.mouse.click(corner.x, corner.y);
    await s.page.waitForFunction(() => document.activeElement.id === "screen");
    await s.press("ArrowDown");
    await s.page.waitForFunction(() => window.chargen.inputLog.length > 0);
    await settle(s);
    t.equal("the focus click chose nothing: the list is still there and Down moved its bar", await barText(s), "Armadillo");
    await s.page.mouse.click(corner.x, corner.y);
    t.ok("the next click is the left button, Enter", await s.shows("Mutated Armadillo", 2));

    // Where the screen, the key pad and the downloads stand.
    for (const viewport of [{ width: 1280, height: 800 }, { width: 1366, height: 768 }]) {
        await s.usePage({ viewport });
        await s.goto("humangen.html?clock=1000");
        await s.page.locator("#pad-toggle").click();
        await s.page.locator("#keep").evaluate((k) => (k.hidden = false));
        await s.page.waitForFunction(() => document.body.classList.contains("pad-shown"));
        const out = await s.hook(() => ["#frame", "#pad", "#keep"].filter((id) => {
            const r = document.querySelector(id).getBoundingClientRect();
            return !(r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth && r.width > 0);
        }));
        t.equal(`at ${viewport.width} x ${viewport.height} the screen, the keys and the downloads are in the window together`, out, []);
    }
});

scenario("a damaged link's message where the screen is", async (s, t) => {
    for (const viewport of [{ width: 1280, height: 800 }, UPRIGHT]) {
        await s.usePage({ viewport });
        await s.page.goto(s.base + "humangen.html?test#c=AAAAnotarecord");
        await s.page.waitForSelector("#failure:not([hidden])");
        const box = await s.hook(() => {
            const f = document.getElementById("failure");
            const r = f.getBoundingClientRect();
            return { top: r.top, bottom: r.bottom, text: f.textContent, start: !!f.querySelector('a[href="index.html"]'),
                     screen: document.querySelector(".layout").getBoundingClientRect().height };
        });
        t.ok(`at ${viewport.width} x ${viewport.height} the message is in view with the way to the start page`,
            box.top >= 0 && box.bottom <= viewport.height && box.start && box.screen === 0 && /does not hold a character/.test(box.text),
            JSON.stringify(box));
    }
});

scenario("high contrast: chosen, remembered, from the system's setting, and axe-clean", async (s, t, args) => {
    const axe = createRequire(resolve(args.driver) + "/").resolve("axe-core/axe.min.js");
    const serious = async (exclude) => {
        await s.page.addScriptTag({ path: axe });
        return s.page.evaluate(async (ex) =>
            (await window.axe.run(ex ? { exclude: [[ex]] } : document, { resultTypes: ["violations"] })).violations
                .filter((v) => v.impact === "serious" || v.impact === "critical")
                .map((v) => `${v.id}: ${v.nodes.slice(0, 4).map((n) => n.target).join(" ")}`), exclude);
    };
    await s.usePage({ viewport: { width: 1280, height: 800 } });
    await s.goto("beastgen.html?clock=3000");
    await s.waitFor("CHOOSE A BASIC STOCK");
    t.equal("the PC's colours by default", await s.hook(() => document.documentElement.classList.contains("contrast")), false);
    t.equal("in the PC's colours axe finds nothing serious outside the screen", await serious("#screen"), []);
    await s.page.locator("#contrast").click();
    await s.page.locator("#screen").focus();
    t.equal("the choice is pressed", await s.hook(() => document.getElementById("contrast").getAttribute("aria-pressed")), "true");
    for (const [what, step] of [["the stock list", null], ["a Y/N question", "Enter"], ["the class list", "y"]]) {
        if (step) await s.press(step);
        if (what === "the class list") {
            for (let i = 0; i < 4; i++) {
                await settle(s);
                await s.press(i === 3 ? "n" : "y");
            }
            await s.waitFor("CHOOSE A CLASS");
        }
        await settle(s);
        t.equal(`high contrast: axe finds nothing serious on ${what}, the screen included`, await serious(null), []);
    }
    const bar = await s.hook(() => {
        const span = [...document.querySelectorAll("#screen span")].find((e) => e.className.startsWith("f1 b6"));
        return span && getComputedStyle(span).color;
    });
    t.equal("the bar's text is white on brown", bar, "rgb(255, 255, 255)");
    await s.page.reload();
    await s.page.waitForFunction(() => window.chargen?.frames > 0);
    t.equal("the choice is remembered", await s.hook(() => document.documentElement.classList.contains("contrast")), true);

    await s.usePage({ ...phone(UPRIGHT), contrast: "more" });
    await s.goto("humangen.html?clock=1000");
    t.equal("a system set to more contrast gets it without choosing", await s.hook(() => document.documentElement.classList.contains("contrast")), true);
    await settle(s);
    t.equal("high contrast on a phone: axe finds nothing serious with the answers' buttons beside the screen", await serious(null), []);
    t.equal("and the program page has its level-one heading", await s.hook(() => document.querySelectorAll("h1").length), 1);
});

scenario("deleting a kept character can be undone; the start page's controls take a thumb", async (s, t) => {
    await s.usePage(phone(UPRIGHT));
    await s.goto("humangen.html?clock=1000");
    await humanWithKeys(s, t, "Ada");
    await s.page.waitForSelector("#keep:not([hidden])");
    await s.page.goto(s.base + "index.html");
    const rows = () => s.page.$$eval("#history-list tbody tr", (trs) => trs.map((tr) => tr.cells[0].textContent));
    await s.page.waitForSelector("#history-list tbody tr");
    const small = await s.hook(() => [...document.querySelectorAll("main a, main button")]
        .filter((c) => c.getClientRects().length > 0)   // shown at all
        .filter((c) => !c.closest("p, li") || c.closest("#history-list, .choices, .undo"))
        .map((c) => [c.textContent, c.getBoundingClientRect()]).filter(([, r]) => r.width < 44 || r.height < 44)
        .map(([name, r]) => `${name} ${r.width}x${r.height}`));
    t.equal("every control of the list is at least 44 x 44 on a touch screen", small, []);
    await s.page.locator("#history-list tbody button:text('Delete')").tap();
    await s.page.waitForSelector("#history-undo:not([hidden])");
    t.equal("deleted, the character leaves the list and Undo shows", [await rows(), await s.hook(() => document.getElementById("history-undo").textContent)],
        [[], "Ada deleted. Undo"]);
    await s.page.locator("#history-undo button:text('Undo')").tap();
    await s.page.waitForSelector("#history-list tbody tr");
    t.equal("Undo brings it back", await rows(), ["Ada"]);
    await s.page.reload();
    await s.page.waitForSelector("#history-list tbody tr");
    t.equal("and it stays kept", await rows(), ["Ada"]);
});
