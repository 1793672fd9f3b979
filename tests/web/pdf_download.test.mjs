// "Download PDF" in a real browser: nothing of the PDF's (the layout
// program, pdfkit, the fonts) is fetched before it is asked for; asked, the
// page gives a PDF of the finished character, named as the terminal names
// its files, on the paper the browser's language suggests or the one chosen.
import { readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { scenario } from "./harness.mjs";
import { humanWithKeys } from "./steps.mjs";

const PDF_PARTS = /(chargen_forms\.(js|wasm)|pdfkit\.standalone\.mjs|pdf-(regular|bold)\.ttf)$/;

async function downloadedPdf(s) {
    const [file] = await Promise.all([s.page.waitForEvent("download"), s.page.locator('#keep [data-file="pdf"]').click()]);
    const path = await file.path();
    return { name: file.suggestedFilename(), bytes: readFileSync(path), path };
}

function pdfInfo(path) {
    return execFileSync("pdfinfo", [path], { env: { PATH: "/usr/bin:/bin", LC_ALL: "C.UTF-8" } }).toString();
}

scenario("the PDF sheet downloaded from the page", async (s, t) => {
    await s.usePage({ viewport: { width: 1280, height: 720 }, acceptDownloads: true, locale: "en-US" });
    const fetched = [];
    s.page.on("request", (r) => fetched.push(r.url()));
    await s.goto("humangen.html?clock=1000");
    await humanWithKeys(s, t, "Åsa Öberg");
    await s.page.waitForSelector("#keep:not([hidden])");
    t.equal("nothing of the PDF's is fetched before it is asked for", fetched.filter((u) => PDF_PARTS.test(u)), []);
    await s.page.waitForFunction(() => document.getElementById("pdf-paper").value === "letter");
    const letter = await downloadedPdf(s);
    t.ok("the PDF is named as the terminal names the saved files", /^Asa-Oberg-\d{8}-\d{6}\.pdf$/.test(letter.name), letter.name);
    t.ok("it is a PDF", letter.bytes.subarray(0, 5).toString() === "%PDF-", letter.bytes.subarray(0, 8).toString());
    t.ok("an American English browser gets Letter", /Page size: +612 x 792/.test(pdfInfo(letter.path)), pdfInfo(letter.path));
    t.ok("the sheet holds the name", execFileSync("pdftotext", [letter.path, "-"]).toString().includes("Åsa Öberg"));
    t.equal("the PDF's parts are fetched once asked", fetched.filter((u) => PDF_PARTS.test(u)).length, 5);
    await s.page.selectOption("#pdf-paper", "a4");
    const a4 = await downloadedPdf(s);
    t.ok("A4 when A4 is chosen", /Page size: +595.28 x 841.89/.test(pdfInfo(a4.path)), pdfInfo(a4.path));
    t.equal("the parts are not fetched again", fetched.filter((u) => PDF_PARTS.test(u)).length, 5);
    t.ok("the page says the sheet is downloaded",
        /PDF sheet is downloaded/.test(await s.hook(() => document.getElementById("keep-status").textContent)));

    // The start page's list of kept characters gives the same sheet.
    await s.page.goto(s.base + "index.html");
    const [file] = await Promise.all([s.page.waitForEvent("download"),
                                      s.page.locator("#history-list tbody button:text('PDF')").click()]);
    const listed = await file.path();
    t.equal("the start page's PDF is the page's, on the browser's paper", readFileSync(listed), letter.bytes);
});
