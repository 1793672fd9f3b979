#!/usr/bin/env python3
"""The programs in real terminal programs, whatever TERM says.

One scripted walk per program (WALKS below) runs in a multiplexer (tmux, or
GNU screen attached inside an 80 x 25 tmux pane) with the program's TERM,
colour choice and locale set by the test. After every key the screen, as the
outer tmux's capture-pane reads it, must come to equal the page kept in
fixtures/PROGRAM/ cell for cell: the characters, and the colours as the TERM
can show them (its terminfo's colour count decides), and the cursor.

    compat.py mux BIN_DIR PROGRAM tmux|screen TERM pc|terminal|mono|C
    compat.py record BIN_DIR PROGRAM     (writes the fixtures anew)

The fixtures are gzipped text (zcat shows them), one file per layer: the
characters (chars; chars.C.TERM in the C locale, whose line-drawing set
depends on the TERM), the looks with the PC's colours (pc), the terminal's
16 colours (terminal) and no colour (mono), and the cursor. They were taken
in tmux with TERM=tmux-256color (the C locale's characters with their TERM)
from the programs as they drew before they learnt which terminals overclaim;
record them again only for a change the programs' pages are meant to make.

The X terminals (xterm, urxvt, a VTE terminal) have their own script,
xterm_walk.py, which walks the same steps.
"""

import gzip
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
FIXTURES = HERE / "fixtures"
DEADLINE = float(os.environ.get("DEADLINE", "30"))

# ---- The walks ----
# A step is (keys, what the screen then shows): keys as tmux key names, a
# ("text", ...) tuple for literal text; the text is only for recording and
# for the failure message (the test waits for the whole page).

LIST = [("Down",), ("Down",), ("NPage",), ("NPage",), ("End",), ("PPage",), ("Up",), ("Home",)]


def skills(points):
    return [((p,), "Points Left") for p in points]


def final_menu(sheet_pages):
    steps = [(("Space",), "WHAT NOW?"), (("Enter",), "Genotype: ")]
    steps += [(("Space",), "Press any key")] * (sheet_pages - 1)
    steps += [(("Space",), "WHAT NOW?"),
              (("Down",), "WHAT NOW?"), (("Enter",), "PRINTER ERROR"), (("Enter",), "WHAT NOW?"),
              (("Down",), "WHAT NOW?"), (("Down",), "WHAT NOW?"),
              (("Enter",), "Are you sure"), (("n",), "WHAT NOW?")]
    return steps


def class_to_name(class_steps):
    return (class_steps
            + skills("444") + [(("n",), "points to distribute")] + skills("534")
            + [(("y",), "CHOOSE A CRYPTIC ALLIANCE"), (("Down",), "ALLIANCE"), (("Down",), "ALLIANCE"),
               (("Enter",), "Enter a name"), (("text", "Kestrel"), "Kestrel"), (("Enter",), "Press Any Key")])


WALKS = {
    "BEASTGEN": {
        "seed": 5, "pages": 3,
        "steps": [((), "CHOOSE A BASIC STOCK")] + [(k, "CHOOSE A BASIC STOCK") for k in LIST]
        + [(("e",), "Keep These Statistics"), (("n",), "Keep These Statistics"), (("n",), "Keep These Statistics"),
           (("y",), "Humanoid Speech"), (("y",), "Bipedal Stance"), (("n",), "Manipulate Tools"),
           (("y",), "Size Change"), (("n",), "CHOOSE A CLASS")]
        + class_to_name([(("Down",), "CHOOSE A CLASS"), (("Down",), "CHOOSE A CLASS"), (("Home",), "CHOOSE A CLASS"),
                         (("Enter",), "points to distribute")]),
    },
    "ALTERGEN": {
        "seed": 5, "pages": 2,
        "steps": [((), "Keep These Statistics"), (("n",), "Keep These Statistics"), (("y",), "Press Any Key"),
                  (("Space",), "CHOOSE A CLASS")]
        + class_to_name([(("Down",), "CHOOSE A CLASS"), (("End",), "CHOOSE A CLASS"), (("Home",), "CHOOSE A CLASS"),
                         (("Enter",), "points to distribute")]),
    },
    "HUMANGEN": {
        "seed": 5, "pages": 1,
        "steps": [((), "Keep These Statistics"), (("n",), "Keep These Statistics"), (("y",), "CHOOSE A CLASS")]
        + class_to_name([(("Down",), "CHOOSE A CLASS"), (("Up",), "CHOOSE A CLASS"), (("Enter",), "points to distribute")]),
    },
}
for _walk in WALKS.values():
    _walk["steps"] = _walk["steps"] + final_menu(_walk["pages"])

# ---- Reading a screen ----

# The line-drawing set as the VT100 draws it (and tmux, into capture-pane's
# text): a cell drawn in it is compared as the character it shows.
VT100_GRAPHICS = dict(zip("`afghijklmnopqrstuvwxyz{|}~+,-.0",
                          "◆▒°±░␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·→←↑↓█"))


def parse_capture(text):
    """capture-pane -p -e -N output: 25 rows of (character, look) cells, the
    look as capture-pane keeps its state, across line ends."""
    fg, bg, bold, blink, rev, acs = "39", "49", False, False, False, False
    rows = []
    for line in text.split("\n")[:25]:
        cells = []
        i = 0
        while i < len(line):
            c = line[i]
            if c == "\033":
                m = re.match(r"\033\[([0-9;]*)m", line[i:])
                if m:
                    parts = (m.group(1) or "0").split(";")
                    k = 0
                    while k < len(parts):
                        p = int(parts[k] or 0)
                        if p == 0:
                            fg, bg, bold, blink, rev = "39", "49", False, False, False
                        elif p == 1: bold = True
                        elif p == 5: blink = True
                        elif p == 7: rev = True
                        elif p == 22: bold = False
                        elif p == 25: blink = False
                        elif p == 27: rev = False
                        elif p in (38, 48) and k + 2 < len(parts) and parts[k + 1] == "5":
                            if p == 38: fg = "38;5;" + parts[k + 2]
                            else: bg = "48;5;" + parts[k + 2]
                            k += 2
                        elif 30 <= p <= 37 or p == 39 or 90 <= p <= 97: fg = str(p)
                        elif 40 <= p <= 47 or p == 49 or 100 <= p <= 107: bg = str(p)
                        k += 1
                    i += m.end()
                    continue
            if c == "\016": acs = True; i += 1; continue
            if c == "\017": acs = False; i += 1; continue
            ch = VT100_GRAPHICS.get(c, c) if acs else c
            cells.append((ch, (fg, bg, bold, blink, rev)))
            i += 1
        rows.append(cells)
    while len(rows) < 25:
        rows.append([])
    return rows


def look_text(ch, look):
    """How a cell looks, as text: a blank shows only its background (the
    foreground when in reverse video)."""
    fg, bg, bold, blink, rev = look
    if ch == " ":
        return ("R" + fg) if rev else bg
    return "/".join([fg, bg]) + ("+1" if bold else "") + ("+5" if blink else "") + ("+7" if rev else "")


def page_of(rows):
    """Characters and looks, row by row; looks in runs "look*n"."""
    chars, looks = [], []
    for cells in rows:
        cells = cells + [(" ", ("39", "49", False, False, False))] * (80 - len(cells))
        chars.append("".join(ch for ch, _ in cells))
        runs, last, n = [], None, 0
        for ch, look in cells:
            t = look_text(ch, look)
            if t == last:
                n += 1
                continue
            if last is not None:
                runs.append(f"{last}*{n}")
            last, n = t, 1
        runs.append(f"{last}*{n}")
        looks.append(" ".join(runs))
    return chars, looks


def eight_colours(looks):
    """The looks of the terminal's 16 colours as an eight-colour terminal
    shows them: the bright foregrounds as bold."""
    def one(token):
        look, n = token.rsplit("*", 1)
        m = re.match(r"^(\d+)/(\d+)(.*)$", look)
        if m and 90 <= int(m.group(1)) <= 97:
            look = f"{int(m.group(1)) - 60}/{m.group(2)}+1" + m.group(3).replace("+1", "")
        return f"{look}*{n}"
    return [" ".join(one(t) for t in row.split(" ")) for row in looks]


# ---- The fixtures: one file per layer, the pages in walk order ----
#   chars          the characters in a UTF-8 locale
#   chars.C.TERM   in the C locale, with that TERM (the line-drawing set
#                  depends on the TERM's entry)
#   pc, terminal, mono   the looks with the PC's colours, the terminal's
#                  16 colours, and no colour (NO_COLOR)
#   cursor         "hidden" or "ROW COLUMN" (0-based) per page

def write_layer(program, layer, pages):
    path = FIXTURES / program / (layer + ".gz")
    path.parent.mkdir(parents=True, exist_ok=True)
    with gzip.open(path, "wt", encoding="utf-8") as f:
        for number, rows in enumerate(pages, 1):
            f.write(f"== {number}\n")
            for row in rows:
                f.write(row.rstrip(" ") + "\n")


def read_layer(program, layer):
    with gzip.open(FIXTURES / program / (layer + ".gz"), "rt", encoding="utf-8") as f:
        text = f.read()
    pages = []
    for line in text.split("\n")[:-1]:
        if line.startswith("== "):
            pages.append([])
        else:
            pages[-1].append(line.ljust(80) if layer.startswith("chars") else line)
    return pages


# ---- A private tmux, and GNU screen in it ----

class Multiplexer:
    """The program in tmux or GNU screen, itself attached in an 80 x 25 pane
    of an outer tmux that reads the screen as the user would see it: erased
    cells with their background (tmux's own capture of a pane leaves those
    out), the cursor where it shows."""

    def __init__(self, work, kind):
        self.work = work
        self.kind = kind
        conf = work / "tmux.conf"
        conf.write_text("set -s exit-empty off\nset -g status off\nset -g default-terminal tmux-256color\n"
                        "set -s escape-time 0\n")
        self.outer = ["tmux", "-L", "outer", "-f", str(conf)]
        self.inner = ["tmux", "-L", "inner", "-f", str(conf)]
        watchdog(work, "screen -S compat -X quit; tmux -L inner kill-server; tmux -L outer kill-server")
        # Sockets in the test's own folder: no clash with another test's or
        # a user's tmux, and nothing left behind.
        self.env_outer = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(work / "home"),
                          "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "TMUX_TMPDIR": str(work),
                          "SCREENDIR": str(work / "screens")}

    def run(self, argv, check=True):
        return subprocess.run(argv, capture_output=True, text=True, check=check, env=self.env_outer).stdout

    def start(self, command, env):
        """The program (a shell command line) in the multiplexer, with env."""
        (self.work / "home").mkdir(exist_ok=True)
        line = start_script(self.work, env, command, TMUX_VARIABLES if self.kind == "tmux" else SCREEN_VARIABLES)
        if self.kind == "screen":
            rc = self.work / "screenrc"
            rc.write_text("startup_message off\ndefutf8 on\ndefencoding utf8\nvbell off\nbell_msg ''\n"
                          "hardstatus off\ndefscrollback 0\nmsgwait 0\nmaptimeout 5\n")
            (self.work / "screens").mkdir(mode=0o700)
            client = f"screen -c {rc} -U -S compat {line}"
        else:
            self.run(self.inner + ["new-session", "-d", "-s", "s", "-x", "80", "-y", "25", "-c", str(self.work),
                                   line])
            client = " ".join(shlex_quote(a) for a in self.inner) + " attach -t s"
        self.run(self.outer + ["new-session", "-d", "-s", "s", "-x", "80", "-y", "25", "-c", str(self.work),
                               client])

    def keys(self, keys):
        if keys and keys[0] == "text":
            self.run(self.outer + ["send-keys", "-t", "s", "-l", keys[1]])
        elif keys:
            self.run(self.outer + ["send-keys", "-t", "s"] + list(keys))

    def capture(self):
        r = subprocess.run(self.outer + ["capture-pane", "-p", "-e", "-N", "-t", "s"], capture_output=True,
                           text=True, env=self.env_outer)
        return r.stdout if r.returncode == 0 else None

    def text(self):
        return self.run(self.outer + ["capture-pane", "-p", "-t", "s"], check=False)

    def cursor(self):
        out = self.run(self.outer + ["display", "-p", "-t", "s", "#{cursor_x} #{cursor_y} #{cursor_flag}"],
                       check=False).split()
        if len(out) != 3:
            return "gone"
        x, y, flag = out
        return f"{y} {x}" if flag == "1" else "hidden"

    def stop(self):
        if self.kind == "screen":
            subprocess.run(["screen", "-S", "compat", "-X", "quit"], capture_output=True, env=self.env_outer)
        for server in (self.inner, self.outer):
            subprocess.run(server + ["kill-server"], capture_output=True, env=self.env_outer)


shlex_quote = shlex.quote


def program_env(work, term, mode):
    """The program's environment, from nothing."""
    home = work / "home"
    home.mkdir(exist_ok=True)
    bin_dir = work / "bin"    # no lp, no VORLE: printing fails, leaving finds nothing
    bin_dir.mkdir(exist_ok=True)
    env = {"PATH": str(bin_dir), "HOME": str(home), "TERM": term,
           "LC_ALL": "C" if mode == "C" else "C.UTF-8"}
    if mode == "terminal":
        env["CHARGEN_COLOURS"] = "terminal"
    if mode == "mono":
        env["NO_COLOR"] = "1"
    return env


# What the multiplexers and terminal programs set for the programs they run,
# which a user's program always finds (and ours reads to learn what is
# between it and the screen).
TMUX_VARIABLES = ["TMUX", "TMUX_PANE"]
SCREEN_VARIABLES = ["STY", "WINDOW", "TERMCAP"]
X_VARIABLES = ["WINDOWID", "XTERM_VERSION", "XTERM_LOCALE", "XTERM_SHELL", "COLORTERM", "VTE_VERSION"]


def start_script(work, env, command, passed):
    """A shell command line that runs `command` with env and, of the
    terminal's own environment, only the variables named in passed."""
    script = work / "start.sh"
    lines = ["set -- " + " ".join(shlex_quote(f"{k}={v}") for k, v in env.items())]
    for name in passed:
        lines.append(f'[ -z "${{{name}+set}}" ] || set -- "$@" "{name}=${name}"')
    lines.append(f'exec env -i "$@" {command}')
    script.write_text("\n".join(lines) + "\n")
    return f"sh {shlex_quote(str(script))}"


def program_command(bin_dir, program):
    walk = WALKS[program]
    # A folder that cannot be made: the printer error box.
    return f"{shlex_quote(str(Path(bin_dir) / program))} --seed {walk['seed']} --print-to /proc/compat/none/sheet.txt"


def make_work():
    work = Path(tempfile.mkdtemp(prefix="chargen-compat."))
    return work


def watchdog(work, cleanup):
    """Should the test itself be killed (a CTest timeout), a shell that
    outlives it still runs the shell command `cleanup` and removes work."""
    subprocess.Popen(["sh", "-c", f"while kill -0 {os.getpid()}; do sleep 1; done; {cleanup}; rm -rf {shlex_quote(str(work))}"],
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TMUX_TMPDIR": str(work),
                          "SCREENDIR": str(work / "screens")},
                     start_new_session=True)


# ---- Recording ----

def record_run(bin_dir, program, term, mode):
    """Walks with recording waits (the step's text on the screen, then a
    screen that stays the same for a while): the pages seen."""
    work = make_work()
    mux = Multiplexer(work, "tmux")
    try:
        mux.start(program_command(bin_dir, program), program_env(work, term, mode))
        pages, last = [], None
        for keys, text in WALKS[program]["steps"]:
            mux.keys(keys)
            end = time.monotonic() + DEADLINE
            stable, seen = 0, None
            while True:
                cap = mux.capture()
                if cap is not None and text.lower() in mux.text().lower() and cap != last:
                    stable = stable + 1 if cap == seen else 0
                    seen = cap
                    if stable >= 3:
                        break
                if time.monotonic() > end:
                    sys.exit(f"recording {program} {term} {mode}: never showed {text!r} after {keys}:\n{mux.text()}")
                time.sleep(0.1)
            last = seen
            pages.append((parse_capture(seen), mux.cursor()))
        return pages
    finally:
        mux.stop()
        shutil.rmtree(work, ignore_errors=True)


def record(bin_dir, program):
    runs = {}
    for name, term, mode in [("pc", "tmux-256color", "pc"), ("terminal", "tmux-256color", "terminal"),
                             ("mono", "tmux-256color", "mono"), ("C.xterm-256color", "xterm-256color", "C"),
                             ("C.screen", "screen", "C")]:
        runs[name] = record_run(bin_dir, program, term, mode)
    pc = runs["pc"]
    write_layer(program, "chars", [page_of(rows)[0] for rows, _ in pc])
    write_layer(program, "cursor", [[cursor] for _, cursor in pc])
    for layer in ("pc", "terminal", "mono"):
        write_layer(program, layer, [page_of(rows)[1] for rows, _ in runs[layer]])
    for layer in ("C.xterm-256color", "C.screen"):
        write_layer(program, "chars." + layer, [page_of(rows)[0] for rows, _ in runs[layer]])
    for name, run in runs.items():
        if [page_of(rows)[0] for rows, _ in run] != [page_of(rows)[0] for rows, _ in pc] and not name.startswith("C."):
            print(f"note: {name} shows other characters than pc", file=sys.stderr)
    print(f"{program}: {len(pc)} pages recorded")


# ---- The test ----

def term_colours(term):
    r = subprocess.run(["tput", "-T", term, "colors"], capture_output=True, text=True)
    try:
        return int(r.stdout.strip())
    except ValueError:
        return 0


# GNU screen shows the line-drawing set's arrows as their letters, so there
# the program draws the plain ones instead.
PLAIN_ARROWS = str.maketrans("↓↑→←▼▲►◄", "v^><v^><")


def expected_pages(program, kind, term, mode):
    chars = read_layer(program, f"chars.C.{term}" if mode == "C" else "chars")
    if kind == "screen" and mode == "C":
        chars = [[row.translate(PLAIN_ARROWS) for row in page] for page in chars]
    cursors = [p[0] for p in read_layer(program, "cursor")]
    if subprocess.run(["tput", "-T", term, "civis"], capture_output=True).returncode != 0:
        # A terminal that cannot hide the cursor shows it wherever it is.
        cursors = [None if c == "hidden" else c for c in cursors]
    colours = term_colours(term)
    if mode == "mono" or colours < 8:
        looks = read_layer(program, "mono")
    elif colours >= 256 and mode != "terminal":
        looks = read_layer(program, "pc")
    elif colours >= 16:
        looks = read_layer(program, "terminal")
    else:
        looks = [eight_colours(p) for p in read_layer(program, "terminal")]
    return list(zip(chars, looks, cursors))


def difference(want, got):
    lines = []
    (wc, wl, wcur), (gc, gl, gcur) = want, got
    for r in range(25):
        if wc[r] != gc[r]:
            lines.append(f"row {r + 1} characters:\n  want |{wc[r]}|\n  got  |{gc[r]}|")
        if wl[r] != gl[r]:
            lines.append(f"row {r + 1} colours:\n  want {wl[r]}\n  got  {gl[r]}")
    if wcur != gcur:
        lines.append(f"cursor: want {wcur}, got {gcur}")
    return "\n".join(lines)


def walk(bin_dir, program, kind, term, mode):
    work = make_work()
    mux = Multiplexer(work, kind)
    label = f"{program} in {kind}, TERM={term}, {mode}"
    try:
        mux.start(program_command(bin_dir, program), program_env(work, term, mode))
        pages = expected_pages(program, kind, term, mode)
        steps = WALKS[program]["steps"]
        if len(pages) != len(steps):
            sys.exit(f"{label}: the fixtures hold {len(pages)} pages for {len(steps)} steps; record them again")
        for number, ((keys, text), want) in enumerate(zip(steps, pages), 1):
            mux.keys(keys)
            end = time.monotonic() + DEADLINE
            got = None
            while time.monotonic() < end:
                cap = mux.capture()
                if cap is not None:
                    chars, looks = page_of(parse_capture(cap))
                    if (chars, looks) == (want[0], want[1]):
                        got = (chars, looks, mux.cursor())
                        if want[2] is None or got[2] == want[2]:
                            break
                    else:
                        got = (chars, looks, mux.cursor())
                time.sleep(0.05)
            else:
                step = " ".join(keys) if keys else "the start"
                print(f"FAIL {label}: page {number} (after {step}, showing {text!r}) differs:", file=sys.stderr)
                print(difference(want, got) if got else "no screen", file=sys.stderr)
                print("---- screen ----\n" + "\n".join(got[0] if got else []) + "\n----------------", file=sys.stderr)
                return 1
        print(f"ok: {label}, {len(steps)} pages")
        return 0
    finally:
        mux.stop()
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    for tool in ("tmux",):
        if not shutil.which(tool):
            print(f"{tool} is not installed", file=sys.stderr)
            return 77
    if argv[1:2] == ["record"]:
        record(argv[2], argv[3])
        return 0
    if argv[1:2] == ["mux"] and len(argv) == 7:
        _, _, bin_dir, program, kind, term, mode = argv
        if kind == "screen" and not shutil.which("screen"):
            print("screen is not installed", file=sys.stderr)
            return 77
        return walk(bin_dir, program, kind, term, mode)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
