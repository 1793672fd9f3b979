#!/usr/bin/python3
"""The cost of --verify beside the batch's own: each program makes a batch
(--batch N --format jsonl --seed 1) into a file, then verifies that file.
Prints the CPU time (user + system, from the child's rusage) per character
of each, and their ratio; the target is a ratio below 1.

    bench/verify_batch.py [--bin DIR] [--count N] [--json FILE]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

PROGRAMS = ["HUMANGEN", "ALTERGEN", "BEASTGEN"]


def cpu_of(argv, stdout):
    """The child's CPU seconds and its exit status."""
    child = subprocess.Popen(argv, stdout=stdout, stderr=subprocess.PIPE, env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"})
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    return usage.ru_utime + usage.ru_stime, child.returncode, err


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--bin", default=os.path.join(root, "build-bench", "bin"))
    a.add_argument("--count", type=int, default=100000)
    a.add_argument("--json")
    args = a.parse_args()
    rows = {}
    with tempfile.TemporaryDirectory(prefix="chargen-verify-") as work:
        for program in PROGRAMS:
            exe = os.path.join(args.bin, program)
            path = os.path.join(work, program + ".jsonl")
            with open(path, "wb") as out:
                made, status, err = cpu_of([exe, "--batch", str(args.count), "--format", "jsonl", "--seed", "1"], out)
            if status != 0:
                sys.exit("%s --batch failed (%d): %s" % (program, status, err))
            size = os.path.getsize(path)
            with open(os.devnull, "wb") as out:
                verified, status, err = cpu_of([exe, "--verify", path], out)
            if status != 0:
                sys.exit("%s --verify of its own batch ended with %d: %s" % (program, status, err))
            rows[program] = {"batch_us_per_character": made / args.count * 1e6,
                             "verify_us_per_record": verified / args.count * 1e6,
                             "bytes_per_record": size / args.count}
    print("Verifying a batch of %d (CPU per character; target: verify below the batch)" % args.count)
    print("%-10s %12s %12s %7s %10s" % ("", "batch (us)", "verify (us)", "ratio", "bytes/rec"))
    for program, r in rows.items():
        print("%-10s %12.1f %12.1f %7.2f %10.0f" % (program, r["batch_us_per_character"], r["verify_us_per_record"],
                                                    r["verify_us_per_record"] / r["batch_us_per_character"],
                                                    r["bytes_per_record"]))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(rows, f, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
