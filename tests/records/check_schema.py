#!/usr/bin/python3
"""The record files against share/character.schema.json, with a real
validator (Debian's python3-jsonschema, draft 2020-12):

- every record of `PROGRAM --batch 200 --format jsonl` of each program is valid;
- the schema's lists (programs, genotypes, classes and their skills,
  alliances, attribute ranges, stocks, mutations with and without a power
  score, the characters a name may hold) are those of the programs' tables,
  as record_tables prints them;
- records broken by hand, one fault each, are refused, for that field.

Usage: check_schema.py SCHEMA BIN_DIR RECORD_TABLES
"""

import copy
import json
import re
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("check_schema.py: python3-jsonschema is not installed (scripts/setup.sh lists it in TEST_PACKAGES)")

PROGRAMS = ("HUMANGEN", "ALTERGEN", "BEASTGEN")
BATCH = 200
failures = []


def fail(text):
    failures.append(text)


def batch(bin_dir, program, count, seed):
    out = subprocess.run([bin_dir + "/" + program, "--batch", str(count), "--seed", str(seed), "--format", "jsonl"],
                         capture_output=True, text=True, check=True, timeout=120).stdout
    lines = out.splitlines()
    if len(lines) != count:
        fail("%s --batch %d wrote %d lines" % (program, count, len(lines)))
    return [json.loads(line) for line in lines]


def where(error):
    return "/".join(str(p) for p in error.absolute_path)


def all_errors(validator, record):
    """Every error, with those inside combinators (their context) too."""
    stack, found = list(validator.iter_errors(record)), []
    while stack:
        e = stack.pop()
        found.append(e)
        stack.extend(e.context or [])
    return found


# ---- The records the programs write ----

def check_batches(validator, bin_dir):
    records = {}
    for seed, program in enumerate(PROGRAMS, start=1):
        records[program] = batch(bin_dir, program, BATCH, seed * 1000)
        for i, record in enumerate(records[program]):
            errors = list(validator.iter_errors(record))
            if errors:
                fail("%s --batch record %d (seed %d): %s at /%s" % (program, i, record.get("seed"), errors[0].message,
                                                                      where(errors[0])))
    return records


# ---- The schema's lists against the tables ----

def check_tables(schema, tables):
    props, defs = schema["properties"], schema["$defs"]

    def same(what, got, wanted):
        if list(got) != list(wanted):
            fail("the schema's %s: %s; the tables: %s" % (what, got, wanted))

    def same_set(what, got, wanted):
        if sorted(got) != sorted(wanted):
            fail("the schema's %s differ from the tables: only in the schema %s, only in the tables %s"
                 % (what, sorted(set(got) - set(wanted)), sorted(set(wanted) - set(got))))

    def rule(key, value):
        for r in schema["allOf"]:
            if r["if"]["properties"].get(key, {}).get("const") == value:
                return r["then"]
        fail("the schema has no rule for %s %s" % (key, value))
        return {"properties": {}}

    same("programs", props["program"]["enum"], PROGRAMS)
    same("genotypes", props["genotype"]["enum"], [tables["programs"][p]["genotype"] for p in PROGRAMS])
    for program in PROGRAMS:
        t, r = tables["programs"][program], rule("program", program)["properties"]
        same(program + " genotype", [r["genotype"]["const"]], [t["genotype"]])
        same(program + " classes", r["class"]["enum"], t["classes"])
        same(program + " alliances", r["cryptic_alliance"]["enum"], t["alliances"])
        for key, (low, high) in t["attributes"].items():
            a = r["attributes"]["properties"][key]
            same("%s %s range" % (program, key), [a["minimum"], a["maximum"]], [low, high])
    same_set("classes", props["class"]["enum"], tables["classes"].keys())
    for name, c in tables["classes"].items():
        then = rule("class", name)["properties"]
        same(name + " skills", [s["properties"]["name"]["const"] for s in then["skills"]["prefixItems"]], c["skills"])
        same_set(name + " results that cannot fail",
                 [k for k, v in then.items() if v == {"const": True}], c["sure"])
    same("stocks", defs["stock"]["properties"]["name"]["enum"], [s["name"] for s in tables["stocks"]])
    longest = max(len(a) for s in tables["stocks"] for a in s["natural_abilities"])
    if longest > defs["stock"]["properties"]["natural_abilities"]["items"]["maxLength"]:
        fail("an ability line of %d characters is longer than the schema allows" % longest)
    for side, d in (("physical_mutations", "physical_mutation"), ("mental_mutations", "mental_mutation")):
        t = tables[side]
        same_set(side, defs[d]["properties"]["name"]["enum"], t["with_mp"] + t["without_mp"])
        same_set(side + " with a power score", defs[d]["if"]["properties"]["name"]["enum"], t["with_mp"])
    # A name is refused where this finds a character.
    refused = re.compile(props["name"]["not"]["pattern"])
    for c in tables["name_characters"]:
        if bool(refused.search("a" + c["text"])) == c["taken"]:
            fail("the schema %s a name with code %d (%r), the programs %s it"
                 % ("takes" if not c["taken"] else "refuses", c["code"], c["text"],
                    "take" if c["taken"] else "refuse"))


# ---- Records broken by hand ----

def put(path, value):
    """A change that sets (or, for value DELETE, removes) the field at path."""
    def change(r):
        *parents, last = path
        for p in parents:
            r = r[p]
        if value is DELETE:
            del r[last]
        else:
            r[last] = value
    return change


DELETE = object()


def first_with(records, test):
    for r in records:
        if test(r):
            return r
    return None


def powered(r, side):
    return [i for i, m in enumerate(r[side]) if "mp" in m]


def plain(r, side):
    return [i for i, m in enumerate(r[side]) if "mp" not in m]


def set_in_list(side, pick, key, value):
    def change(r):
        m = r[side][pick(r)[0]]
        if value is DELETE:
            del m[key]
        else:
            m[key] = value
    return change


# Each case: what it breaks, the program's record it starts from (with a
# condition it needs), the change, and the field the validator must name
# ("" for the record itself, as for a missing field).
CASES = [
    ("format of another file", "HUMANGEN", None, put(["format"], "character"), "format"),
    ("unknown version", "ALTERGEN", None, put(["version"], 3), "version"),
    ("version as text", "ALTERGEN", None, put(["version"], "1"), "version"),
    ("unknown program", "HUMANGEN", None, put(["program"], "MONSTERGEN"), "program"),
    ("genotype of another program", "HUMANGEN", None, put(["genotype"], "Altered Human"), "genotype"),
    ("time without its zone", "BEASTGEN", None, put(["made"], "2026-12-24T21:05:00"), "made"),
    ("month 13", "BEASTGEN", None, put(["made"], "2026-13-24T21:05:00Z"), "made"),
    ("negative seed", "HUMANGEN", None, put(["seed"], -1), "seed"),
    ("seed above 32 bits", "HUMANGEN", None, put(["seed"], 4294967296), "seed"),
    ("name of 21 characters", "ALTERGEN", None, put(["name"], "A" * 21), "name"),
    ("name with a bell", "ALTERGEN", None, put(["name"], "Bell\u0007"), "name"),
    ("name with a line feed", "ALTERGEN", None, put(["name"], "Two\nLines"), "name"),
    ("name with a picture character", "BEASTGEN", None, put(["name"], "Smiley \u263a"), "name"),
    ("name the code page lacks", "BEASTGEN", None, put(["name"], "Euro \u20ac"), "name"),
    ("name as a number", "HUMANGEN", None, put(["name"], 7), "name"),
    ("level 2", "HUMANGEN", None, put(["level"], 2), "level"),
    ("unknown field", "HUMANGEN", None, put(["notes"], "friendly"), ""),
    ("attribute missing", "HUMANGEN", None, put(["attributes", "senses"], DELETE), "attributes"),
    ("unknown attribute", "HUMANGEN", None, put(["attributes", "luck"], 10), "attributes"),
    ("attribute as text", "HUMANGEN", None, put(["attributes", "dexterity"], "12"), "attributes/dexterity"),
    ("attribute as a fraction", "HUMANGEN", None, put(["attributes", "dexterity"], 12.5), "attributes/dexterity"),
    ("human constitution above 21", "HUMANGEN", None, put(["attributes", "constitution"], 22), "attributes/constitution"),
    ("human senses above 18", "HUMANGEN", None, put(["attributes", "senses"], 19), "attributes/senses"),
    ("altered constitution below 8", "ALTERGEN", None, put(["attributes", "constitution"], 7), "attributes/constitution"),
    ("animal strength above every stock's", "BEASTGEN", None, put(["attributes", "physical_strength"], 30),
     "attributes/physical_strength"),
    ("stock in a human record", "HUMANGEN", None,
     put(["stock"], {"name": "Otter", "natural_abilities": ["Bite for 1d4 damage", ""]}), "stock"),
    ("mutations in a human record", "HUMANGEN", None, put(["physical_mutations"], []), "physical_mutations"),
    ("human characteristics in an altered record", "ALTERGEN", None,
     put(["human_characteristics"], {"speech": True, "bipedal": True, "manipulate_tools": True, "size_change": True}),
     "human_characteristics"),
    ("mental mutations missing", "ALTERGEN", None, put(["mental_mutations"], DELETE), ""),
    ("stock missing", "BEASTGEN", None, put(["stock"], DELETE), ""),
    ("human characteristics missing", "BEASTGEN", None, put(["human_characteristics"], DELETE), ""),
    ("characteristic as Yes", "BEASTGEN", None, put(["human_characteristics", "speech"], "Yes"),
     "human_characteristics/speech"),
    ("unknown stock", "BEASTGEN", None, put(["stock", "name"], "Dragon"), "stock/name"),
    ("one line of abilities", "BEASTGEN", None, put(["stock", "natural_abilities"], ["Bite for 1d4 damage"]),
     "stock/natural_abilities"),
    ("bipedal speed of a human", "HUMANGEN", None, put(["derived", "bipedal_speed"], 5), "derived/bipedal_speed"),
    ("bipedal speed missing for an animal", "BEASTGEN", None, put(["derived", "bipedal_speed"], DELETE), "derived"),
    ("derived value as text", "ALTERGEN", None, put(["derived", "ac"], "13"), "derived/ac"),
    ("derived value missing", "ALTERGEN", None, put(["derived", "health"], DELETE), "derived"),
    ("unknown derived value", "ALTERGEN", None, put(["derived", "luck"], 3), "derived"),
    ("Esper for a human", "HUMANGEN", None, put(["class"], "Esper"), "class"),
    ("unknown class", "HUMANGEN", None, put(["class"], "Bard"), "class"),
    ("Esper without a mental power", "ALTERGEN", lambda r: r["class"] == "Esper",
     lambda r: r.__setitem__("mental_mutations", [m for m in r["mental_mutations"] if "mp" not in m]),
     "mental_mutations"),
    ("alliance of another program", "HUMANGEN", None, put(["cryptic_alliance"], "Zoopremists"), "cryptic_alliance"),
    ("unknown alliance", "BEASTGEN", None, put(["cryptic_alliance"], "The Bakers"), "cryptic_alliance"),
    ("rating 9", "HUMANGEN", None, put(["skills", 0, "rating"], 9), "skills/0/rating"),
    ("rating 0", "ALTERGEN", None, put(["skills", 1, "rating"], 0), "skills/1/rating"),
    ("rating as text", "BEASTGEN", None, put(["skills", 0, "rating"], "4"), "skills/0/rating"),
    ("skill of another class", "HUMANGEN", lambda r: r["class"] != "Esper", put(["skills", 0, "name"], "Hypnosis"),
     "skills/0/name"),
    ("skills in another order", "ALTERGEN", None, lambda r: r["skills"].reverse(), "skills/0/name"),
    ("a skill left out", "ALTERGEN", None, lambda r: r["skills"].pop(), "skills"),
    ("a field in a skill", "HUMANGEN", None, put(["skills", 0, "note"], ""), "skills/0"),
    ("Enforcer failing to ride", "HUMANGEN", lambda r: r["class"] == "Enforcer", put(["ride"], False), "ride"),
    ("Examiner failing to read", "ALTERGEN", lambda r: r["class"] == "Examiner", put(["read_write"], False),
     "read_write"),
    ("Scout failing to swim", "BEASTGEN", lambda r: r["class"] == "Scout", put(["swim"], False), "swim"),
    ("result as null", "HUMANGEN", None, put(["swim"], None), "swim"),
    ("unknown mutation", "ALTERGEN", lambda r: r["physical_mutations"],
     put(["physical_mutations", 0, "name"], "Third Eye"), "physical_mutations/0/name"),
    ("mental mutation in the physical list", "ALTERGEN", lambda r: plain(r, "physical_mutations"),
     set_in_list("physical_mutations", lambda r: plain(r, "physical_mutations"), "name", "Duality"),
     "physical_mutations"),
    ("the entry that adds two draws", "BEASTGEN", lambda r: r["physical_mutations"],
     put(["physical_mutations", 0, "name"], "Roll 2 Phys Mutations"), "physical_mutations/0/name"),
    ("a power without its MP", "ALTERGEN", lambda r: powered(r, "mental_mutations"),
     set_in_list("mental_mutations", lambda r: powered(r, "mental_mutations"), "mp", DELETE), "mental_mutations"),
    ("a power without its MHAC", "BEASTGEN", lambda r: powered(r, "mental_mutations"),
     set_in_list("mental_mutations", lambda r: powered(r, "mental_mutations"), "mhac", DELETE), "mental_mutations"),
    ("MP on a mutation without a power", "ALTERGEN", lambda r: plain(r, "mental_mutations"),
     set_in_list("mental_mutations", lambda r: plain(r, "mental_mutations"), "mp", 10), "mental_mutations"),
    ("MHAC on a physical mutation", "BEASTGEN", lambda r: powered(r, "physical_mutations"),
     set_in_list("physical_mutations", lambda r: powered(r, "physical_mutations"), "mhac", 0), "physical_mutations"),
    ("MP 19", "ALTERGEN", lambda r: powered(r, "mental_mutations"),
     set_in_list("mental_mutations", lambda r: powered(r, "mental_mutations"), "mp", 19), "mental_mutations"),
    ("MP 2", "BEASTGEN", lambda r: powered(r, "physical_mutations"),
     set_in_list("physical_mutations", lambda r: powered(r, "physical_mutations"), "mp", 2), "physical_mutations"),
    ("MHAC 8", "ALTERGEN", lambda r: powered(r, "mental_mutations"),
     set_in_list("mental_mutations", lambda r: powered(r, "mental_mutations"), "mhac", 8), "mental_mutations"),
    ("two defects in one list", "ALTERGEN", None,
     put(["mental_mutations"], [{"name": "Phobia (D)"}, {"name": "Seizures (D)"}]), "mental_mutations"),
    ("sixteen mutations", "BEASTGEN", None, put(["physical_mutations"], [{"name": "Gills"}] * 16),
     "physical_mutations"),
    ("mutation as a bare name", "ALTERGEN", None, put(["mental_mutations"], ["Duality"]), "mental_mutations/0"),
]


def check_broken(validator, records):
    for what, program, needs, change, field in CASES:
        base = first_with(records[program], needs or (lambda r: True))
        if base is None:
            fail("%s: no record of %s's batch to start from" % (what, program))
            continue
        broken = copy.deepcopy(base)
        change(broken)
        errors = all_errors(validator, broken)
        if not errors:
            fail("%s (%s): the schema takes it" % (what, program))
        elif not any(where(e) == field or where(e).startswith(field + "/") for e in errors):
            fail("%s (%s): refused, but for %s, not %s" % (what, program, sorted({where(e) for e in errors}),
                                                          field or "the record itself"))


def main():
    schema_path, bin_dir, record_tables = sys.argv[1:4]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    cls = jsonschema.validators.validator_for(schema)
    if cls is not jsonschema.Draft202012Validator:
        fail("the schema is read as %s, not draft 2020-12" % cls.__name__)
    cls.check_schema(schema)
    validator = cls(schema, format_checker=cls.FORMAT_CHECKER)
    records = check_batches(validator, bin_dir)
    tables = json.loads(subprocess.run([record_tables], capture_output=True, text=True, check=True).stdout)
    check_tables(schema, tables)
    check_broken(validator, records)
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("%d records of each program valid; the schema's lists are the tables'; %d broken records refused"
          % (BATCH, len(CASES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
