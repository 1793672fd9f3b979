// The web page's PDF and the terminal's of the same record: the same text,
// the same form fields, the same paper. The page's parts as built (the
// layout program chargen_forms, pdfkit, the cut fonts, pdf_sheet.mjs) run
// under node; the terminal's are the programs and chargen-pdf.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

const dist = process.env.CHARGEN_WEB_DIST;
const bin = process.env.CHARGEN_BIN_DIR;
const env = { PATH: "/usr/bin:/bin", HOME: tmpdir(), LC_ALL: "C.UTF-8" };
const work = mkdtempSync(join(tmpdir(), "chargen-pdf-compare-"));
const run = (program, args, input) => execFileSync(program, args, { env, input, maxBuffer: 1 << 26 });

const { default: createForms } = await import(pathToFileURL(join(dist, "chargen_forms.js")).href);
const { default: PDFDocument } = await import(pathToFileURL(join(dist, "pdfkit.standalone.mjs")).href);
const { drawSheets } = await import(pathToFileURL(join(dist, "pdf_sheet.mjs")).href);
// (Given its bytes: the module is built for browsers, which fetch them.)
const forms = await createForms({ wasmBinary: readFileSync(join(dist, "chargen_forms.wasm")) });
const fonts = { regular: readFileSync(join(dist, "pdf-regular.ttf")), bold: readFileSync(join(dist, "pdf-bold.ttf")) };

function fields(pdf) {
    const form = JSON.parse(run("qpdf", ["--json=2", "--json-key=acroform", pdf]).toString()).acroform;
    return form.fields
        .map((f) => ({ name: f.fullname, type: f.fieldtype, flags: f.fieldflags, page: f.pageposfrom1, value: f.value }))
        .sort((a, b) => a.name.localeCompare(b.name));
}

function words(pdf) {
    const html = run("pdftotext", ["-bbox", pdf, "-"]).toString();
    const found = [];
    const word = /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g;
    for (const m of html.matchAll(word)) found.push({ x0: +m[1], y0: +m[2], x1: +m[3], y1: +m[4], text: m[5] });
    return found;
}

function pageSizes(pdf) {
    return run("pdfinfo", ["-f", "1", "-l", "99", pdf])
        .toString()
        .split("\n")
        .filter((line) => /^Page +\d+ size/.test(line))
        .map((line) => line.replace(/^Page +\d+ size: */, ""));
}

const cases = [];
for (const [program, seed, paper] of [["HUMANGEN", 3, "a4"], ["ALTERGEN", 4, "letter"], ["BEASTGEN", 5, "a4"]]) {
    const record = JSON.parse(run(join(bin, program), ["--batch", "1", "--seed", String(seed), "--format", "jsonl"]));
    cases.push([program, record, paper]);
}
// As a version 1 record: the name alone changes, without the choices and the
// roll code that depend on it.
const { program_version, choices, roll_code, roll_log, ...named } =
    JSON.parse(run(join(bin, "BEASTGEN"), ["--batch", "1", "--seed", "6", "--format", "jsonl"]));
Object.assign(named, { version: 1, name: "Ñandú ΣΩ Åsa" });
cases.push(["BEASTGEN", named, "letter"]);

for (const [program, record, paper] of cases) {
    test(`${program} ${record.name} on ${paper}: the page's PDF is the terminal's`, async () => {
        const recordFile = join(work, "record.json");
        writeFileSync(recordFile, JSON.stringify(record));
        const terminal = join(work, "terminal.pdf");
        rmSync(terminal, { force: true });
        run(join(bin, program), ["--show", recordFile, "--pdf", terminal, "--paper", paper]);

        const layout = JSON.parse(forms.ccall("sheet_layout_of", "string", ["string", "string", "string"],
                                              [program, JSON.stringify(record), paper]));
        assert.equal(layout.error, undefined);
        const page = join(work, "page.pdf");
        writeFileSync(page, await drawSheets(PDFDocument, fonts, [layout]));
        // The same bytes again: the page's PDF too depends on the record alone.
        assert.deepEqual(await drawSheets(PDFDocument, fonts, [layout]), new Uint8Array(readFileSync(page)));

        // The same words in the same order, each where the terminal's is (to
        // half a point: the two libraries round positions their own ways).
        const a = words(page), b = words(terminal);
        assert.deepEqual(a.map((w) => w.text), b.map((w) => w.text));
        a.forEach((w, i) => {
            for (const k of ["x0", "y0", "x1", "y1"])
                assert.ok(Math.abs(w[k] - b[i][k]) <= 0.5, `${w.text}: ${k} ${w[k]} against ${b[i][k]}`);
        });
        assert.deepEqual(fields(page), fields(terminal));
        assert.deepEqual(pageSizes(page), pageSizes(terminal));
        for (const line of run("pdffonts", [page]).toString().split("\n").slice(2).filter(Boolean))
            assert.equal(line.split(/\s+/).at(-5), "yes", `not embedded: ${line}`);
    });
}

test.after(() => rmSync(work, { recursive: true, force: true }));
