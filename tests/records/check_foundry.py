#!/usr/bin/python3
"""The Foundry VTT actors of --format foundry against a JSON Schema written
from the Simple World-Building system's template.json and helper.js
(tests/records/foundry/worldbuilding-actor.schema.json), with a real
validator (Debian's python3-jsonschema):

- `PROGRAM --batch 1 --format foundry` on stdout, and `PROGRAM --batch 20
  --format foundry --output DIR` as one file a character, of each program:
  every actor valid; every group of system.groups a group of attributes and
  every group of attributes in system.groups, as the system's sheet reads
  them; the values those of the JSON records of the same seeds (hit points
  as health, the attributes, derived values, percentile results and human
  characteristics, the class and the seed, the mutations with their scores,
  skills with their ratings and natural abilities as items);
- a second batch into the same folder keeps the first one's files;
- a record with a hostile name: the actor keeps the name as it is, and its
  biography (HTML) holds no markup from it; an empty name gives the actor
  the genotype's name (Foundry refuses an actor without one);
- actors broken by hand, one fault each, are refused by the schema.

Usage: check_foundry.py SCHEMA BIN_DIR RECORD_SHEET
"""

import copy
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_markdown  # noqa: E402  (renamed: a record with another name; abilities)

try:
    import jsonschema
except ImportError:
    sys.exit("check_foundry.py: python3-jsonschema is not installed (scripts/setup.sh lists it in TEST_PACKAGES)")

PROGRAMS = ("HUMANGEN", "ALTERGEN", "BEASTGEN")
BATCH = 20
failures = []


def fail(text):
    failures.append(text)


def run(argv, stdin=None):
    return subprocess.run(argv, capture_output=True, check=True, timeout=120, input=stdin).stdout.decode("utf-8")


def check_groups(where, system):
    groups, attributes = system["groups"], system["attributes"]
    for key in groups:
        if not isinstance(attributes.get(key), dict) or "dtype" in attributes[key]:
            fail("%s: the group %s has no attributes" % (where, key))
    for key, value in attributes.items():
        if "dtype" not in value and key not in groups:
            fail("%s: the attributes %s are in no group" % (where, key))


def check_actor(where, validator, actor, record):
    for e in validator.iter_errors(actor):
        fail("%s: %s at /%s" % (where, e.message, "/".join(str(p) for p in e.absolute_path)))
        return
    system = actor["system"]
    check_groups(where, system)
    a = system["attributes"]

    def same(what, got, wanted):
        if got != wanted:
            fail("%s: %s is %r, the record gives %r" % (where, what, got, wanted))

    kind = "Mutated " + record["stock"]["name"] if "stock" in record else record["genotype"]
    same("the name", actor["name"], record["name"] or kind)
    same("the health", system["health"], {"value": record["derived"]["hit_points"], "min": 0,
                                          "max": record["derived"]["hit_points"]})
    for key, value in record["attributes"].items():
        same("attribute " + key, a["scores"][key]["value"], value)
    for key, value in record["derived"].items():
        same("derived " + key, a["derived"][key]["value"], value)
    for key in ("read_write", "swim", "ride"):
        same(key, a["checks"][key]["value"], record[key])
    for key, value in record.get("human_characteristics", {}).items():
        same("characteristic " + key, a["characteristics"][key]["value"], value)
    for key in ("class", "cryptic_alliance", "seed", "program", "name"):
        same(key, a["record"][key]["value"], record[key])
    items = [(i["name"], i["system"]["attributes"]["kind"]["value"],
              {k: v["value"] for k, v in i["system"]["attributes"].items() if k != "kind"}) for i in actor["items"]]
    wanted = []
    for side, kind_text in (("physical_mutations", "Physical mutation"), ("mental_mutations", "Mental mutation")):
        for m in record.get(side, []):
            wanted.append((m["name"], kind_text, {k: v for k, v in m.items() if k != "name"}))
    wanted += [(s["name"], "Skill", {"rating": s["rating"]}) for s in record["skills"]]
    if "stock" in record:
        wanted += [(n, "Natural ability", {}) for n in check_markdown.abilities(record["stock"]["natural_abilities"])]
    if sorted(items, key=repr) != sorted(wanted, key=repr):
        fail("%s: the items are %s, the record gives %s" % (where, items, wanted))
    ids = [i["_id"] for i in actor["items"]]
    if len(set(ids)) != len(ids):
        fail("%s: two items have one id" % where)
    if re.search(r"<(?!/?p>)", system["biography"]):
        fail("%s: the biography holds markup: %r" % (where, system["biography"]))


# Each: what it breaks, and the change.
def put(path, value):
    def change(actor):
        *parents, last = path
        for p in parents:
            actor = actor[p]
        actor[last] = value
    return change


BROKEN = [
    ("an empty name", put(["name"], "")),
    ("another type of actor", put(["type"], "npc")),
    ("a type of attribute the system lacks", put(["system", "attributes", "scores", "dexterity", "dtype"], "Integer")),
    ("a number as text", put(["system", "attributes", "scores", "dexterity", "value"], "12")),
    ("a group called attributes", put(["system", "groups", "attributes"], {"label": "x"})),
    ("a key with a dot", put(["system", "attributes", "scores", "a.b"], {"value": 1, "dtype": "Number"})),
    ("a key with a blank", put(["system", "attributes", "my group"], {"value": 1, "dtype": "Number"})),
    ("health without its maximum", put(["system", "health"], {"value": 3, "min": 0})),
    ("a field the template lacks", put(["system", "hit_points"], 12)),
    ("an item of another type", lambda a: a["items"][0].__setitem__("type", "weapon")),
    ("an item without its weight", lambda a: a["items"][0]["system"].pop("weight")),
]


def main():
    schema_path, bin_dir, record_sheet = sys.argv[1:4]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    cls = jsonschema.validators.validator_for(schema)
    cls.check_schema(schema)
    validator = cls(schema)
    with tempfile.TemporaryDirectory() as work:
        for seed, program in enumerate(PROGRAMS, start=31):
            exe = os.path.join(bin_dir, program)
            common = ["--batch", str(BATCH), "--seed", str(seed)]
            records = {r["seed"]: r for r in map(json.loads, run([exe] + common + ["--format", "jsonl"]).splitlines())}
            first = records[seed]
            check_actor("%s --batch 1" % program, validator,
                        json.loads(run([exe, "--batch", "1", "--seed", str(seed), "--format", "foundry"])), first)

            folder = os.path.join(work, program, "actors")
            run([exe] + common + ["--format", "foundry", "--output", folder])
            names = sorted(os.listdir(folder))
            if len(names) != BATCH:
                fail("%s --output: %d files for %d characters" % (program, len(names), BATCH))
            for name in names:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    actor = json.load(f)
                record = records.get(actor["system"]["attributes"]["record"]["seed"]["value"])
                if record is None or not name.endswith("-%d.json" % record["seed"]):
                    fail("%s --output: %s is no character of the batch" % (program, name))
                    continue
                check_actor("%s --output %s" % (program, name), validator, actor, record)
            before = {n: open(os.path.join(folder, n), "rb").read() for n in names}
            run([exe] + common + ["--format", "foundry", "--output", folder])
            after = sorted(os.listdir(folder))
            if len(after) != 2 * BATCH or any(open(os.path.join(folder, n), "rb").read() != b for n, b in before.items()):
                fail("%s --output again: %d files, the first batch's changed or gone" % (program, len(after)))

            for name in ["<script>alert(1)", "Tom & \"Jerry\" 'x'", "a.b c", ""]:
                record = check_markdown.renamed(first, name)
                actor = json.loads(run([record_sheet, program, "foundry"], json.dumps(record).encode("utf-8")))
                check_actor("%s, name %r" % (program, name), validator, actor, record)

            for what, change in BROKEN:
                actor = json.loads(run([exe, "--batch", "1", "--seed", str(seed), "--format", "foundry"]))
                if not actor["items"]:
                    continue
                broken = copy.deepcopy(actor)
                change(broken)
                if validator.is_valid(broken):
                    fail("%s: the schema takes %s" % (program, what))
    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("%d actors of each program valid and as their records; %d broken actors refused" % (BATCH + 1, len(BROKEN)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
