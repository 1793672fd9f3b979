// Draws sheet layouts (the JSON that forms/sheet_layout.h makes, the same the
// terminal's chargen-pdf reads) as one PDF with pdfkit: the texts as real
// text in DejaVu Sans, embedded as subsets, the play boxes as form fields
// whose font holds every letter of the code page. Nothing here decides what
// goes where: the layout does. Used by the page and by the tests under node.

// The metadata's date, "2026-12-24T21:05:00Z"; the epoch when there is none,
// so that the same layout always gives the same bytes (pdfkit makes the
// file's identifier from the metadata).
function madeDate(iso) {
    const date = new Date(iso);
    return Number.isNaN(date.getTime()) ? new Date(0) : date;
}

function drawPage(doc, page) {
    doc.strokeColor("black").fillColor("black");
    for (const b of page.boxes) doc.lineWidth(b.line_width).rect(b.x, b.y, b.width, b.height).stroke();
    for (const l of page.lines) doc.lineWidth(l.line_width).moveTo(l.x1, l.y1).lineTo(l.x2, l.y2).stroke();
    for (const t of page.texts) {
        doc.font(t.face).fontSize(t.size);
        let x = t.x;
        if (t.align !== "left") {
            const width = doc.widthOfString(t.text);
            x -= t.align === "right" ? width : width / 2;
        }
        doc.text(t.text, x, t.y, { baseline: "alphabetic", lineBreak: false });
    }
}

function addFields(doc, page, number) {
    doc.font("regular");
    for (const f of page.fields) {
        // Each sheet's boxes are its own, named as chargen-pdf names them.
        const name = number > 1 ? `${f.name}-${number}` : f.name;
        doc.formText(name, f.x, f.y, f.width, f.height, { multiline: f.multiline, fontSize: f.font_size });
    }
}

// `PDFDocument` is pdfkit's class; `fonts` holds the regular and bold
// DejaVu Sans as ArrayBuffers. Resolves to the PDF's bytes.
export function drawSheets(PDFDocument, fonts, layouts) {
    const first = layouts[0];
    const made = madeDate(first.made);
    const single = layouts.length === 1;
    const doc = new PDFDocument({
        autoFirstPage: false,
        margin: 0,
        pdfVersion: "1.7",
        compress: true,
        info: {
            Title: single ? first.title : `${first.author} characters`,
            Author: first.author,
            Subject: single ? first.subject : `${layouts.length} character sheets`,
            Keywords: single ? first.keywords : "",
            Creator: first.author,
            Producer: "chargen web pages (pdfkit)",
            CreationDate: made,
            ModDate: made,
        },
    });
    doc.registerFont("regular", fonts.regular);
    doc.registerFont("bold", fonts.bold);
    doc.font("regular");
    // The fields' font holds every letter a player may type.
    doc._font.encode(first.field_characters);
    doc.initForm({ embedFonts: true });
    const chunks = [];
    doc.on("data", (chunk) => chunks.push(chunk));
    const done = new Promise((resolve, reject) => {
        doc.on("end", () => {
            const size = chunks.reduce((n, c) => n + c.length, 0);
            const bytes = new Uint8Array(size);
            let at = 0;
            for (const c of chunks) {
                bytes.set(c, at);
                at += c.length;
            }
            resolve(bytes);
        });
        doc.on("error", reject);
    });
    layouts.forEach((layout, i) => {
        for (const page of layout.pages) {
            doc.addPage({ size: [layout.width, layout.height], margin: 0 });
            drawPage(doc, page);
            addFields(doc, page, i + 1);
        }
    });
    doc.end();
    return done;
}
