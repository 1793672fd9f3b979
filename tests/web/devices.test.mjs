// The pages on a phone (Chromium's phone emulation: 390 x 844, touch), the
// frame lines at three sizes, offline use, and screen readers and the
// keyboard alone: the text mirror, axe-core, a whole character from the
// start page without a mouse.
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { scenario } from "./harness.mjs";
import { barText, humanWithKeys, rowOf } from "./steps.mjs";

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function tapCell(s, row, col) {
    const p = await s.point(row, col);
    await s.page.touchscreen.tap(p.x, p.y);
}

async function swipe(s, col, fromRow, toRow) {
    s.cdp ??= await s.page.context().newCDPSession(s.page);
    const at = async (row) => {
        const p = await s.point(row, col);
        return [{ x: p.x, y: p.y }];
    };
    await s.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: await at(fromRow) });
    const step = Math.sign(toRow - fromRow);
    for (let r = fromRow + step; r !== toRow + step; r += step) await s.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: await at(r) });
    await s.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Resizes the page and waits until the page has handled the resize: the
// window's size changes before the resize event fires (and the page fits
// the screen to it), so the new size alone does not say the fit is done.
async function resize(s, viewport) {
    await s.page.evaluate((width) => {
        window.resized = new Promise((done) => {
            const seen = () => {
                if (document.documentElement.clientWidth !== width) return;
                window.removeEventListener("resize", seen);
                requestAnimationFrame(() => done());
            };
            window.addEventListener("resize", seen);
        });
    }, viewport.width);
    await s.page.setViewportSize(viewport);
    await s.page.evaluate(() => window.resized);
}

const pad = (s, label) => s.page.locator(`#pad button:text-is("${label}")`).tap();

// The text of entry n (1-based) of the pick list under `title`.
async function entry(s, title, n) {
    const top = await rowOf(s, title);
    const line = (await s.screen())[top + 2 + n - 2];
    return { row: top + 1 + n, text: line.slice(line.indexOf("║") + 1).split(/[║↑↓↕]/)[0].trim(), col: line.indexOf("║") + 4 };
}

scenario("a whole character by taps on a phone", async (s, t) => {
    await s.usePage(PHONE);
    await s.goto("humangen.html?clock=1000");
    await s.waitFor("Keep These Statistics (Y/N)", 14);
    const fit = () => s.hook(() => ({ right: document.getElementById("screen").getBoundingClientRect().right,
        scroll: document.documentElement.scrollWidth, pad: getComputedStyle(document.getElementById("answer-panel")).display !== "none" }));
    const upright = await fit();
    t.ok("the screen fits the phone's width, the answers show", upright.right <= 390 && upright.scroll <= 390 && upright.pad, JSON.stringify(upright));
    await resize(s, { width: 844, height: 390 });
    // The page lays itself out again on the resize event that follows.
    await s.page.waitForFunction(() => window.innerWidth === 844 && document.body.classList.contains("sideways"));
    const turned = await fit();
    t.ok("turned sideways, the screen fits the width again", turned.right <= 844 && turned.scroll <= 844 && turned.right > upright.right, JSON.stringify(turned));
    await resize(s, PHONE.viewport);
    await s.page.waitForFunction(() => window.innerWidth === 390 && !document.body.classList.contains("sideways"));
    await s.page.locator("#pad-toggle").tap();
    await pad(s, "Y");
    await s.waitFor("CHOOSE A CLASS");
    // A Pure Strain Human has three classes: the last one, two rows below
    // the bar. A tap moves the bar to it, a tap on the bar takes it.
    const third = await entry(s, "CHOOSE A CLASS", 3);
    await tapCell(s, third.row, third.col);
    await s.page.waitForFunction((r) => window.chargen.cellAt(r.row, r.col).attr === 97, third);
    await tapCell(s, third.row, third.col);
    await s.waitFor("points to distribute");

    const head = /You have (\d) skills, and you have (\d+) points/.exec(await s.row(1));
    const [skills, points] = [Number(head[1]), Number(head[2])];
    for (let i = 0; i < skills; i++) await pad(s, String(Math.floor(points / skills) + (i < points % skills ? 1 : 0)));
    await s.waitFor("Would you like to keep this assignment? (Y/N)");
    await pad(s, "Y");

    // The bar starts on the alliance the dice suggest: the swipe goes two
    // rows from it, down where that does not end on the fourth entry.
    await s.waitFor("CHOOSE A CRYPTIC ALLIANCE");
    const alliances = [];
    for (let n = 1; n <= 11; n++) alliances.push(await entry(s, "CHOOSE A CRYPTIC ALLIANCE", n));
    const bar = await barText(s);
    const from = alliances.findIndex((e) => e.text === bar);
    const to = from + 2 < alliances.length && from + 2 !== 3 ? from + 2 : from - 2;
    const [swiped, fourth] = [alliances[to], alliances[3]];
    await swipe(s, alliances[from].col, alliances[from].row, swiped.row);
    await s.page.waitForFunction((r) => window.chargen.cellAt(r.row, r.col).attr === 97, swiped);
    t.equal("a swipe two rows moves the bar two entries", await barText(s), swiped.text);
    await tapCell(s, fourth.row, fourth.col);
    await s.page.waitForFunction((r) => window.chargen.cellAt(r.row, r.col).attr === 97, fourth);
    await tapCell(s, fourth.row, fourth.col);

    await s.waitFor("Enter a name for your character");
    await s.page.locator("#pad-text").fill("Tap");
    await pad(s, "Enter");
    t.ok("the text field types the name", await s.shows("Then you shall be called Tap"));
    await pad(s, "Enter");
    await s.waitFor("WHAT NOW?");
    const record = JSON.parse(await s.hook(() => window.chargen.files.json));
    t.equal("two taps on the third class pick it, two on the fourth alliance pick that one",
        [record.class, record.cryptic_alliance], [third.text, fourth.text]);
});

scenario("frame lines joined at three sizes", async (s, t) => {
    for (const size of [PHONE, { viewport: { width: 800, height: 600 } }, { viewport: { width: 1280, height: 720 } }]) {
        await s.usePage(size);
        await s.goto("humangen.html?clock=1000");
        await s.press("y");
        await s.waitFor("CHOOSE A CLASS");
        const top = await rowOf(s, "CHOOSE A CLASS");
        const col = (await s.screen())[top + 2].indexOf("║") + 1;
        const a = await s.point(top + 2, col);
        const b = await s.point(top + 6, col);
        const cell = await s.hook(() => { const r = document.getElementById("screen").getBoundingClientRect(); return { w: r.width / 80, h: r.height / 25 }; });
        const png = await s.page.screenshot({ clip: { x: a.x - cell.w / 2, y: a.y, width: cell.w, height: b.y - cell.h / 4 - a.y } });
        // Each pixel column of the double line: bright from the first row's
        // middle to a quarter into the fifth row (the bottom corner, whose
        // inner line ends at its upper cross line, above the middle), across
        // four row boundaries.
        const gaps = await s.page.evaluate(async (b64) => {
            const img = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
            const c = new OffscreenCanvas(img.width, img.height);
            const g = c.getContext("2d");
            g.drawImage(img, 0, 0);
            const d = g.getImageData(0, 0, img.width, img.height).data;
            const bright = (x, y) => d[(y * img.width + x) * 4] + d[(y * img.width + x) * 4 + 1] > 200;
            const lines = [];
            for (let x = 0; x < img.width; x++) if (d[x * 4] + d[x * 4 + 1] > 400) lines.push(x);
            let gaps = 0;
            for (const x of lines) for (let y = 0; y < img.height; y++) if (!bright(x, y)) gaps++;
            return { lines: lines.length, gaps };
        }, png.toString("base64"));
        t.ok(`at ${size.viewport.width} x ${size.viewport.height} the frame's double line runs unbroken over the rows`,
            gaps.lines >= 2 && gaps.gaps === 0, JSON.stringify(gaps));
    }
});

scenario("screen readers and the keyboard alone", async (s, t, args) => {
    await s.usePage({ viewport: { width: 1280, height: 720 }, acceptDownloads: true });
    await s.page.goto(s.base + "index.html");
    // From the start page with Tab and Enter only.
    let tabs = 0;
    while (tabs++ < 10 && (await s.hook(() => document.activeElement.getAttribute("href"))) !== "humangen.html") await s.press("Tab");
    await s.press("Enter");
    await s.page.waitForFunction(() => window.chargen && window.chargen.frames > 0);
    t.equal("the program's page gives the screen the keys at once", await s.hook(() => document.activeElement.id), "screen");
    await s.page.waitForFunction(() => /Keep These Statistics/.test(document.getElementById("spoken").textContent));
    t.ok("the mirror says the first screen", true);
    await s.press("y");
    await s.waitFor("CHOOSE A CLASS");
    await s.press("ArrowDown");
    const bar = await barText(s);
    await s.page.waitForFunction((b) => document.getElementById("spoken").textContent.includes(`Selected: ${b}`), bar);
    t.ok("moving the bar says the entry highlighted", true);
    await s.press("ArrowUp");
    await s.page.goto(s.base + "index.html");
    while (tabs++ < 20 && (await s.hook(() => document.activeElement.getAttribute("href"))) !== "humangen.html") await s.press("Tab");
    await s.press("Enter");
    await s.page.waitForFunction(() => window.chargen && window.chargen.frames > 0);
    await humanWithKeys(s, t, "Kay");
    let steps = 0;
    while (steps++ < 20 && (await s.hook(() => document.activeElement.dataset?.file)) !== "json") await s.press("Tab");
    const [outline, file] = await s.hook(() => [getComputedStyle(document.activeElement).outlineStyle, document.activeElement.dataset?.file]);
    t.ok("Tab reaches the downloads, and the focus shows", file === "json" && outline !== "none", `${file} ${outline}`);
    const [saved] = await Promise.all([s.page.waitForEvent("download"), s.press("Enter")]);
    t.ok("Enter downloads the record", /^Kay-.*\.json$/.test(saved.suggestedFilename()));

    const axe = createRequire(resolve(args.driver) + "/").resolve("axe-core/axe.min.js");
    for (const page of ["index.html", "humangen.html?clock=1000&test", "altergen.html?clock=1000&test", "beastgen.html?clock=1000&test"]) {
        if (page !== "index.html") {
            await s.page.goto(s.base + page);
            await s.page.locator("#pad-toggle").click();
        } else await s.page.goto(s.base + page);
        await s.page.addScriptTag({ path: axe });
        // The PC's own palette on its screen is the program's, not the
        // page's: its text reaches assistive technology through the mirror.
        const found = await s.page.evaluate(async () =>
            (await window.axe.run({ exclude: [["#screen"]] }, { resultTypes: ["violations"] })).violations
                .filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`));
        t.equal(`axe-core finds nothing serious on ${page.split("?")[0]}`, found, []);
    }
});
