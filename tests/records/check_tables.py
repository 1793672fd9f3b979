#!/usr/bin/python3
"""The records as tables, read back by other tools:

- `PROGRAM --batch 30 --format csv` of each program through Python's csv
  module: rows ended by CRLF, a header of the record's JSON paths in the
  record's order (a list as one column, the roll log left out), and each
  row the values of the JSON record of the same seed, cell by cell, written
  as the manual says (numbers as in the record, true or false, a list's
  entries joined with "; ", an entry with a name as "name (key value, ...)",
  a text that would start a spreadsheet formula after a ');
- `PROGRAM --batch 30 --format roster` through cmark-gfm: one table, its
  heads, and a row per character with the record's name, genotype or stock,
  class, attributes, hit points, AC and mutations;
- a record with a hostile name (a formula, quotes, commas, Markdown and
  HTML markup, '|'): one CSV row that reads back as the name with its ' if
  it starts a formula, and one roster row whose first cell is the name.

Usage: check_tables.py BIN_DIR RECORD_SHEET
"""

import csv
import io
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_markdown  # noqa: E402  (its render, table reading and run)

PROGRAMS = ("HUMANGEN", "ALTERGEN", "BEASTGEN")
BATCH = 30
ATTRIBUTES = ("physical_strength", "dexterity", "constitution", "mental_strength", "intelligence", "charisma",
              "senses")
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")
HOSTILE_NAMES = [
    "=HYPERLINK(\"x\")",
    "+1+2",
    "-3",
    "@SUM(A1)",
    "Quote \"me\", ok",
    "a,b;c",
    "a|b|c",
    "**bold** <b>x</b>",
    "[l](http://x.y)",
    "back\\slash",
    "Zo\u00eb",
    "",
]
failures = []


def fail(text):
    failures.append(text)


run = check_markdown.run


def run_raw(argv, stdin=None):
    return subprocess.run(argv, capture_output=True, check=True, timeout=120, input=stdin).stdout.decode("utf-8")


# ---- CSV, as the manual documents its columns ----

def columns(records):
    """The record's paths in its order: a list is one column."""
    found = []

    def walk(value, path):
        if isinstance(value, dict):
            for key, v in value.items():
                if not path and key == "roll_log":
                    continue
                walk(v, path + "." + key if path else key)
        elif path not in found:
            found.append(path)

    for r in records:
        walk(r, "")
    return found


def at(record, path):
    value = record
    for part in path.split("."):
        if not isinstance(value, dict) or part not in value:
            return None
        value = value[part]
    return value


def scalar(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if value is None:
        return ""
    return str(value)


def entry(value):
    if isinstance(value, dict):
        rest = ", ".join("%s %s" % (k, entry(v)) for k, v in value.items() if k != "name")
        if "name" in value:
            return value["name"] + (" (%s)" % rest if rest else "")
        return rest
    if isinstance(value, list):
        return ", ".join(t for t in (entry(v) for v in value) if t)
    return scalar(value)


def cell(value):
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return str(value)
    if isinstance(value, list):
        text = "; ".join(t for t in (entry(v) for v in value) if t)
    else:
        text = entry(value)
    return "'" + text if text.startswith(FORMULA_STARTS) else text


def read_csv(where, text):
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    # Each row ends in CRLF: as many as the rows (a quoted cell holds none here).
    if text.count("\r\n") != len(rows) or text.replace("\r\n", "").count("\n"):
        fail("%s: %d CRLF and %d bare LF for %d rows" % (where, text.count("\r\n"),
                                                        text.replace("\r\n", "").count("\n"), len(rows)))
    return rows


def check_csv(where, text, records, made_until=None):
    """With made_until the CSV comes from a second run of the batch: its made
    is the record's or a later second, up to made_until."""
    rows = read_csv(where, text)
    wanted = columns(records)
    if not rows or rows[0] != wanted:
        fail("%s: the header is %s, not %s" % (where, rows[:1], wanted))
        return
    if len(rows) - 1 != len(records):
        fail("%s: %d rows for %d records" % (where, len(rows) - 1, len(records)))
        return
    for i, (row, record) in enumerate(zip(rows[1:], records)):
        if len(row) != len(wanted):
            fail("%s, row %d: %d cells, not %d" % (where, i + 1, len(row), len(wanted)))
            continue
        for column, got in zip(wanted, row):
            expected = cell(at(record, column))
            if column == "made" and made_until is not None and expected <= got <= made_until:
                continue
            if got != expected:
                fail("%s, row %d, %s: %r, the record gives %r" % (where, i + 1, column, got, expected))


# ---- The roster ----

def roster_heads(program):
    heads = ["Name", "Stock" if program == "BEASTGEN" else "Genotype", "Class", "PS", "DX", "CN", "MS", "IN",
             "CH", "SN", "HP", "AC"]
    return heads + (["Mutations"] if program != "HUMANGEN" else [])


def mutation_names(record):
    return [m["name"] for side in ("physical_mutations", "mental_mutations") for m in record.get(side, [])]


def check_roster(where, text, records, program):
    root, faults, _ = check_markdown.render(text)
    for f in faults:
        fail("%s: %s" % (where, f))
    tables = root.all("table")
    if len(tables) != 1 or len(root.elements()) != 1:
        fail("%s: %d tables among %d elements" % (where, len(tables), len(root.elements())))
        return
    head, body = check_markdown.rows(tables[0])
    if head != [roster_heads(program)]:
        fail("%s: the heads are %s" % (where, head))
    if len(body) != len(records):
        fail("%s: %d rows for %d records" % (where, len(body), len(records)))
        return
    for i, (row, r) in enumerate(zip(body, records)):
        kind = r["stock"]["name"] if "stock" in r else r["genotype"]
        wanted = [check_markdown.squeezed(r["name"]), kind, r["class"]] + \
            [str(r["attributes"][a]) for a in ATTRIBUTES] + [str(r["derived"]["hit_points"]), str(r["derived"]["ac"])]
        if row[:len(wanted)] != wanted:
            fail("%s, row %d: %s, the record gives %s" % (where, i + 1, row[:len(wanted)], wanted))
        if program == "HUMANGEN":
            if len(row) != len(wanted):
                fail("%s, row %d: %d cells" % (where, i + 1, len(row)))
            continue
        names = mutation_names(r)
        shown = row[len(wanted)].split(", ") if names else [row[len(wanted)]]
        if not names:
            if shown != ["None"]:
                fail("%s, row %d: mutations %s for none" % (where, i + 1, shown))
            continue
        if len(shown) != len(names) or any(s != n and (len(n) <= 21 or len(s) > 21) for s, n in zip(shown, names)):
            fail("%s, row %d: mutations %s for %s" % (where, i + 1, shown, names))


def main():
    bin_dir, record_sheet = sys.argv[1:3]
    if check_markdown.CMARK is None:
        sys.exit("check_tables.py: cmark-gfm is not installed (scripts/setup.sh lists it in TEST_PACKAGES)")
    for seed, program in enumerate(PROGRAMS, start=21):
        exe = os.path.join(bin_dir, program)
        common = ["--batch", str(BATCH), "--seed", str(seed)]
        records = [json.loads(line) for line in run([exe] + common + ["--format", "jsonl"]).splitlines()]
        csv_text = run_raw([exe] + common + ["--format", "csv"])
        made_until = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime())
        check_csv("%s --format csv" % program, csv_text, records, made_until)
        check_roster("%s --format roster" % program, run([exe] + common + ["--format", "roster"]), records, program)

        for name in HOSTILE_NAMES:
            record = check_markdown.renamed(records[0], name)
            given = json.dumps(record).encode("utf-8")
            where = "%s, name %r" % (program, name)
            text = run_raw([record_sheet, program, "csv"], given)
            check_csv(where + " (csv)", text, [record])
            rows = read_csv(where, text)
            shown = rows[1][rows[0].index("name")] if len(rows) == 2 else None
            if shown != ("'" + name if name.startswith(FORMULA_STARTS) else name):
                fail("%s: the name's cell reads back as %r" % (where, shown))
            check_roster(where + " (roster)", run_raw([record_sheet, program, "roster"], given), [record], program)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("%d characters of each program and %d hostile names read back from CSV and the roster"
          % (BATCH, len(HOSTILE_NAMES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
