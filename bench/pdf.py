#!/usr/bin/python3
"""The PDF sheet's figures: the time to write one sheet and a batch of 1,000,
their bytes, the batch's peak memory, and that a batch embeds its fonts once.

    bench/pdf.py BIN_DIR [--runs N]

- one sheet, writer alone: chargen-pdf reading one layout (the process
  whole: PoDoFo's loading, the fonts read and subset, the PDF written);
- one sheet, end to end: PROGRAM --show FILE.json --pdf OUT (the record
  read, the page laid out, the writer started and its PDF written);
- a batch: PROGRAM --batch 1000 --format pdf > OUT, its wall time, bytes,
  peak resident memory (GNU time) and the fonts pdffonts lists.

Targets: one sheet under 20 ms and 100 KB with its fonts; a batch's two
fonts embedded once.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

BIN_DIR = sys.argv[1]
RUNS = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 21
PROGRAMS = ("HUMANGEN", "ALTERGEN", "BEASTGEN")
BATCH = 1000
work = tempfile.mkdtemp(prefix="chargen-pdf-bench-")
env = {"PATH": "/usr/bin:/bin", "HOME": work, "LC_ALL": "C.UTF-8", "PAPERSIZE": "a4"}


def timed(argv, stdin=None, stdout=subprocess.DEVNULL):
    start = time.perf_counter()
    subprocess.run(argv, input=stdin, stdout=stdout, stderr=subprocess.PIPE, env=env, check=True)
    return time.perf_counter() - start


def layout_of(program, record_path):
    """The layout line chargen-pdf reads, as the program hands it over."""
    layout_tool = os.path.join(BIN_DIR, "record_layout")
    if os.path.exists(layout_tool):
        return subprocess.run([layout_tool, program, "a4"], stdin=open(record_path, "rb"), capture_output=True,
                              env=env, check=True).stdout
    return None


rows = []
for program in PROGRAMS:
    exe = os.path.join(BIN_DIR, program)
    record = subprocess.run([exe, "--batch", "1", "--seed", "42", "--format", "jsonl"], capture_output=True, env=env,
                            check=True).stdout
    record_path = os.path.join(work, program + ".json")
    open(record_path, "wb").write(record)
    pdf = os.path.join(work, program + ".pdf")
    ends = []
    for _ in range(RUNS):
        if os.path.exists(pdf):
            os.unlink(pdf)
        ends.append(timed([exe, "--show", record_path, "--pdf", pdf]))
    sheet_bytes = os.path.getsize(pdf)
    layout = layout_of(program, record_path)
    writer = [timed([os.path.join(BIN_DIR, "chargen-pdf")], stdin=layout) for _ in range(RUNS)] if layout else []
    batch_pdf = os.path.join(work, program + "-batch.pdf")
    with open(batch_pdf, "wb") as out:
        report = os.path.join(work, "rss")
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, exe, "--batch", str(BATCH), "--seed", "1", "--format",
                        "pdf"], stdout=out, env=env, check=True)
        batch_seconds = time.perf_counter() - start
    fonts = subprocess.run(["pdffonts", batch_pdf], capture_output=True, env=env, check=True).stdout.decode()
    fonts = [line for line in fonts.splitlines()[2:] if line.strip()]
    pages = subprocess.run(["pdfinfo", batch_pdf], capture_output=True, env=env, check=True).stdout.decode()
    pages = int(next(line.split()[-1] for line in pages.splitlines() if line.startswith("Pages:")))
    rows.append({
        "program": program,
        "sheet_end_to_end_ms": statistics.median(ends) * 1000,
        "sheet_writer_ms": statistics.median(writer) * 1000 if writer else None,
        "sheet_bytes": sheet_bytes,
        "batch_ms": batch_seconds * 1000,
        "batch_bytes": os.path.getsize(batch_pdf),
        "batch_pages": pages,
        "batch_rss_kib": int(open(report).read().split()[-1]),
        "batch_fonts": len(fonts),
        "batch_fonts_embedded": all(line.split()[-5] == "yes" for line in fonts),
    })

print("| Program | One sheet, end to end (ms) | One sheet, writer (ms) | One sheet (KB) | "
      "Batch of 1,000 (ms) | Batch (MB) | Batch pages | Batch peak RSS (MiB) | Batch fonts |")
print("| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- |")
for r in rows:
    print("| %s | %.1f | %s | %.1f | %.0f | %.1f | %d | %.0f | %d, %s |" % (
        r["program"], r["sheet_end_to_end_ms"], "%.1f" % r["sheet_writer_ms"] if r["sheet_writer_ms"] else "-",
        r["sheet_bytes"] / 1000, r["batch_ms"], r["batch_bytes"] / 1e6, r["batch_pages"], r["batch_rss_kib"] / 1024,
        r["batch_fonts"], "embedded once" if r["batch_fonts_embedded"] else "NOT all embedded"))
if "--json" in sys.argv:
    json.dump(rows, open(sys.argv[sys.argv.index("--json") + 1], "w"), indent=2)
subprocess.run(["rm", "-rf", work])
