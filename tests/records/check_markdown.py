#!/usr/bin/python3
"""The Markdown sheets through a real GitHub-flavoured Markdown parser
(Debian's cmark-gfm, with GitHub's extensions: tables, strikethrough,
autolinks, the tag filter), and the HTML it makes read back:

- `PROGRAM --batch 20 --format markdown` of each program: one <h1> per
  character with its name and genotype, the sheet's <h2> sections in order,
  <table>s for the attributes, skills and derived values with one row per
  value and the record's values in them, <ul> lists for the natural
  abilities (one item per ability, where a record's line holds two),
  human characteristics and mutations, the characters separated
  by <hr>, and nothing else: no other element, no empty list item, no raw
  HTML, no literal `|`, `**` or backslash left in the text;
- the sheet of a record with a hostile name (markup characters, HTML, links,
  backslashes, blanks, an empty name): the title shows the name as typed,
  and the rest of the sheet stays as it was.

The records the sheets are checked against are `--batch 20 --format jsonl`
with the same seed (character i is made from seed + i in every format).

Usage: check_markdown.py BIN_DIR RECORD_SHEET
"""

import html.parser
import json
import re
import shutil
import subprocess
import sys

PROGRAMS = ("HUMANGEN", "ALTERGEN", "BEASTGEN")
BATCH = 20
CMARK = shutil.which("cmark-gfm")
EXTENSIONS = ["-e", "table", "-e", "strikethrough", "-e", "autolink", "-e", "tagfilter"]
ELEMENTS = {"h1", "h2", "p", "strong", "br", "table", "thead", "tbody", "tr", "th", "td", "ul", "li", "hr"}
ATTRIBUTES = ["Physical Strength", "Dexterity", "Constitution", "Mental Strength", "Intelligence", "Charisma",
              "Senses"]
# Names the name maker never makes, each at most 20 characters.
HOSTILE_NAMES = [
    "*_[]<>#|\\",
    "**bold** _em_",
    "[link](http://x.y)",
    "![pic](a.png)",
    "<b>bold</b>",
    "<!-- x -->",
    "<script>",
    "a|b|c",
    "\\*not\\*",
    "Ends with \\",
    "\\\\two",
    "`code` ~~gone~~",
    "# not a title",
    "1. Listed",
    "- dash",
    "&amp; &#42; &copy;",
    "Zo\u00eb \u00dcnal-Fa\u00e7ade",
    "  Leading blanks",
    "http://evil.example",
    "www.evil.example",
    "mail@evil.example",
    "",
]
failures = []


def fail(text):
    failures.append(text)


class Node:
    def __init__(self, tag, parent=None):
        self.tag, self.parent, self.children = tag, parent, []

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def elements(self, tag=None):
        return [c for c in self.children if isinstance(c, Node) and (tag is None or c.tag == tag)]

    def all(self, tag):
        found = []
        for c in self.elements():
            if c.tag == tag:
                found.append(c)
            found.extend(c.all(tag))
        return found


class TreeBuilder(html.parser.HTMLParser):
    """The HTML as a tree; comments (cmark's "raw HTML omitted") and unknown
    elements are counted as faults."""
    VOID = {"br", "hr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("root")
        self.at = self.root
        self.faults = []

    def handle_starttag(self, tag, attrs):
        # A name shaped like a mail address is linked by GFM's autolinks, as
        # the same text is anywhere on such a site; its text stays the name.
        mail_link = tag == "a" and len(attrs) == 1 and attrs[0][0] == "href" and attrs[0][1].startswith("mailto:")
        if tag not in ELEMENTS and not mail_link:
            self.faults.append("an element <%s %s>" % (tag, attrs))
        node = Node(tag, self.at)
        self.at.children.append(node)
        if tag not in self.VOID:
            self.at = node

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in self.VOID:
            self.at = self.at.parent

    def handle_endtag(self, tag):
        if tag in self.VOID:
            return
        if self.at.tag != tag:
            self.faults.append("</%s> closes <%s>" % (tag, self.at.tag))
            return
        self.at = self.at.parent

    def handle_data(self, data):
        self.at.children.append(data)

    def handle_comment(self, data):
        self.faults.append("a comment <!--%s-->" % data)


def render(markdown):
    done = subprocess.run([CMARK] + EXTENSIONS, input=markdown, capture_output=True, text=True, check=True)
    builder = TreeBuilder()
    builder.feed(done.stdout)
    builder.close()
    return builder.root, builder.faults, done.stdout


def renamed(record, name):
    """The record with another name, as a version 1 record: without the
    choices and the roll code that depend on the name."""
    kept = {k: v for k, v in record.items() if k not in ("program_version", "choices", "roll_code", "roll_log")}
    kept.update(version=1, name=name)
    return kept


def squeezed(text):
    return re.sub(r"\s+", " ", text).strip()


def rows(table):
    """The body rows of a table as lists of cell texts, and the head."""
    head = [[squeezed(c.text()) for c in tr.elements()] for tr in table.all("tr") if tr.parent.tag == "thead"]
    body = [[squeezed(c.text()) for c in tr.elements()] for tr in table.all("tr") if tr.parent.tag == "tbody"]
    return head, body


def yes_no(value):
    return "Yes" if value else "No"


def mutation_items(mutations):
    items = []
    for m in mutations:
        if "mp" in m:
            extra = ", MHAC %d" % m["mhac"] if "mhac" in m else ""
            items.append("%s (MP %d%s)" % (m["name"], m["mp"], extra))
        else:
            items.append(m["name"])
    return items or ["None"]


def abilities(lines):
    """The natural abilities one by one: a line holds one or two, three
    blanks apart."""
    return [a.strip() for line in lines for a in line.split("   ") if a.strip()]


def title_of(record):
    genotype = record["genotype"]
    if "stock" in record:
        genotype = "Mutated " + record["stock"]["name"]
    name = squeezed(record["name"])
    return name + " \u2014 " + genotype if name else genotype


def check_sheet(where, nodes, record, program):
    """One character's part of the page: its top-level elements in order."""
    tags = [n.tag for n in nodes]
    sections = ["Attributes", "Skills", "Derived Attributes"]
    if "stock" in record:
        sections += ["Natural Abilities", "Human Characteristics"]
    if "physical_mutations" in record:
        sections += ["Physical Mutations", "Mental Mutations"]
    wanted = ["h1", "p"] + [t for s in sections for t in ("h2", "table" if s in sections[:3] else "ul")]
    if tags != wanted:
        fail("%s: the elements are %s, not %s" % (where, tags, wanted))
        return
    h1 = squeezed(nodes[0].text())
    if h1 != title_of(record):
        fail("%s: the title is %r, not %r" % (where, h1, title_of(record)))
    heads = [squeezed(n.text()) for n in nodes if n.tag == "h2"]
    if heads != sections:
        fail("%s: the sections are %s, not %s" % (where, heads, sections))

    summary = nodes[1]
    labels = [squeezed(s.text()) for s in summary.elements("strong")]
    # The roll code, when the record has one, is the record's.
    wanted_labels = ["Level:", "Class:", "Cryptic Alliance:"] + (["Roll code:"] if "roll_code" in record else [])
    if labels != wanted_labels or len(summary.elements("br")) != len(wanted_labels) - 1:
        fail("%s: the summary has %s and %d line breaks" % (where, labels, len(summary.elements("br"))))
    expected = "Level: 1 Class: %s Cryptic Alliance: %s" % (record["class"], record["cryptic_alliance"])
    if "roll_code" in record:
        expected += " Roll code: %s" % record["roll_code"]
    if squeezed(summary.text()) != expected:
        fail("%s: the summary is %r, not %r" % (where, squeezed(summary.text()), expected))

    tables = [n for n in nodes if n.tag == "table"]
    expected_tables = [
        ("attributes", ["Attribute", "Score"],
         [[label, str(record["attributes"][key])] for label, key in zip(ATTRIBUTES, record["attributes"])]),
        ("skills", ["Skill", "Rating"],
         [["Read/Write", yes_no(record["read_write"])], ["Swim", yes_no(record["swim"])],
          ["Ride", yes_no(record["ride"])]] + [[s["name"], str(s["rating"])] for s in record["skills"]]),
    ]
    for (what, head, body), table in zip(expected_tables, tables):
        got_head, got_body = rows(table)
        if got_head != [head] or got_body != body:
            fail("%s: the %s table is %s %s, not %s %s" % (where, what, got_head, got_body, [head], body))
    head, body = rows(tables[2])
    values = [str(v) for v in record["derived"].values()]
    if head != [["Attribute", "Value"]] or [r[1:] for r in body] != [[v] for v in values] or \
            not all(r[0] for r in body):
        fail("%s: the derived table is %s %s; the record's values %s" % (where, head, body, values))

    lists = [[squeezed(li.text()) for li in ul.elements("li")] for ul in nodes if ul.tag == "ul"]
    expected_lists = []
    if "stock" in record:
        hc = record["human_characteristics"]
        expected_lists += [abilities(record["stock"]["natural_abilities"]),
                           ["Speech: " + yes_no(hc["speech"]), "Bipedal: " + yes_no(hc["bipedal"]),
                            "Manipulate Tools/Objects: " + yes_no(hc["manipulate_tools"]),
                            "Size Change: " + yes_no(hc["size_change"])]]
    if "physical_mutations" in record:
        expected_lists += [mutation_items(record["physical_mutations"]), mutation_items(record["mental_mutations"])]
    for got, wanted_items in zip(lists, expected_lists):
        if got != [squeezed(i) for i in wanted_items]:
            fail("%s: a list is %s, not %s" % (where, got, wanted_items))

    # Markup that was not taken as such shows in the text (the title may
    # hold it: it is the name).
    rest = "".join(n.text() for n in nodes[1:])
    for stray in ("|", "**", "\\", "__", "<", ">"):
        if stray in rest:
            fail("%s: %r in the text of the sheet" % (where, stray))


def sections_of(root):
    """The page's top-level elements, split at each <hr>."""
    parts = [[]]
    for n in root.elements():
        if n.tag == "hr":
            parts.append([])
        else:
            parts[-1].append(n)
    return parts


def check_document(where, markdown, records, program):
    root, faults, _ = render(markdown)
    for f in faults:
        fail("%s: %s" % (where, f))
    parts = sections_of(root)
    if len(parts) != len(records) or len(root.all("h1")) != len(records):
        fail("%s: %d characters, %d parts between <hr>, %d <h1>" % (where, len(records), len(parts),
                                                                    len(root.all("h1"))))
        return
    for i, (nodes, record) in enumerate(zip(parts, records)):
        check_sheet("%s, character %d" % (where, i + 1), nodes, record, program)


def run(argv):
    return subprocess.run(argv, capture_output=True, text=True, check=True, timeout=120).stdout


def main():
    bin_dir, record_sheet = sys.argv[1:3]
    if CMARK is None:
        sys.exit("check_markdown.py: cmark-gfm is not installed (scripts/setup.sh lists it in TEST_PACKAGES)")
    for seed, program in enumerate(PROGRAMS, start=7):
        exe = bin_dir + "/" + program
        common = ["--batch", str(BATCH), "--seed", str(seed)]
        records = [json.loads(line) for line in run([exe] + common + ["--format", "jsonl"]).splitlines()]
        markdown = run([exe] + common + ["--format", "markdown"])
        check_document("%s --batch %d --seed %d" % (program, BATCH, seed), markdown, records, program)

        for name in HOSTILE_NAMES:
            record = renamed(records[0], name)
            done = subprocess.run([record_sheet, program, "markdown"], input=json.dumps(record), capture_output=True,
                                  text=True, timeout=60)
            if done.returncode != 0:
                fail("%s, name %r: record_sheet failed: %s" % (program, name, done.stderr.strip()))
                continue
            check_document("%s, name %r" % (program, name), done.stdout, [record], program)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("%d characters of each program and %d hostile names render cleanly" % (BATCH, len(HOSTILE_NAMES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
