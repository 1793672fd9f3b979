"""The screen as tmux 3.3a shows it: the real terminal that the bench checks
its emulated screen (termscreen.py) against after every key.

Each check starts from a fresh terminal: the panes of a private tmux server
(`tmux -L chargen-bench-PID -f CONF`, status line off, 80 x 25) are respawned,
each running `cat` of a file in a raw tty: everything the program has sent
since it started, then a title (OSC 2) as the end marker. Once the pane's
title is the marker, tmux has taken in every byte before it. Replaying the
whole output makes each check stand alone: a key is judged by the screen a
user of tmux would have after it, whatever the checks before found.

`capture-pane -p -e -N` prints each row only up to the last cell written:
cells beyond that which erasing painted (bce) are left out, background and
all. So each pane first shifts every row by one cell: one pane inserts a cell
at column 0 (ICH), which brings columns 0-78 into view at 1-79, the other
deletes one there (DCH), which brings column 79 to 78; tmux counts moved cells
as written. The cursor is saved around the shift (DECSC, DECRC).
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

from fewest import looks
from termscreen import BLANK, LINE_DRAWING

CONFIG = """\
set -g status off
set -g remain-on-exit off
set -g automatic-rename off
set -g allow-rename off
set -g set-titles off
set -sg escape-time 0
"""

_TOKEN = re.compile(r"\x1b\[([0-9;:]*)m|([\x0e\x0f])|(.)", re.S)
_FLAGS = {1: "bold", 3: "italics", 4: "underscore", 5: "blink", 7: "reverse", 9: "strikethrough"}
# Attributes tmux shows that the emulated screen does not keep: dim, hidden,
# overline and the other underline styles (written with a colon).
_OTHER = {2: "dim", 8: "hidden"}


def available():
    return shutil.which("tmux") is not None


def _colour(params, i, base, bright):
    """(colour, parameters used) for tmux's SGR form at params[i]."""
    p = params[i]
    if p == base + 8 and i + 2 < len(params) and params[i + 1] == 5:
        return "c%d" % params[i + 2], 3
    if p == base + 8 and i + 4 < len(params) and params[i + 1] == 2:
        return "#%02x%02x%02x" % tuple(params[i + 2:i + 5]), 5
    if p == base + 9:
        return "default", 1
    if base <= p <= base + 7:
        return str(p - base), 1
    if bright <= p <= bright + 7:
        return str(p - bright + 8), 1
    return None, 1


def parse_capture(lines, columns):
    """Rows of (Cell, other attributes) from `capture-pane -p -e -N` output;
    the SGR state carries over from one line to the next, as tmux writes it."""
    attrs = BLANK._asdict()
    other = set()
    charset = False
    rows = []
    for line in lines:
        row = []
        for m in _TOKEN.finditer(line):
            sgr, shift, ch = m.groups()
            if shift:
                charset = shift == "\x0e"
            elif ch is not None:
                data = LINE_DRAWING.get(ch, ch) if charset else ch
                row.append((BLANK._replace(**dict(attrs, data=data)), frozenset(other)))
            else:
                parts = sgr.split(";") if sgr else ["0"]
                if any(":" in p for p in parts):
                    other.add("underline style")
                params = [int(p) for p in parts if p and ":" not in p]
                i = 0
                while i < len(params):
                    p = params[i]
                    used = 1
                    if p == 0:
                        attrs, other = BLANK._asdict(), set()
                    elif p in _FLAGS:
                        attrs[_FLAGS[p]] = True
                    elif p in _OTHER:
                        other.add(_OTHER[p])
                    elif p == 53:
                        other.add("overline")
                    elif p == 58:
                        other.add("underline colour")
                        used = len(params) - i
                    else:
                        fg, used = _colour(params, i, 30, 90)
                        if fg is not None:
                            attrs["fg"] = fg
                        else:
                            bg, used = _colour(params, i, 40, 100)
                            if bg is not None:
                                attrs["bg"] = bg
                    i += used
        row += [(BLANK, frozenset())] * (columns - len(row))
        rows.append(row[:columns])
    return rows


class Capture:
    """What tmux shows: rows of (Cell, other attributes), the cursor."""

    def __init__(self, rows, cursor_row, cursor_col, cursor_hidden):
        self.rows, self.cursor_row, self.cursor_col, self.cursor_hidden = rows, cursor_row, cursor_col, cursor_hidden

    def text(self):
        return "\n".join("".join(c.data for c, _ in row) for row in self.rows)


class TmuxScreen:
    """A private tmux server with two panes of the given size."""

    def __init__(self, columns=80, lines=25):
        self.columns, self.lines = columns, lines
        self.dir = tempfile.mkdtemp(prefix="chargen-bench-tmux.")
        self.socket = "chargen-bench-%d" % os.getpid()
        self.config = os.path.join(self.dir, "tmux.conf")
        with open(self.config, "w") as f:
            f.write(CONFIG)
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "TMUX"))}
        self.env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm-256color")
        self.checks = 0
        size = ["-x", str(columns), "-y", str(lines)]
        self._tmux("new-session", "-d", "-s", "a", *size, "exec sleep 86400", ";",
                   "new-session", "-d", "-s", "b", *size, "exec sleep 86400")

    def _tmux(self, *args):
        done = subprocess.run(["tmux", "-L", self.socket, "-f", self.config] + list(args), env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        if done.returncode != 0:
            raise RuntimeError("tmux %s failed: %s" % (args[0], done.stderr.decode(errors="replace").strip()))
        return done.stdout.decode("utf-8", errors="replace")

    def _shift(self, sequence):
        rows = "".join("\x1b[%d;1H%s" % (r + 1, sequence) for r in range(self.lines))
        return ("\x1b7\x1b[?6l\x1b[r" + rows + "\x1b8").encode()

    def screen_after(self, output):
        """The screen after `output`, all a program has sent, from a fresh terminal."""
        self.checks += 1
        marker = "chargen-bench-%d" % self.checks
        end = ("\x1b]2;%s\x07" % marker).encode()
        files = {}
        for pane, shift in (("a", "\x1b[@"), ("b", "\x1b[P")):
            files[pane] = os.path.join(self.dir, pane)
            with open(files[pane], "wb") as f:
                f.write(bytes(output) + self._shift(shift) + end)
        respawn = []
        for pane in ("a", "b"):
            if respawn:
                respawn.append(";")
            respawn += ["respawn-pane", "-k", "-t", pane, "stty raw -echo && cat %s && exec sleep 86400" % files[pane]]
        self._tmux(*respawn)
        deadline = time.monotonic() + 20
        while True:
            titles = self._tmux("display", "-p", "-t", "a", "#{pane_title}", ";",
                                "display", "-p", "-t", "b", "#{pane_title}").split("\n")
            if titles[:2] == [marker, marker]:
                break
            if time.monotonic() > deadline:
                raise RuntimeError("tmux did not take in the program's output (titles %r)" % titles[:2])
            time.sleep(0.002)
        out = self._tmux("capture-pane", "-p", "-e", "-N", "-t", "a", ";",
                         "display", "-p", "-t", "a", "#{cursor_x} #{cursor_y} #{cursor_flag}", ";",
                         "capture-pane", "-p", "-e", "-N", "-t", "b").split("\n")
        n = self.lines
        a, cursor, b = out[:n], out[n].split(), out[n + 1:2 * n + 1]
        a_rows, b_rows = parse_capture(a, self.columns), parse_capture(b, self.columns)
        rows = []
        for y in range(n):
            if a_rows[y][2:] != b_rows[y][:self.columns - 2]:
                raise RuntimeError("tmux's two panes disagree on row %d:\n%s\n%s" % (y, a[y], b[y]))
            rows.append(a_rows[y][1:] + [b_rows[y][self.columns - 2]])
        return Capture(rows, int(cursor[1]), int(cursor[0]), cursor[2] == "0")

    def close(self):
        try:
            subprocess.run(["tmux", "-L", self.socket, "kill-server"], env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        finally:
            shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def _same_colour(colour):
    """256-colour indexes below 16 are the sixteen colours."""
    if colour.startswith("c") and int(colour[1:]) < 16:
        return colour[1:]
    return colour


def _seen(cell):
    return looks(cell._replace(fg=_same_colour(cell.fg), bg=_same_colour(cell.bg)))


def _describe(cell, other=()):
    cell = cell._replace(fg=_same_colour(cell.fg), bg=_same_colour(cell.bg))
    flags = [f for f in ("bold", "italics", "underscore", "strikethrough", "reverse", "blink") if getattr(cell, f)]
    return "%r %s on %s%s" % (cell.data, cell.fg, cell.bg, "".join(" " + f for f in flags + sorted(other)))


def differences(state, capture, limit=3):
    """Where the emulated screen (a termscreen.ScreenState) and tmux's differ,
    as the user sees them: characters, colours, attributes, the cursor."""
    found = []
    for y, (mine, theirs) in enumerate(zip(state.cells, capture.rows)):
        for x, (cell, (seen, other)) in enumerate(zip(mine, theirs)):
            if _seen(cell) != _seen(seen) or other:
                found.append("row %d column %d: %s, in tmux %s\n  ours: %s\n  tmux: %s" % (
                    y, x, _describe(cell), _describe(seen, other),
                    "".join(c.data for c in mine).rstrip(), "".join(c.data for c, _ in theirs).rstrip()))
                break
        if len(found) >= limit:
            return found
    if state.cursor_hidden != capture.cursor_hidden:
        found.append("the cursor is %s, in tmux %s" % (
            "hidden" if state.cursor_hidden else "shown", "hidden" if capture.cursor_hidden else "shown"))
    elif not state.cursor_hidden:
        last = len(state.cells[0]) - 1
        mine = (state.cursor_row, min(state.cursor_col, last))
        theirs = (capture.cursor_row, min(capture.cursor_col, last))
        if mine != theirs:
            found.append("the cursor is at row %d column %d, in tmux at row %d column %d" % (mine + theirs))
    return found
