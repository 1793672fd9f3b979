// The pages without a network: after the first visit the service worker
// serves every file, the program and the start page.
import { scenario } from "./harness.mjs";

scenario("offline after the first visit", async (s, t) => {
    await s.goto("humangen.html?clock=1000");
    await s.page.evaluate(() => navigator.serviceWorker.ready);
    await s.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    s.server.closeAllConnections();
    await new Promise((r) => s.server.close(r));
    const missing = [];
    s.page.on("requestfailed", (r) => missing.push(r.url()));
    await s.page.reload();
    await s.page.waitForFunction(() => window.chargen && window.chargen.frames > 0);
    t.ok("with the server stopped the page reloads and runs", await s.shows("Keep These Statistics (Y/N)", 14));
    await s.page.goto(s.base + "index.html");
    t.equal("and the start page opens", await s.page.$$eval("ul.programs a", (as) => as.length), 3);
    // Every program's page was kept, not only the one visited.
    await s.page.goto(s.base + "beastgen.html?clock=1000&test");
    await s.page.waitForFunction(() => window.chargen && window.chargen.frames > 0);
    t.ok("another generator's page opens and runs", (await s.screen()).join("").trim() !== "");
    t.equal("no file the pages load was missing from the kept ones", missing, []);
    s.server.listen(0);   // for the harness to close
});
