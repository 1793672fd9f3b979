// "Download PDF": the character's sheet as a fillable PDF, made in the page.
// Everything it needs (the layout program, pdfkit, the fonts) is fetched the
// first time a PDF is asked for, never with the page. The layout is the
// terminal programs' (forms/, compiled into chargen_forms.wasm); pdfkit draws
// it, as chargen-pdf does at a terminal.
import { download } from "./keep.mjs";
import { drawSheets } from "./pdf_sheet.mjs";

let parts = null;

async function font(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
}

function loadParts() {
    parts ??= Promise.all([
        import("./chargen_forms.js").then(({ default: createForms }) => createForms()),
        import("./pdfkit.standalone.mjs").then((module) => module.default),
        font("pdf-regular.ttf"),
        font("pdf-bold.ttf"),
    ]).catch((e) => {
        parts = null;   // tried again at the next click
        throw e;
    });
    return parts;
}

// Letter where the browser's language names a country that uses it, A4
// everywhere else.
const LETTER_COUNTRIES = new Set(["US", "CA", "MX", "PH", "CL", "CO", "VE", "GT", "PR", "CR", "SV", "DO", "PA", "NI"]);
function localPaper(languages = navigator.languages ?? [navigator.language]) {
    for (const tag of languages) {
        const region = (() => {
            try {
                return new Intl.Locale(tag).maximize().region;
            } catch {
                return undefined;
            }
        })();
        if (region) return LETTER_COUNTRIES.has(region) ? "letter" : "a4";
    }
    return "a4";
}

// The PDF of a record of `program` on `paper` ("a4" or "letter").
async function sheetPdf(program, recordJson, paper) {
    const [forms, PDFDocument, regular, bold] = await loadParts();
    const layout = JSON.parse(forms.ccall("sheet_layout_of", "string", ["string", "string", "string"], [program, recordJson, paper]));
    if (layout.error) throw new Error(layout.error);
    return drawSheets(PDFDocument, { regular, bold }, [layout]);
}

// ---- The page's part: the paper choice and the button ----
let offered = null;

// The finished character's record, and the paper its language suggests
// unless the user has chosen one.
export function offerPdf(program, files) {
    offered = { program, files };
    const paper = document.getElementById("pdf-paper");
    if (!paper.dataset.chosen) paper.value = localPaper();
    paper.addEventListener("change", () => (paper.dataset.chosen = "yes"), { once: true });
}

export function downloadPdf(status) {
    if (!offered) return;
    const { program, files } = offered;
    status.classList.remove("failure");
    status.textContent = "Making the PDF sheet\u2026";
    sheetPdf(program, files.json, document.getElementById("pdf-paper").value).then(
        (bytes) => {
            download(`${files.stem}.pdf`, bytes, "application/pdf");
            status.textContent = "The PDF sheet is downloaded.";
        },
        (e) => {
            status.textContent = `The PDF sheet could not be made: ${e.message ?? e}.`;
            status.classList.add("failure");
        },
    );
}

// A kept character's sheet (the start page's list), on the paper the
// browser's language suggests.
export async function downloadRecordPdf(program, recordJson, stem) {
    download(`${stem}.pdf`, await sheetPdf(program, recordJson, localPaper()), "application/pdf");
}
