// The program page's first screen comes from the first part of the program;
// the rest of the program and of the page's script follow it, and no input
// reaches the program, or is lost, before they are there.
import { mkdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { split } from "../../web/first_wait_profile.mjs";
import { scenario } from "./harness.mjs";

const REST = ["chargen.deferred.wasm", "page_rest.bundle.mjs"];

// Holds the rest's requests until release() is called; resolves `asked`
// once every one of them has been asked for.
async function holdRest(page) {
    let release;
    const released = new Promise((r) => (release = r));
    const asked = [];
    let allAsked;
    const everyOne = new Promise((r) => (allAsked = r));
    for (const file of REST) {
        await page.route(`**/${file}`, async (route) => {
            asked.push(file);
            if (asked.length === REST.length) allAsked();
            await released;
            await route.continue();
        });
    }
    return { release, asked, everyOne };
}

scenario("the first screen before the rest of the program, keys meanwhile kept", async (s, t) => {
    const held = await holdRest(s.page);
    const requested = [];
    s.page.on("request", (r) => requested.push(new URL(r.url()).pathname.slice(1)));
    await s.goto("humangen.html?clock=1000");
    t.ok("the first screen is drawn from the first part alone", await s.shows("Keep These Statistics (Y/N)", 14));
    const framesAt = await s.hook(() => window.chargen.frames);
    await held.everyOne;
    t.equal("the rest is asked for once the first screen is drawn", [...held.asked].sort(), [...REST].sort());
    t.equal("the program does not take input yet", await s.hook(() => window.chargen.restArrived), false);
    // The answers come with the rest: no buttons yet.
    t.equal("the answers are not shown before the rest", await s.page.$$eval("#answer-panel .answers button", (b) => b.length), 0);
    await s.page.locator("#screen").click();
    await s.press("y");
    await s.page.waitForTimeout(300);
    t.ok("a key pressed meanwhile waits", (await s.screen()).join("\n").includes("Keep These Statistics (Y/N)"));
    t.equal("and the program has drawn nothing since", await s.hook(() => window.chargen.frames), framesAt);
    held.release();
    await s.page.waitForFunction(() => window.chargen.restArrived);
    t.ok("the key reached the program once the rest was there: the class list", await s.shows("CHOOSE A CLASS"));
    t.equal("as the program's one input", await s.inputLog(), "wait k121\n");
    t.ok("the screen font's first face only before the first screen",
        requested.indexOf("cp437-rest.woff2") === -1 || requested.indexOf("cp437-rest.woff2") > requested.indexOf(REST[0]), requested.join(" "));
});

scenario("the rest of the program missing: a message, not a stopped screen", async (s, t) => {
    await s.page.route("**/chargen.deferred.wasm", (route) => route.fulfill({ status: 404, body: "not found" }));
    await s.goto("humangen.html?clock=1000");
    await s.page.waitForSelector("#failure:not([hidden])");
    const text = await s.hook(() => document.getElementById("failure").textContent);
    t.ok("the page says what is missing", /The rest of the program could not be loaded \(chargen\.deferred\.wasm: 404/.test(text), text);
    t.ok("with the way to the start page", await s.hook(() => !!document.querySelector('#failure a[href="index.html"]')));
    // The browser's own line for the refused file is expected here.
    s.errors = s.errors.filter((e) => !/Failed to load resource.*404/.test(e));
});

scenario("a function of the rest before the first wait: the program starts again with the rest", async (s, t, args) => {
    // The program cut where only BEASTGEN's way to its first wait was
    // counted: HUMANGEN's attribute screen is in the rest.
    const build = dirname(args.dist);
    const wasmSplit = readFileSync(join(build, "CMakeCache.txt"), "utf8").match(/^CHARGEN_WASM_SPLIT:FILEPATH=(.*)$/m)[1];
    const cut = join(args.out, "cut-for-beastgen");
    mkdirSync(cut, { recursive: true });
    split(wasmSplit, join(build, "web/whole/chargen.wasm.orig"), join(build, "web/first_wait/BEASTGEN-0.prof"),
          join(cut, "chargen.wasm"), join(cut, "chargen.deferred.wasm"));
    for (const file of ["chargen.wasm", "chargen.deferred.wasm"]) {
        await s.page.route(`**/${file}`, (route) => route.fulfill({ body: readFileSync(join(cut, file)), contentType: "application/wasm" }));
    }
    const warnings = [];
    s.page.on("console", (m) => m.type() === "warning" && warnings.push(m.text()));
    await s.goto("humangen.html");
    t.ok("the first screen is there", await s.shows("Keep These Statistics (Y/N)", 14));
    t.ok("after a function of the rest was called", warnings.some((w) => w.startsWith("placeholder function called")), warnings.join("\n"));
    const clock = await s.hook(() => window.chargen.fixedClock);
    t.ok("the program started again at the time of day it first read", clock !== null, String(clock));
    const shown = (await s.screen()).slice(1, 13).join("\n");
    await s.press("y");
    t.ok("and takes input", await s.shows("CHOOSE A CLASS"));
    await s.page.unrouteAll();
    await s.goto(`humangen.html?clock=${clock}`);
    await s.waitFor("Keep These Statistics (Y/N)", 14);
    t.equal("its dice are that time's", (await s.screen()).slice(1, 13).join("\n"), shown);
});
