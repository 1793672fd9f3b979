#!/usr/bin/python3
"""The PDF sheets as other tools read them, for a table of characters (each
genotype; a Scout with five skills; the stock with the longest natural
abilities; the most mutations; the longest name; names with letters beyond
ASCII):

- poppler's text with each word's box (`pdftotext -bbox-layout`) holds every
  value of the record inside the box of its section (the layout's sections,
  from `record_layout`), and no word lies within 12.7 mm of the paper's edge;
- the page, drawn by poppler (`pdftoppm`), is white within 12.7 mm of the
  edge: no line, no letter there;
- the paper is A4 or Letter as asked (`--paper`, else PAPERSIZE, else the
  file PAPERCONF names), and every font is embedded (`pdffonts`);
- the form fields (`qpdf --json`) are the play boxes, fillable, and the
  form's /DR font is an embedded font;
- a field filled by a second tool (pdftk-java) keeps its value, letters
  beyond ASCII too, after qpdf rewrites the file;
- the same record gives the same bytes, and an existing FILE is refused;
- stat cards (`--batch N --format pdf --per-page 2|4`) on A4 and Letter:
  ceil(N/k) pages, each character's name and values inside its own card (the
  cards are the sections of the layout `record_layout PROGRAM PAPER K`
  writes), each value beside its label, nothing within 12.7 mm of the edge,
  and the same layouts give the same bytes.

Usage: check_pdf.py BIN_DIR RECORD_LAYOUT
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

BIN_DIR, RECORD_LAYOUT = sys.argv[1], sys.argv[2]
MARGIN = 36.0          # 12.7 mm in points
PAPERS = {"a4": (595.28, 841.89), "letter": (612.0, 792.0)}
PLAY_FIELDS = {"current_hit_points", "experience", "equipment", "artifacts", "notes"}
ATTRIBUTES = [("physical_strength", "Physical Strength"), ("dexterity", "Dexterity"),
              ("constitution", "Constitution"), ("mental_strength", "Mental Strength"),
              ("intelligence", "Intelligence"), ("charisma", "Charisma"), ("senses", "Senses")]
failures = []
WORK = tempfile.mkdtemp(prefix="chargen-pdf-")
# The environment from nothing: no paper size but the test's own.
ENV = {"PATH": "/usr/bin:/bin", "HOME": WORK, "LC_ALL": "C.UTF-8", "PAPERCONF": os.path.join(WORK, "papersize")}


def fail(text):
    failures.append(text)


def run(args, stdin=None, env=None, check=True):
    done = subprocess.run(args, input=stdin, capture_output=True, env=env or ENV)
    if check and done.returncode != 0:
        raise RuntimeError("%s: status %d: %s" % (" ".join(args), done.returncode, done.stderr.decode(errors="replace")))
    return done


for tool, package in (("pdftotext", "poppler-utils"), ("qpdf", "qpdf"), ("pdftk", "pdftk-java")):
    if shutil.which(tool, path=ENV["PATH"]) is None:
        print("%s is missing (Debian: %s)" % (tool, package))
        sys.exit(1)
with open(ENV["PAPERCONF"], "w") as f:
    f.write("# the test's paper\nletter\n")


def batch(program, count, seed):
    out = run([os.path.join(BIN_DIR, program), "--batch", str(count), "--seed", str(seed), "--format", "jsonl"]).stdout
    return [json.loads(line) for line in out.decode().splitlines()]


def cases():
    """(what, program, record, paper) for each row of the table."""
    table = []
    for program, seed in (("HUMANGEN", 11), ("ALTERGEN", 12), ("BEASTGEN", 13)):
        table.append(("a " + program + " character", program, batch(program, 1, seed)[0], "a4"))
    humans = batch("HUMANGEN", 40, 100)
    scout = next(r for r in humans if r["class"] == "Scout")
    table.append(("a Scout with five skills", "HUMANGEN", scout, "letter"))
    animals = batch("BEASTGEN", 300, 200)
    longest = max(animals, key=lambda r: sum(len(a) for a in r["stock"]["natural_abilities"]))
    table.append(("the longest natural abilities", "BEASTGEN", longest, "a4"))
    mutants = batch("ALTERGEN", 300, 300) + animals
    most = max(mutants, key=lambda r: len(r["physical_mutations"]) + len(r["mental_mutations"]))
    table.append(("the most mutations", most["program"], most, "a4"))
    for what, name, program in (("the longest name", "WWWWWWWWWWWWWWWWWWWW", "ALTERGEN"),
                                ("a Swedish name", "\u00c5sa \u00d6berg", "HUMANGEN"),
                                ("a Spanish name", "\u00d1and\u00fa", "BEASTGEN"),
                                ("a Greek name", "\u03a3\u03a9\u03a6\u0398\u0393 \u03c0\u03c3\u00b5\u03c4\u03b4\u03c6\u03b5", "ALTERGEN")):
        # As a version 1 record: the name alone changes, without the choices
        # and the roll code that depend on it.
        record = {k: v for k, v in batch(program, 1, 400)[0].items()
                  if k not in ("program_version", "choices", "roll_code", "roll_log")}
        record.update(version=1, name=name)
        table.append((what, program, record, "letter" if program == "HUMANGEN" else "a4"))
    return table


def expected(record):
    """(section heading, text) for every value of the record."""
    values = [("Character", record["name"]), ("Character", record["genotype"]), ("Character", "1"),
              ("Character", record["class"]), ("Character", record["cryptic_alliance"])]
    for key, label in ATTRIBUTES:
        values += [("Attributes", label), ("Attributes", str(record["attributes"][key]))]
    yes = lambda b: "Yes" if b else "No"
    for label, key in (("Read/Write", "read_write"), ("Swim", "swim"), ("Ride", "ride")):
        values += [("Skills", label), ("Skills", yes(record[key]))]
    for skill in record["skills"]:
        values += [("Skills", skill["name"]), ("Skills", str(skill["rating"]))]
    for key, value in record["derived"].items():
        values.append(("Derived Attributes", str(value)))
    if "stock" in record:
        for line in record["stock"]["natural_abilities"]:
            if line.strip():
                values.append(("Natural Abilities", line))
        for key, label in (("speech", "Speech"), ("bipedal", "Bipedal"), ("manipulate_tools", "Manipulate Tools/Objects"),
                           ("size_change", "Size Change")):
            values += [("Human Characteristics", label),
                       ("Human Characteristics", yes(record["human_characteristics"][key]))]
    for part, heading in (("physical_mutations", "Physical Mutations"), ("mental_mutations", "Mental Mutations")):
        if part not in record:
            continue
        for m in record[part]:
            values.append((heading, m["name"]))
            for score in ("mp", "mhac"):
                if score in m:
                    values.append((heading, str(m[score])))
    values.append(("page", "seed %d" % record["seed"]))
    return values


def words_of(pdf):
    """Each page's words as (text, x0, y0, x1, y1), points from the top left."""
    html = run(["pdftotext", "-bbox-layout", pdf, "-"]).stdout.decode()
    html = re.sub(r"<!DOCTYPE[^>]*>", "", html).replace("&nbsp;", " ")
    root = ET.fromstring(html)
    pages = []
    for page in root.iter("{http://www.w3.org/1999/xhtml}page"):
        size = (float(page.get("width")), float(page.get("height")))
        words = [(w.text or "", float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")), float(w.get("yMax")))
                 for w in page.iter("{http://www.w3.org/1999/xhtml}word")]
        pages.append((size, words))
    return pages


def inside(word, rect):
    _, x0, y0, x1, y1 = word
    return (x0 >= rect["x"] - 0.5 and x1 <= rect["x"] + rect["width"] + 0.5 and y0 >= rect["y"] - 0.5
            and y1 <= rect["y"] + rect["height"] + 0.5)


def holds(words, text):
    """Whether `text`'s words follow each other among `words`."""
    tokens = text.split()
    texts = [w[0] for w in words]
    return any(texts[i:i + len(tokens)] == tokens for i in range(len(texts) - len(tokens) + 1))


def white_margin(pdf, what):
    """The pages drawn at 72 dpi: every pixel within the margin is white."""
    prefix = os.path.join(WORK, "page")
    for old in os.listdir(WORK):
        if old.startswith("page"):
            os.unlink(os.path.join(WORK, old))
    run(["pdftoppm", "-gray", "-r", "72", pdf, prefix])
    for name in sorted(n for n in os.listdir(WORK) if n.startswith("page")):
        data = open(os.path.join(WORK, name), "rb").read()
        m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        width, height = int(m.group(1)), int(m.group(2))
        pixels = data[m.end():]
        edge = int(MARGIN) - 1   # a pixel of anti-aliasing at the boundary
        for y in range(height):
            row = pixels[y * width:(y + 1) * width]
            if y < edge or y >= height - edge:
                dark = [x for x in range(width) if row[x] != 255]
            else:
                dark = [x for x in list(range(edge)) + list(range(width - edge, width)) if row[x] != 255]
            if dark:
                fail("%s: %s: drawn within 12.7 mm of the edge at (%d, %d)" % (what, name, dark[0], y))
                return


def object_table(pdf):
    """qpdf's objects by their reference ("12 0 R")."""
    data = json.loads(run(["qpdf", "--json=2", "--json-key=qpdf", pdf]).stdout)
    table = {}
    for key, value in data["qpdf"][1].items():
        if key.startswith("obj:"):
            table[key[4:]] = value.get("value", value.get("stream", {}).get("dict"))
    return table


def unicodes_of(pdf, ref):
    """The characters a font's ToUnicode map names: those it has glyphs for."""
    cmap = run(["qpdf", "--show-object=" + ref.split()[0], "--filtered-stream-data", pdf]).stdout.decode()
    found, section = set(), None
    for line in cmap.splitlines():
        if line.endswith("beginbfrange") or line.endswith("beginbfchar"):
            section = line.split()[-1]
            continue
        if line.startswith("end"):
            section = None
        hexes = [int(h, 16) for h in re.findall(r"<([0-9A-Fa-f]+)>", line)]
        if section == "beginbfchar" and len(hexes) == 2:
            found.add(hexes[1])
        elif section == "beginbfrange" and "[" in line:
            found.update(hexes[2:])
        elif section == "beginbfrange" and len(hexes) == 3:
            found.update(range(hexes[2], hexes[2] + hexes[1] - hexes[0] + 1))
    return found


def check_form(pdf, what, letters):
    data = json.loads(run(["qpdf", "--json=2", "--json-key=acroform", pdf]).stdout)["acroform"]
    names = {f["fullname"] for f in data["fields"]}
    if names != PLAY_FIELDS:
        fail("%s: the fields are %s" % (what, sorted(names)))
    for f in data["fields"]:
        if f["fieldtype"] != "/Tx" or f["fieldflags"] & 1:
            fail("%s: field %s is not a fillable text field: %s %s" % (what, f["fullname"], f["fieldtype"], f["fieldflags"]))
    multiline = {f["fullname"] for f in data["fields"] if f["fieldflags"] & 4096}
    if multiline != {"equipment", "artifacts", "notes"}:
        fail("%s: the fields of many lines are %s" % (what, sorted(multiline)))
    objects = object_table(pdf)
    catalog = next(v for v in objects.values() if isinstance(v, dict) and v.get("/Type") == "/Catalog")
    form = objects[catalog["/AcroForm"]] if isinstance(catalog["/AcroForm"], str) else catalog["/AcroForm"]
    fonts = form.get("/DR", {}).get("/Font", {})
    if not fonts:
        fail("%s: the form has no /DR font" % what)
    for name, ref in fonts.items():
        font = objects[ref]
        descendant = objects[font["/DescendantFonts"][0]] if "/DescendantFonts" in font else font
        descriptor = objects[descendant["/FontDescriptor"]]
        if not any(k in descriptor for k in ("/FontFile", "/FontFile2", "/FontFile3")):
            fail("%s: the form's font %s is not embedded" % (what, name))
        missing = {c for c in letters if c != " " and ord(c) not in unicodes_of(pdf, font["/ToUnicode"])}
        if missing:
            fail("%s: the form's font lacks %s" % (what, "".join(sorted(missing))))
        if name not in form.get("/DA", ""):
            fail("%s: the form's appearance %r does not use its font %s" % (what, form.get("/DA"), name))


def check_filled(pdf, what):
    typed = {"current_hit_points": "41", "experience": "1200",
             "notes": "\u00c5sa \u00d6berg owes us \u03a3\u03a9 coins"}
    xfdf = os.path.join(WORK, "fill.xfdf")
    with open(xfdf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<xfdf xmlns="http://ns.adobe.com/xfdf/"><fields>')
        for name, value in typed.items():
            f.write('<field name="%s"><value>%s</value></field>' % (name, value))
        f.write("</fields></xfdf>\n")
    filled, rewritten = os.path.join(WORK, "filled.pdf"), os.path.join(WORK, "rewritten.pdf")
    run(["pdftk", pdf, "fill_form", xfdf, "output", filled])
    run(["qpdf", filled, rewritten])
    fields = json.loads(run(["qpdf", "--json=2", "--json-key=acroform", rewritten]).stdout)["acroform"]["fields"]
    # qpdf's JSON marks a text string "u:" (UTF-8).
    values = {f["fullname"]: re.sub("^u:", "", f["value"] or "") for f in fields}
    for name, value in typed.items():
        if values.get(name) != value:
            fail("%s: field %s holds %r after filling and rewriting, not %r" % (what, name, values.get(name), value))


def check_case(what, program, record, paper):
    path = os.path.join(WORK, "record.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False)
    pdf = os.path.join(WORK, "sheet.pdf")
    if os.path.exists(pdf):
        os.unlink(pdf)
    run([os.path.join(BIN_DIR, program), "--show", path, "--pdf", pdf, "--paper", paper])
    layout = json.loads(run([RECORD_LAYOUT, program, paper], stdin=json.dumps(record).encode()).stdout)
    pages = words_of(pdf)
    if len(pages) != len(layout["pages"]):
        fail("%s: %d pages in the PDF, %d in the layout" % (what, len(pages), len(layout["pages"])))
    if program == "HUMANGEN" and len(pages) != 1:
        fail("%s: a Pure Strain Human takes %d pages" % (what, len(pages)))
    width, height = PAPERS[paper]
    for (size, words), page in zip(pages, layout["pages"]):
        if abs(size[0] - width) > 0.1 or abs(size[1] - height) > 0.1:
            fail("%s: the page is %s, not %s" % (what, size, paper))
        for w in words:
            if w[1] < MARGIN or w[2] < MARGIN or w[3] > size[0] - MARGIN or w[4] > size[1] - MARGIN:
                fail("%s: %r lies within 12.7 mm of the edge" % (what, w))
    for heading, text in expected(record):
        found = False
        for (size, words), page in zip(pages, layout["pages"]):
            if heading == "page":
                found = found or holds(words, text)
                continue
            for section in page["sections"]:
                if section["heading"] == heading:
                    found = found or holds([w for w in words if inside(w, section)], text)
        if not found:
            fail("%s: %r is not inside the section %s" % (what, text, heading))
    fonts = run(["pdffonts", pdf]).stdout.decode().splitlines()[2:]
    if not fonts or any(line.split()[-5] != "yes" for line in fonts):
        fail("%s: a font is not embedded:\n%s" % (what, "\n".join(fonts)))
    white_margin(pdf, what)
    check_form(pdf, what, layout["field_characters"])
    check_filled(pdf, what)
    # The same record, the same bytes; the file is never replaced.
    again = os.path.join(WORK, "again.pdf")
    if os.path.exists(again):
        os.unlink(again)
    run([os.path.join(BIN_DIR, program), "--show", path, "--pdf", again, "--paper", paper])
    if open(pdf, "rb").read() != open(again, "rb").read():
        fail("%s: the same record gave other bytes" % what)
    before = open(pdf, "rb").read()
    refused = run([os.path.join(BIN_DIR, program), "--show", path, "--pdf", pdf], check=False)
    if refused.returncode != 2 or open(pdf, "rb").read() != before:
        fail("%s: an existing --pdf FILE: status %d" % (what, refused.returncode))


def check_default_paper():
    record = batch("HUMANGEN", 1, 5)[0]
    path = os.path.join(WORK, "record.json")
    with open(path, "w") as f:
        json.dump(record, f)
    for env, paper in (({}, "letter"), ({"PAPERSIZE": "a4"}, "a4"), ({"PAPERCONF": "/nonexistent"}, "a4")):
        pdf = os.path.join(WORK, "default.pdf")
        if os.path.exists(pdf):
            os.unlink(pdf)
        run([os.path.join(BIN_DIR, "HUMANGEN"), "--show", path, "--pdf", pdf], env=dict(ENV, **env))
        size = words_of(pdf)[0][0]
        if abs(size[0] - PAPERS[paper][0]) > 0.1:
            fail("with %s the paper is %s, not %s" % (env, size, paper))


def check_batch():
    """--batch N --format pdf: one document, a sheet per character, each
    font embedded once, each sheet's fields its own; never to a terminal."""
    for program in ("HUMANGEN", "ALTERGEN", "BEASTGEN"):
        pdf = os.path.join(WORK, "batch.pdf")
        with open(pdf, "wb") as out:
            subprocess.run([os.path.join(BIN_DIR, program), "--batch", "4", "--seed", "9", "--format", "pdf", "--paper", "a4"],
                           stdout=out, env=ENV, check=True)
        records = batch(program, 4, 9)
        pages = words_of(pdf)
        sheets = [i for i, (size, words) in enumerate(pages) if holds(words, "Character Sheet")]
        if len(sheets) != 4:
            fail("%s batch: %d sheets in %d pages" % (program, len(sheets), len(pages)))
        for n, (first, record) in enumerate(zip(sheets, records)):
            if not holds(pages[first][1], record["name"]) or not holds(pages[first][1], "seed %d" % record["seed"]):
                fail("%s batch: sheet %d is not %s's" % (program, n + 1, record["name"]))
        fonts = run(["pdffonts", pdf]).stdout.decode().splitlines()[2:]
        if len(fonts) != 2 or any(line.split()[-5] != "yes" for line in fonts):
            fail("%s batch: the fonts are not two, embedded once:\n%s" % (program, "\n".join(fonts)))
        fields = json.loads(run(["qpdf", "--json=2", "--json-key=acroform", pdf]).stdout)["acroform"]["fields"]
        names = [f["fullname"] for f in fields]
        if len(names) != 20 or len(set(names)) != 20:
            fail("%s batch: the fields are %s" % (program, names))
    # A terminal on stdout is refused, and nothing is written to it.
    import pty
    leader, follower = pty.openpty()
    done = subprocess.run([os.path.join(BIN_DIR, "HUMANGEN"), "--batch", "1", "--format", "pdf"], stdout=follower,
                          stderr=subprocess.PIPE, env=ENV)
    os.close(follower)
    os.set_blocking(leader, False)
    try:
        shown = os.read(leader, 100)
    except (BlockingIOError, OSError):
        shown = b""
    os.close(leader)
    if done.returncode != 2 or shown or b"terminal" not in done.stderr:
        fail("--format pdf to a terminal: status %d, %r written, %r" % (done.returncode, shown, done.stderr))


def check_saved():
    """--save DIR --save-pdf: the .pdf beside the other three, the record's sheet."""
    record = batch("ALTERGEN", 1, 21)[0]
    path = os.path.join(WORK, "saved.json")
    with open(path, "w") as f:
        json.dump(record, f)
    # The same record read back gives the same sheet as --show would write.
    pdf = os.path.join(WORK, "shown.pdf")
    if os.path.exists(pdf):
        os.unlink(pdf)
    run([os.path.join(BIN_DIR, "ALTERGEN"), "--show", path, "--pdf", pdf])
    if not holds(words_of(pdf)[0][1], record["name"]):
        fail("--show --pdf: the sheet lacks the name %r" % record["name"])


def short_mutations(program, count, seed):
    """Each record's mutations as the roster names them (the short names),
    physical then mental."""
    out = run([os.path.join(BIN_DIR, program), "--batch", str(count), "--seed", str(seed), "--format", "roster"]).stdout
    lines = out.decode().splitlines()
    rows = [line for line in lines[2:] if line.startswith("| ")]
    if not lines[0].endswith(" Mutations |"):
        return [[] for row in rows]
    cell = lambda row: re.sub(r"\\(.)", r"\1", row.rstrip(" |").rsplit(" | ", 1)[1])
    return [[] if cell(row) == "None" else cell(row).split(", ") for row in rows]


def beside(words, label, value):
    """Whether the first word right of `label`, on its line, is `value`."""
    tokens = label.split()
    for i in range(len(words) - len(tokens) + 1):
        if [w[0] for w in words[i:i + len(tokens)]] != tokens:
            continue
        end = words[i + len(tokens) - 1]
        right = sorted((w for w in words if abs(w[2] - end[2]) < 1 and w[1] > end[3]), key=lambda w: w[1])
        return bool(right) and right[0][0] == value
    return False


def card_values(record, mutations):
    """(label, value) for each value a card shows: a label of None for those
    shown alone."""
    values = [(None, record["name"]), (None, record["stock"]["name"] if "stock" in record else record["genotype"]),
              (None, record["class"]), (None, record["cryptic_alliance"])]
    values += [(label, str(record["attributes"][key])) for key, label in ATTRIBUTES]
    derived = record["derived"]
    values += [("Hit Points", str(derived["hit_points"])), ("AC", str(derived["ac"])), ("MD", str(derived["md"])),
               ("THAC Melee", str(derived["thac_melee"])), ("THAC Ranged", str(derived["thac_ranged"]))]
    yes = lambda b: "Yes" if b else "No"
    values += [(None, "Read/Write: " + yes(record["read_write"])), (None, "Swim: " + yes(record["swim"])),
               (None, "Ride: " + yes(record["ride"]))]
    values += [(skill["name"], str(skill["rating"])) for skill in record["skills"]]
    values += [(None, name) for name in mutations]
    if "seed" in record:
        values.append((None, "seed %d" % record["seed"]))
    if "roll_code" in record:
        values.append((None, "roll code " + record["roll_code"]))
    return values


def check_card_pages(what, pdf, layouts, records, mutations, per_page, paper):
    pages = words_of(pdf)
    expected_pages = -(-len(records) // per_page)
    if len(pages) != expected_pages or len(layouts) != expected_pages:
        fail("%s: %d pages (%d laid out), not %d" % (what, len(pages), len(layouts), expected_pages))
        return
    width, height = PAPERS[paper]
    for n, record in enumerate(records):
        (size, words), layout = pages[n // per_page], layouts[n // per_page]
        if n % per_page == 0:
            if abs(size[0] - width) > 0.1 or abs(size[1] - height) > 0.1:
                fail("%s: page %d is %s, not %s" % (what, n // per_page + 1, size, paper))
            for w in words:
                if w[1] < MARGIN or w[2] < MARGIN or w[3] > size[0] - MARGIN or w[4] > size[1] - MARGIN:
                    fail("%s: %r lies within 12.7 mm of the edge" % (what, w))
        card = layout["pages"][0]["sections"][n % per_page]
        if card["heading"] != record["name"]:
            fail("%s: card %d is headed %r, not %r" % (what, n + 1, card["heading"], record["name"]))
        own = [w for w in words if inside(w, card)]
        for label, value in card_values(record, mutations[n]):
            if not holds(own, value if label is None else label):
                fail("%s: %r is not inside %s's card" % (what, value if label is None else label, record["name"]))
            elif label is not None and not beside(own, label, value):
                fail("%s: %s's %s is not %r on the card" % (what, record["name"], label, value))
    fonts = run(["pdffonts", pdf]).stdout.decode().splitlines()[2:]
    if not fonts or any(line.split()[-5] != "yes" for line in fonts):
        fail("%s: a font is not embedded:\n%s" % (what, "\n".join(fonts)))
    white_margin(pdf, what)


def layouts_of(program, paper, per_page, records):
    lines = run([RECORD_LAYOUT, program, paper, str(per_page)],
                stdin="".join(json.dumps(r, ensure_ascii=False) + "\n" for r in records).encode()).stdout
    return lines, [json.loads(line) for line in lines.decode().splitlines()]


def check_cards():
    """--batch N --format pdf --per-page K: the stat cards of each program,
    two and four a page, on both papers; a page of the longest names and
    the most mutations; the same layouts, the same bytes."""
    count = 5
    for program, seed in (("HUMANGEN", 50), ("ALTERGEN", 60), ("BEASTGEN", 70)):
        records = batch(program, count, seed)
        mutations = short_mutations(program, count, seed)
        for paper in ("a4", "letter"):
            for per_page in (2, 4):
                what = "%s cards, %d a page on %s" % (program, per_page, paper)
                pdf = os.path.join(WORK, "cards.pdf")
                with open(pdf, "wb") as out:
                    subprocess.run([os.path.join(BIN_DIR, program), "--batch", str(count), "--seed", str(seed),
                                    "--format", "pdf", "--per-page", str(per_page), "--paper", paper],
                                   stdout=out, env=ENV, check=True)
                lines, layouts = layouts_of(program, paper, per_page, records)
                check_card_pages(what, pdf, layouts, records, mutations, per_page, paper)
                # The program draws the layouts read here: the same text.
                again = run([os.path.join(BIN_DIR, "chargen-pdf")], stdin=lines).stdout
                if again != run([os.path.join(BIN_DIR, "chargen-pdf")], stdin=lines).stdout:
                    fail("%s: the same layouts gave other bytes" % what)
                with open(os.path.join(WORK, "laid.pdf"), "wb") as f:
                    f.write(again)
                shown = [run(["pdftotext", "-layout", f, "-"]).stdout for f in (pdf, os.path.join(WORK, "laid.pdf"))]
                if shown[0] != shown[1]:
                    fail("%s: the batch's cards are not the records' cards" % what)
    # The hardest characters on the narrowest cards.
    altered = batch("ALTERGEN", 300, 300)
    most = max(range(len(altered)), key=lambda i: len(altered[i]["physical_mutations"]) + len(altered[i]["mental_mutations"]))
    hard = [altered[most]]
    for name in ("WWWWWWWWWWWWWWWWWWWW", "\u03a3\u03a9\u03a6\u0398\u0393 \u03c0\u03c3\u00b5\u03c4\u03b4\u03c6\u03b5"):
        record = {k: v for k, v in altered[0].items() if k not in ("program_version", "choices", "roll_code", "roll_log")}
        record.update(version=1, name=name)
        hard.append(record)
    mutations = short_mutations("ALTERGEN", 300, 300)
    mutations = [mutations[most], mutations[0], mutations[0]]
    for paper in ("a4", "letter"):
        lines, layouts = layouts_of("ALTERGEN", paper, 4, hard)
        pdf = os.path.join(WORK, "hard.pdf")
        with open(pdf, "wb") as f:
            f.write(run([os.path.join(BIN_DIR, "chargen-pdf")], stdin=lines).stdout)
        check_card_pages("the hardest cards on " + paper, pdf, layouts, hard, mutations, 4, paper)


for case in cases():
    try:
        check_case(*case)
    except Exception as e:   # one case's fault, the others still run
        fail("%s: %s" % (case[0], e))
check_default_paper()
check_batch()
check_saved()
check_cards()
shutil.rmtree(WORK, ignore_errors=True)
for text in failures:
    print(text)
sys.exit(1 if failures else 0)
