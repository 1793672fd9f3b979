#!/usr/bin/python3
"""Measures what a user of the three programs feels, beside dialog, and prints
one table. Run through bench/run, which builds the programs first; see
bench/README.md for what each figure means."""

import argparse
import json
import os
import random
import re
import select
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    import pyte  # noqa: F401
except ImportError:
    sys.stderr.write("measure.py: python3-pyte is not installed (bench/run installs it)\n")
    sys.exit(77)   # the smoke test counts this as skipped

from fewest import changed_rows, fewest_bytes  # noqa: E402
from ptyrun import Run, key_strings  # noqa: E402
from scenes import advance, at_class_list, at_final_menu, at_skill_entry  # noqa: E402
from termscreen import Screen  # noqa: E402
import tmuxscreen  # noqa: E402

if not tmuxscreen.available():
    sys.stderr.write("measure.py: tmux is not installed (bench/run installs it); the screens are checked in it\n")
    sys.exit(77)

PROGRAMS = ("HUMANGEN", "ALTERGEN", "BEASTGEN")
DIALOG = "dialog"
WHIPTAIL = "whiptail"
PEERS = (DIALOG, WHIPTAIL)
COLUMNS = PROGRAMS + PEERS
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

FIRST_FRAME_TEXT = {"HUMANGEN": "Keep These Statistics (Y/N)", "ALTERGEN": "Keep These Statistics (Y/N)",
                    "BEASTGEN": "CHOOSE A BASIC STOCK", DIALOG: "Cancel", WHIPTAIL: "<Cancel>"}


class Settings:
    def __init__(self, a):
        self.bin = a.bin
        self.runs = a.runs
        self.batch_sizes = QUICK_BATCH_SIZES if a.quick else BATCH_SIZES
        self.frame_runs = a.frame_runs
        self.byte_runs = a.byte_runs
        self.idle = a.idle
        self.quiet = a.quiet
        self.dialog = a.dialog
        self.whiptail = a.whiptail
        self.keys = key_strings()
        self.checker = None   # the TmuxScreen the byte runs check their screens against


# ---- The programs ----

def stock_names():
    """The 57 stock names, for a dialog menu as long as the stock list."""
    try:
        with open(os.path.join(SOURCE_ROOT, "rules", "stock_data.h")) as f:
            names = re.findall(r'/\*\s*\d+ \*/ \{[^"]*"([^"]+)"', f.read())
    except OSError:
        names = []
    return names if len(names) == 57 else ["Stock %d" % (i + 1) for i in range(57)]


def argv_for(name, s):
    if name in PEERS:
        argv = [s.dialog if name == DIALOG else s.whiptail, "--menu", "CHOOSE A BASIC STOCK", "20", "40", "12"]
        for i, n in enumerate(stock_names()):
            argv += [str(i + 1), n]
        return argv
    return [os.path.join(s.bin, name)]


def start(name, s, checker=None):
    """Starts a program and waits for its first complete frame; returns the
    run and the bytes of that frame. With a checker, the screen is compared
    with tmux's after the first frame and after every key."""
    r = Run(argv_for(name, s), checker=checker)
    out = r.settle(s.quiet, limit=10.0, expect=FIRST_FRAME_TEXT[name])
    if FIRST_FRAME_TEXT[name] not in r.screen.text():
        text = r.screen.text()
        r.close()
        raise RuntimeError("%s did not show its first screen:\n%s" % (name, text))
    r.check_screen("the first frame")
    return r, out


def blank_state():
    return Screen().state()


# ---- Timings: first frame and Escape ----

def first_frame_run(name, s):
    """From just before fork to the last byte of the first screen."""
    r, _ = start(name, s)
    try:
        return (r.last_byte_at - r.started) * 1000
    finally:
        r.close()


def escape_run(name, s):
    r, _ = start(name, s)
    try:
        if name == "HUMANGEN":
            r.press(b"y", s.quiet)
        elif name == "ALTERGEN":
            advance(r, s.keys, at_class_list, quiet=s.quiet)
        _, before, after, answer = r.press(s.keys["escape"], s.quiet, first_wait=3.0)
        escape_ms = None
        if answer is not None and (r.exited or changed_rows(before, after)):
            escape_ms = answer * 1000
        return escape_ms
    finally:
        r.close()


def trivial_run():
    """A trivial program started the same way: /bin/echo in the same pty and
    environment, from just before fork to its last byte (its output, read
    before the pty closes)."""
    r = Run(["/bin/echo", "ready"])
    try:
        r.settle(0.12, limit=10.0, expect="ready")
        return (r.last_byte_at - r.started) * 1000 if r.last_byte_at is not None else None
    finally:
        r.close()


# ---- Bytes per change ----

def measured(r, key, s, **kw):
    """(bytes sent, fewest bytes, write calls, screen right in tmux) for one
    key, and the screens."""
    out, before, after, _ = r.press(key, s.quiet, **kw)
    return (len(out), fewest_bytes(before, after), r.last_writes, r.last_fault is None), before, after


def walk_list(r, s, res):
    """Down (bar only), Downs up to the first that scrolls, End, PgUp, Home."""
    res["bar"], _, _ = measured(r, s.keys["down"], s)
    for _ in range(60):
        figures, before, after = measured(r, s.keys["down"], s)
        if len(changed_rows(before, after)) > 4:
            res["scroll"] = figures
            break
    res["end"], _, _ = measured(r, s.keys["end"], s)
    res["pgup"], _, _ = measured(r, s.keys["pgup"], s)
    res["home"], _, _ = measured(r, s.keys["home"], s)


def through_the_steps(r, s, res):
    """N at the attribute screen, a digit on the skill screen, a sheet page."""
    if "Keep These Statistics (Y/N)" in r.screen.text():
        res["redraw_n"], _, _ = measured(r, b"n", s)
    advance(r, s.keys, at_skill_entry, quiet=s.quiet)
    res["digit"], _, _ = measured(r, b"4", s)
    advance(r, s.keys, at_final_menu, quiet=s.quiet)
    res["sheet"], _, _ = measured(r, s.keys["enter"], s)


def byte_run(name, s):
    r, out = start(name, s, s.checker)
    res = {}
    try:
        res["first"] = (len(out), fewest_bytes(blank_state(), r.screen.state()), r.write_calls(),
                        r.last_fault is None)
        if name in ("BEASTGEN",) + PEERS:
            walk_list(r, s, res)
        if name == "BEASTGEN":
            r.press(s.keys["escape"], s.quiet)   # takes the highlighted stock
            if "Keep These Statistics (Y/N)" not in r.screen.text():
                raise RuntimeError("BEASTGEN did not go on to the attributes:\n" + r.screen.text())
        if name not in PEERS:
            through_the_steps(r, s, res)
        res["rss"] = r.peak_rss_kib()
        res["screens"] = (r.checks - len(r.faults), r.checks)
        if r.faults:
            what, found = r.faults[0]
            sys.stderr.write("measure.py: %s: %d of %d screens differ from tmux's; the first, after %s:\n  %s\n"
                             % (name, len(r.faults), r.checks, what, "\n  ".join(found)))
        return res
    finally:
        r.close()


# ---- Idle CPU ----

def idle_cpu(names, s):
    """All programs wait at their first prompt at once; CPU they use meanwhile."""
    runs = {}
    try:
        for n in names:
            runs[n] = start(n, s)[0]
        before = {n: (r.cpu_seconds(), r.received) for n, r in runs.items()}
        end = time.perf_counter() + s.idle
        while time.perf_counter() < end:
            ready, _, _ = select.select([r.fd for r in runs.values()], [], [], max(0.0, end - time.perf_counter()))
            for r in runs.values():
                if r.fd in ready:
                    r._read_once(0)
        return {n: ((r.cpu_seconds() - before[n][0]) * 1000, r.received - before[n][1]) for n, r in runs.items()}
    finally:
        for r in runs.values():
            r.close()


# ---- The session benchmark ----

def session_cpu(exe, quick):
    if not exe or not os.path.exists(exe):
        return {}
    cmd = [exe, "--benchmark_format=json"]
    if quick:
        cmd.append("--benchmark_min_time=0.05")
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        return {}
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    out = {}
    for b in json.loads(done.stdout)["benchmarks"]:
        name = b["name"].replace("BM_", "")
        if b.get("error_occurred"):
            out[name] = None
        else:
            out[name] = b["cpu_time"] * scale[b["time_unit"]]
    return out


# ---- Batches: characters made in numbers, no terminal ----

BATCH_SIZES = (1000, 10000, 100000)
QUICK_BATCH_SIZES = (1000,)   # a smoke run only shows the row (and a sanitized build is slow)
BATCH_TIMED = 10000


GNU_TIME = "/usr/bin/time"


def batch_run(exe, count, peak=False, where=None, out=None):
    """One `--batch COUNT --format jsonl` into /dev/null (or the file `out`):
    (wall seconds, CPU seconds, peak RSS in KiB or None), from the child's
    rusage. The peak RSS is read through GNU time: a child forked from this
    Python holds its parent's pages until it executes the program, and its
    rusage counts them. `where`: the condition of a batch made to order."""
    argv = [exe, "--batch", str(count), "--format", "jsonl", "--seed", "1"] + (["--where", where] if where else [])
    report = None
    if peak:
        report = os.path.join(os.environ.get("TMPDIR", "/tmp"), "chargen-batch-rss.%d" % os.getpid())
        argv = [GNU_TIME, "-f", "%M", "-o", report] + argv
    with open(out or os.devnull, "wb") as null:
        started = time.perf_counter()
        child = subprocess.Popen(argv, stdout=null, stderr=subprocess.PIPE)
        err = child.stderr.read().decode(errors="replace")
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - started
        child.stderr.close()
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise RuntimeError("%s --batch %d failed (%d): %s" % (exe, count, child.returncode, err))
    rss = None
    if report:
        with open(report) as f:
            rss = int(f.read().split()[-1])
        os.unlink(report)
    return wall, usage.ru_utime + usage.ru_stime, rss


def batch_figures(name, s):
    """The timed batch (median of s.runs) and the peak RSS at each size."""
    exe = os.path.join(s.bin, name)
    timed = [batch_run(exe, BATCH_TIMED) for _ in range(s.runs)]
    rss = {n: batch_run(exe, n, peak=True)[2] for n in s.batch_sizes} if os.path.exists(GNU_TIME) else {}
    plain_us = median(t[1] for t in timed) / BATCH_TIMED * 1e6
    return {"batch_ms": median(t[0] for t in timed) * 1000,
            "batch_us_per_character": plain_us,
            "batch_rss_kib": [rss[n] for n in s.batch_sizes] if rss else None,
            **filtered_batch_figures(exe, s, plain_us)}


# A condition that keeps about one character in twelve in each program: the
# alliance is drawn from a list of 11 or 12, and every list has the Seekers.
FILTER = "alliance=Seekers"


def filtered_batch_figures(exe, s, plain_us):
    """A batch made to order against the plain one: its CPU time per kept
    character, and how many were made for each kept (the kept records state
    their seeds, the last one how far the batch went)."""
    kept = BATCH_TIMED // 10
    out = os.path.join(os.environ.get("TMPDIR", "/tmp"), "chargen-filtered.%d" % os.getpid())
    try:
        timed = [batch_run(exe, kept, where=FILTER, out=out) for _ in range(s.runs)]
        with open(out, "rb") as f:
            lines = f.read().splitlines()
    finally:
        if os.path.exists(out):
            os.unlink(out)
    made = json.loads(lines[-1])["seed"]   # the batch starts at seed 1
    per_kept = median(t[1] for t in timed) / kept * 1e6
    return {"filtered_us_per_kept": per_kept, "filtered_made_per_kept": made / kept,
            "filtered_ratio": per_kept / plain_us if plain_us else None}


# ---- The table ----

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def median_pair(figures):
    """Medians of (sent, fewest, write calls) over runs, and whether the
    screen was right in tmux in every run."""
    figures = [f for f in figures if f is not None]
    if not figures:
        return None
    writes = [f[2] for f in figures if f[2] is not None]
    return (int(statistics.median(f[0] for f in figures)), int(statistics.median(f[1] for f in figures)),
            int(statistics.median(writes)) if writes else None, all(f[3] for f in figures))


def bytes_text(figures):
    """A byte figure counts only when the screen was right."""
    if figures is None:
        return "-"
    if not figures[3]:
        return "screen wrong"
    sent, least = figures[0], figures[1]
    return "%d /%d %.2fx" % (sent, least, sent / least) if least else "%d /0" % sent


def writes_text(figures):
    return "-" if figures is None or figures[2] is None else "%d" % figures[2]


def number_text(v, fmt):
    return "-" if v is None else fmt % v


def rss_text(kib):
    """Peak RSS at each batch size, in MiB."""
    return "-" if not kib else "/".join("%.2f" % (k / 1024) for k in kib)


def verdict(ok):
    return "-" if ok is None else ("yes" if ok else "NO")


def collect(s, names, session_exe, quick):
    results = {n: {} for n in names}
    # Round by round, so that a busy moment of the machine falls on all
    # alike; the first frames in a new order each round, so that no program
    # always follows the same one.
    frames = {n: [] for n in names}
    trivial = []
    order = [None] + names   # None: /bin/echo
    shuffle = random.Random(17).shuffle
    for _ in range(s.frame_runs):
        shuffle(order)
        for n in order:
            if n is None:
                trivial.append(trivial_run())
            else:
                frames[n].append(first_frame_run(n, s))
    escapes = {n: [] for n in names}
    for _ in range(s.runs):
        for n in names:
            escapes[n].append(escape_run(n, s))
    trivial_ms = median(trivial)
    for n in names:
        results[n]["first_ms"] = median(frames[n])
        results[n]["escape_ms"] = median(escapes[n])
        if trivial_ms is not None and results[n]["first_ms"] is not None:
            results[n]["over_trivial_ms"] = results[n]["first_ms"] - trivial_ms
    results["trivial_ms"] = trivial_ms
    for n in names:
        runs = [byte_run(n, s) for _ in range(s.byte_runs)]
        for k in ("first", "bar", "scroll", "end", "pgup", "home", "digit", "redraw_n", "sheet"):
            results[n][k] = median_pair(r.get(k) for r in runs)
        results[n]["rss_kib"] = max(r["rss"] for r in runs)
        results[n]["screens"] = [sum(r["screens"][i] for r in runs) for i in (0, 1)]
    for n, (cpu_ms, sent) in idle_cpu(names, s).items():
        results[n]["idle_ms"] = cpu_ms
        results[n]["idle_bytes"] = sent
    for n in names:
        if n in PROGRAMS:
            results[n].update(batch_figures(n, s))
    for n, us in session_cpu(session_exe, quick).items():
        if n in results:
            results[n]["session_us"] = us
    return results


def table(results, s):
    d = results.get(DIALOG, {})
    ours = [results[n] for n in PROGRAMS if n in results]
    cols = [n for n in COLUMNS if n in results]

    def worst(key):
        vals = [o.get(key) for o in ours if o.get(key) is not None]
        return max(vals) if vals else None

    def ratio_of(key):
        """The worst ratio of our programs; infinite where a screen was wrong."""
        vals = [o[key][0] / o[key][1] if o[key][3] else float("inf") for o in ours if o.get(key) and o[key][1]]
        return max(vals) if vals else None

    def le(a, b):
        return None if a is None or b is None else a <= b

    def sent(key, r=None):
        p = (r or {}).get(key)
        return p[0] if p else None

    beast = results.get("BEASTGEN", {})
    peers = [results[p] for p in PEERS if p in results]

    def ratio(r, key):
        """None without a figure; infinite where the screen was wrong: our
        program then misses its target, and a peer sets it no bar."""
        f = r.get(key)
        if not f or not f[1]:
            return None
        return f[0] / f[1] if f[3] else float("inf")

    def key_target(key, limit, list_figure):
        """At most `limit` times the fewest bytes; for the list (BEASTGEN's),
        also a ratio at or below each peer's for the same key."""
        worst_ratio = ratio_of(key)
        if worst_ratio is None:
            return None
        ok = worst_ratio <= limit
        if list_figure:
            for p in peers:
                if ratio(p, key) is not None:
                    ok = ok and ratio(beast, key) <= ratio(p, key)
        return ok

    def smaller_first_frame():
        """BEASTGEN's first frame (the list) in fewer bytes than each peer's."""
        mine = sent("first", beast)
        return all(mine < sent("first", p) for p in peers if sent("first", p) is not None)

    def and_bytes_at_most_dialogs(ok, key):
        """The bar move and the scroll, also in no more bytes than dialog's."""
        if ok is None:
            return None
        return ok and le(sent(key, beast), sent(key, d)) is not False

    def screens_text(r):
        right_total = r.get("screens")
        return "-" if not right_total else "%d/%d" % tuple(right_total)

    checked = [results[n]["screens"] for n in cols if results[n].get("screens")]
    rows = [
        ("Screens as tmux shows", screens_text, "all",
         None if not checked else all(right == total for right, total in checked)),
        ("First frame, time (ms)", lambda r: number_text(r.get("first_ms"), "%.1f"),
         "<= dialog", le(worst("first_ms"), d.get("first_ms"))),
        ("  over /bin/echo (ms)", lambda r: number_text(r.get("over_trivial_ms"), "%.1f"), "<= 1",
         le(worst("over_trivial_ms"), 1.0)),
        ("First frame, bytes", lambda r: bytes_text(r.get("first")), "<=1.25x, < peers",
         None if not beast.get("first") else key_target("first", 1.25, False) and smaller_first_frame()),
        ("Down, bar only", lambda r: bytes_text(r.get("bar")), "<=1.15x, <= peers",
         and_bytes_at_most_dialogs(key_target("bar", 1.15, True), "bar")),
        ("Down that scrolls", lambda r: bytes_text(r.get("scroll")), "<=1.15x, <= peers",
         and_bytes_at_most_dialogs(key_target("scroll", 1.15, True), "scroll")),
        ("End", lambda r: bytes_text(r.get("end")), "<=1.15x, <= peers", key_target("end", 1.15, True)),
        ("PgUp", lambda r: bytes_text(r.get("pgup")), "<=1.15x, <= peers", key_target("pgup", 1.15, True)),
        ("Home", lambda r: bytes_text(r.get("home")), "<=1.15x, <= peers", key_target("home", 1.15, True)),
        ("Digit, skill screen", lambda r: bytes_text(r.get("digit")), "<= 1.15x", key_target("digit", 1.15, False)),
        ("N, attributes redrawn", lambda r: bytes_text(r.get("redraw_n")), "<= 1.15x",
         key_target("redraw_n", 1.15, False)),
        ("Sheet page shown", lambda r: bytes_text(r.get("sheet")), "<= 1.15x", key_target("sheet", 1.15, False)),
        ("Writes, first frame", lambda r: writes_text(r.get("first")), "", None),
        ("Writes, bar Down", lambda r: writes_text(r.get("bar")), "", None),
        ("Escape answered (ms)", lambda r: number_text(r.get("escape_ms"), "%.1f"), "<= 30",
         le(worst("escape_ms"), 30.0)),
        ("Idle CPU, %g s (ms)" % s.idle, lambda r: number_text(r.get("idle_ms"), "%.2f"), "< 10",
         None if worst("idle_ms") is None else worst("idle_ms") < 10.0 * s.idle / 10.0),
        ("Bytes sent while idle", lambda r: number_text(r.get("idle_bytes"), "%d"), "0",
         None if worst("idle_bytes") is None else worst("idle_bytes") == 0),
        ("Peak RSS (MiB)", lambda r: number_text(r.get("rss_kib") and r["rss_kib"] / 1024, "%.2f"), "<= dialog",
         le(worst("rss_kib"), d.get("rss_kib"))),
        ("Scripted session CPU (us)", lambda r: number_text(r.get("session_us"), "%.0f"), "< 1000",
         None if worst("session_us") is None else worst("session_us") < 1000),
        ("Batch CPU per char. (us)", lambda r: number_text(r.get("batch_us_per_character"), "%.1f"), "", None),
        ("Kept 1 in N: N", lambda r: number_text(r.get("filtered_made_per_kept"), "%.1f"), "", None),
        ("Kept 1 in N: CPU/kept", lambda r: number_text(r.get("filtered_ratio"), "%.1fx"), "<= N x plain",
         None if not ours or not all(o.get("filtered_ratio") for o in ours) else
         all(o["filtered_ratio"] <= o["filtered_made_per_kept"] for o in ours)),
        ("Batch of 10,000 (ms)", lambda r: number_text(r.get("batch_ms"), "%.0f"), "< 500",
         None if worst("batch_ms") is None else worst("batch_ms") < 500),
        ("Batch RSS " + "/".join("%dk" % (n // 1000) for n in s.batch_sizes), lambda r: rss_text(r.get("batch_rss_kib")),
         "+ <= 0.5 MiB",
         None if not ours or not all(o.get("batch_rss_kib") for o in ours) else
         all(max(o["batch_rss_kib"]) - min(o["batch_rss_kib"]) <= 512 for o in ours)),
    ]
    w0, w, wt = 26, 19, 18
    lines = ["%-*s" % (w0, "Measure") + "".join("%-*s" % (w, c) for c in cols) + "%-*s%s" % (wt, "Target", "Met")]
    lines.append("-" * len(lines[0]))
    for label, cell, target, ok in rows:
        lines.append("%-*s" % (w0, label) + "".join("%-*s" % (w, cell(results[c])) for c in cols)
                     + "%-*s%s" % (wt, target, verdict(ok) if target else ""))
    return "\n".join(lines)


def tmux_version():
    done = subprocess.run(["tmux", "-V"], capture_output=True, text=True)
    return done.stdout.split()[-1] if done.returncode == 0 and done.stdout.split() else "?"


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--bin", default=os.path.join(SOURCE_ROOT, "build-bench", "bin"),
                   help="folder holding HUMANGEN, ALTERGEN and BEASTGEN")
    p.add_argument("--session-bench", help="the session_bench program (Google Benchmark)")
    p.add_argument("--runs", type=int, default=7, help="runs for each timing (median)")
    p.add_argument("--frame-runs", type=int, default=31,
                   help="runs for the time to the first frame (median; the start varies most)")
    p.add_argument("--byte-runs", type=int, default=3, help="runs for each byte count (median)")
    p.add_argument("--idle", type=float, default=10.0, help="seconds to wait at a prompt")
    p.add_argument("--quiet", type=float, default=0.12, help="silence that ends an answer (s)")
    p.add_argument("--dialog", default=shutil.which("dialog"), help="the dialog program")
    p.add_argument("--whiptail", default=shutil.which("whiptail"), help="the whiptail program")
    p.add_argument("--quick", action="store_true", help="one run of each, 1 s idle (a smoke test)")
    p.add_argument("--json", help="also write the figures to this file")
    a = p.parse_args()
    if a.quick:
        a.runs, a.frame_runs, a.byte_runs, a.idle = 1, 1, 1, 1.0
    s = Settings(a)
    names = list(PROGRAMS) + ([DIALOG] if s.dialog else []) + ([WHIPTAIL] if s.whiptail else [])
    with tmuxscreen.TmuxScreen() as checker:
        s.checker = checker
        results = collect(s, names, a.session_bench, a.quick)
    print("TERM=xterm-256color, 80 x 25, %s; medians of %d runs (first frame: %d; bytes: %d); bytes shown as"
          " sent /fewest ratio" % (time.strftime("%Y-%m-%d"), s.runs, s.frame_runs, s.byte_runs))
    print("Every screen of the byte runs compared with tmux %s's after the same bytes" % tmux_version())
    print(table(results, s))
    if results.get("trivial_ms") is not None:
        print("(/bin/echo started the same way: %.1f ms to its output)" % results["trivial_ms"])
    if not s.dialog:
        print("(dialog is not installed: no comparison column)")
    if a.json:
        with open(a.json, "w") as f:
            json.dump(results, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
