#!/usr/bin/env python3
"""A program's walk (compat.py's WALKS) in a real X terminal on a virtual X
server, twice: with the terminal's own TERM, then with TERM=xterm-256color.
After every key of the second walk the window must come to look, pixel for
pixel, as it did at that point of the first.

    xterm_walk.py BIN_DIR PROGRAM xterm|urxvt|sakura OUTPUT_DIR

The first walk waits for the window to change and then to stay the same;
the second waits for the first walk's picture. On a difference both
pictures go to OUTPUT_DIR as PPM files.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import compat  # noqa: E402

DEADLINE = compat.DEADLINE

# Each terminal: its own TERM, its window class, and how it runs a command
# in an 80 x 25 window at the top left with its bitmap or default font.
TERMINALS = {
    "xterm": {
        "term": "xterm-256color", "class": "XTerm", "tools": ["xterm"],
        "argv": lambda term, cmd: ["xterm", "-tn", term, "-geometry", "80x25+0+0", "-b", "0",
                                   "-xrm", "XTerm*scrollBar: false", "-e", "sh", "-c", cmd],
    },
    "urxvt": {
        "term": "rxvt-unicode-256color", "class": "URxvt", "tools": ["urxvt"],
        "argv": lambda term, cmd: ["urxvt", "-tn", term, "-geometry", "80x25+0+0", "-b", "0", "+sb",
                                   "-fn", "fixed", "-e", "sh", "-c", cmd],
    },
    # VTE: its own TERM is xterm-256color; no session bus of the user's, its
    # own one (dbus-run-session) instead.
    "sakura": {
        "term": "xterm-256color", "class": "sakura", "tools": ["sakura", "dbus-run-session"],
        "argv": lambda term, cmd: ["dbus-run-session", "--", "sakura", "-c", "80", "-r", "25",
                                   "-x", "sh -c " + compat.shlex_quote(cmd)],
    },
}

KEYS = {"Down": "Down", "Up": "Up", "NPage": "Next", "PPage": "Prior", "Home": "Home", "End": "End",
        "Enter": "Return", "Space": "space"}


class Display:
    def __init__(self, work):
        self.work = work
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=open(work / "xvfb.log", "w"))
        os.close(w)
        compat.watchdog(work, f"kill {self.xvfb.pid}")
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            sys.exit("Xvfb did not start: " + (work / "xvfb.log").read_text())
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(work / "home"),
                    "DISPLAY": ":" + number, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "NO_AT_BRIDGE": "1",
                    "XDG_RUNTIME_DIR": str(work / "run"), "XDG_CONFIG_HOME": str(work / "home/.config")}
        (work / "home").mkdir(exist_ok=True)
        (work / "run").mkdir(mode=0o700, exist_ok=True)
        self.terminal = None

    def run(self, argv, **kw):
        return subprocess.run(argv, capture_output=True, env=self.env, **kw)

    def start(self, terminal, term, command):
        self.close_terminal()
        spec = TERMINALS[terminal]
        self.window_class = spec["class"]
        self.terminal = subprocess.Popen(spec["argv"](term, command), env=self.env, stdout=subprocess.DEVNULL,
                                         stderr=open(self.work / "terminal.log", "w"), start_new_session=True)
        r = self.run(["timeout", str(DEADLINE), "xdotool", "search", "--sync", "--onlyvisible", "--class",
                      spec["class"]], text=True)
        windows = r.stdout.split()
        if not windows:
            sys.exit(f"no {terminal} window: " + (self.work / "terminal.log").read_text())
        self.window = windows[0]
        self.run(["xdotool", "windowfocus", "--sync", self.window])

    def keys(self, keys):
        if not keys:
            return
        if keys[0] == "text":
            self.run(["xdotool", "type", "--window", self.window, keys[1]])
        else:
            self.run(["xdotool", "windowfocus", "--sync", self.window])
            self.run(["xdotool", "key"] + [KEYS.get(k, k) for k in keys])

    def shot(self):
        xwd = self.run(["xwd", "-silent", "-nobdrs", "-id", self.window])
        if xwd.returncode != 0:
            return None
        pnm = subprocess.run(["xwdtopnm"], input=xwd.stdout, capture_output=True)
        return pnm.stdout if pnm.returncode == 0 else None

    def close_terminal(self):
        if self.terminal:
            try:
                os.killpg(self.terminal.pid, 15)
            except ProcessLookupError:
                pass
            self.terminal.wait()
            self.terminal = None
            # Until its window is gone, so that the next search finds the next one.
            end = time.monotonic() + DEADLINE
            while time.monotonic() < end and self.run(["xdotool", "search", "--onlyvisible", "--class",
                                                       self.window_class]).stdout.strip():
                time.sleep(0.05)

    def close(self):
        self.close_terminal()
        self.xvfb.terminate()
        self.xvfb.wait()


def uniform(picture):
    """Whether a PPM picture is all one colour."""
    data = ppm_parts(picture)[1]
    return data == data[:3] * (len(data) // 3)


def ppm_parts(p):
    """A P6 picture's header fields (P6, width, height, maxval) and pixels."""
    fields, at = [], 0
    while len(fields) < 4:
        while p[at:at + 1].isspace():
            at += 1
        start = at
        while at < len(p) and not p[at:at + 1].isspace():
            at += 1
        fields.append(p[start:at])
    return fields, p[at + 1:]


def pixels_apart(a, b):
    """How many pixels two PPM pictures of one size differ in."""
    (fa, pa), (fb, pb) = ppm_parts(a), ppm_parts(b)
    if fa != fb:
        return f"sizes {fa[1:3]} and {fb[1:3]}"
    return sum(1 for i in range(0, len(pa), 3) if pa[i:i + 3] != pb[i:i + 3])


def walk(display, terminal, term, program, bin_dir, work, reference=None):
    env = compat.program_env(work, term, "pc")
    display.start(terminal, term, compat.start_script(work, env, compat.program_command(bin_dir, program),
                                                      compat.X_VARIABLES))
    shots, last = [], None
    for number, (keys, text) in enumerate(compat.WALKS[program]["steps"], 1):
        display.keys(keys)
        end = time.monotonic() + DEADLINE
        if reference is None:
            # A new picture that stays the same over five looks.
            seen, stable = None, 0
            while stable < 5:
                if time.monotonic() > end:
                    return shots, f"page {number} (after {keys or 'the start'}, showing {text!r}) never settled"
                shot = display.shot()
                # The first page: a picture of more than the empty window.
                new = shot != last if last is not None else shot is not None and not uniform(shot)
                if new:
                    stable = stable + 1 if shot == seen else 0
                    seen = shot
                time.sleep(0.1)
            shots.append(seen)
            last = seen
        else:
            want = reference[number - 1]
            shot = None
            while time.monotonic() < end:
                shot = display.shot()
                if shot == want:
                    break
                time.sleep(0.05)
            else:
                out = Path(os.environ.get("COMPAT_OUTPUT", work))
                for name, data in (("want", want), ("got", shot or b"")):
                    (out / f"{terminal}-{program}-page{number}-{name}.ppm").write_bytes(data)
                return shots, (f"page {number} (after {keys or 'the start'}, showing {text!r}): "
                               f"{pixels_apart(want, shot) if shot else 'no picture'} pixels apart from TERM={reference_term(terminal)}"
                               f" (pictures in {out})")
            shots.append(shot)
    return shots, None


def reference_term(terminal):
    return TERMINALS[terminal]["term"]


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    _, bin_dir, program, terminal, output = argv
    spec = TERMINALS[terminal]
    for tool in ["Xvfb", "xdotool", "xwd", "xwdtopnm"] + spec["tools"]:
        if not shutil.which(tool):
            print(f"{tool} is missing: scripts/setup.sh lists the packages", file=sys.stderr)
            return 1
    Path(output).mkdir(parents=True, exist_ok=True)
    os.environ["COMPAT_OUTPUT"] = str(Path(output).resolve())
    work = Path(tempfile.mkdtemp(prefix="chargen-compat-x."))
    display = Display(work)
    try:
        own = spec["term"]
        reference, error = walk(display, terminal, own, program, bin_dir, work)
        if error:
            print(f"FAIL {program} in {terminal}, TERM={own}: {error}", file=sys.stderr)
            return 1
        _, error = walk(display, terminal, "xterm-256color", program, bin_dir, work, reference)
        if error:
            print(f"FAIL {program} in {terminal}, TERM=xterm-256color: {error}", file=sys.stderr)
            return 1
        print(f"ok: {program} in {terminal}, TERM=xterm-256color as TERM={own}, {len(reference)} pages")
        return 0
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
