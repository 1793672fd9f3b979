#!/usr/bin/python3
"""The bench's emulated screen against a real tmux.

Each case is fed to the emulated screen (termscreen.Screen) and to a fresh
tmux pane (tmuxscreen.TmuxScreen); the two must agree cell for cell, colours
and cursor included. Where a case pins down what tmux does, the expected rows
say it, and xterm's screen (termscreen.XtermScreen) is checked where it
differs: that difference is what the bench's check must catch.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "bench"))

try:
    import pyte  # noqa: F401
except ImportError:
    print("screen_test.py: python3-pyte is not installed")
    sys.exit(77)

import tmuxscreen  # noqa: E402
from termscreen import ByteStream, Screen, XtermScreen  # noqa: E402

if not tmuxscreen.available():
    print("screen_test.py: tmux is not installed")
    sys.exit(77)

# (what it shows, bytes, the first rows tmux shows (None: not pinned), the
# first rows xterm shows where they differ)
CASES = [
    ("REP after an ASCII character", b"ab\x1b[3bX", ["abbbbX"], None),
    ("REP after a character of three bytes", "\u2554\u2550\x1b[10b\u2557".encode(), ["\u2554\u2550\u2557"],
     ["\u2554" + "\u2550" * 11 + "\u2557"]),
    ("REP after a line-drawing letter", b"\x1b(0lq\x1b[4bk\x1b(B", ["\u250c" + "\u2500" * 5 + "\u2510"], None),
    ("REP after SGR", b"\x1b[31mz\x1b[m\x1b[3b|", ["z|"], ["zzzz|"]),
    ("REP twice", b"k\x1b[2b\x1b[2b|", ["kkk|"], ["kkkkk|"]),
    ("REP after CR", b"x\r\x1b[2b|", ["|"], None),
    ("REP stops at the margin", b"\x1b[1;78Hxy\x1b[5bz", [" " * 77 + "xyy", "z"], None),
    ("REP at a pending wrap", b"\x1b[1;78Hxyz\x1b[5b", [" " * 77 + "xyz", ""], None),
    ("tmux's line-drawing set", b"\x1b(0+,-.0_hjklmnq\x1b(B+",
     ["\u2192\u2190\u2191\u2193\u25ae_\u2424\u2518\u2510\u250c\u2514\u253c\u2500+"], None),
    ("G1 and SO/SI", b"\x1b)0a\x0eqx\x0fq", ["a\u2500\u2502q"], None),
    ("erasing in the background (bce)", b"\x1b[44mab\x1b[K\r\n\x1b[1;7;31;42mxy\x1b[5X\x1b[m\x1b[5;80H\x1b[43m\x1b[X",
     None, None),
    ("a region scrolled in a background", b"\x1b[?1049h\x1b[44m\x1b[2J\x1b[1;1Htop\x1b[3;4r\x1b[3;1Hthree\r\n"
     b"four\x1b[41m\x1b[S\x1b[m\x1b[r\x1b[2;1H\x1b[T\x1b[?25l", None, None),
    ("moves from a pending wrap", b"\x1b[1;80Hx\x08y\x1b[2;80Hx\x1b[2Dz\x1b[3;80Hx\x1b[Kq\x1b[4;80Hx\x1b[Cw"
     b"\x1b[5;80Hx\x1b[Av", None, None),
    ("HPR and VPR are not tmux's; CSI ` is HPA", b"\x1b[4;5H\x1b[3ax\x1b[2ey\x1b[9`z", None, None),
    ("colours and attributes", b"\x1b[38;5;9mA\x1b[91mB\x1b[38;5;200;48;5;17mC\x1b[38;2;1;2;3mD"
     b"\x1b[m\x1b[1;5;4;3;9mE\x1b[22;25;24;23;29mF\x1b[7mG\x1b[m\x1b[5;10H", None, None),
    ("insert and delete characters", b"abcdef\x1b[1;2H\x1b[44m\x1b[2@\x1b[1;6H\x1b[P\x1b[m\x1b[3;3H", None, None),
    ("the cursor shown again", b"\x1b[?25l\x1b[3;7H\x1b[?12;25h", None, None),
]


def emulated(screen_class, data):
    screen = screen_class(80, 25)
    ByteStream(screen).feed(data)
    return screen.state()


def rows_text(state, n):
    return ["".join(c.data for c in row).rstrip() for row in state.cells[:n]]


def main():
    failures = []
    with tmuxscreen.TmuxScreen() as tmux:
        for what, data, shown, in_xterm in CASES:
            capture = tmux.screen_after(data)
            model = emulated(Screen, data)
            found = tmuxscreen.differences(model, capture)
            if found:
                failures.append("%s: the emulated screen differs from tmux's:\n  %s" % (what, "\n  ".join(found)))
            if shown is not None:
                got = capture.text().split("\n")[:len(shown)]
                got = [line.rstrip() for line in got]
                if got != shown:
                    failures.append("%s: tmux shows %r, not %r" % (what, got, shown))
            if in_xterm is not None:
                xterm = emulated(XtermScreen, data)
                if rows_text(xterm, len(in_xterm)) != in_xterm:
                    failures.append("%s: xterm's screen shows %r, not %r" % (what, rows_text(xterm, len(in_xterm)),
                                                                             in_xterm))
                if not tmuxscreen.differences(xterm, capture):
                    failures.append("%s: the check does not tell xterm's screen from tmux's" % what)
        # A background painted by erasing beyond the last character is seen
        # (capture-pane alone leaves such cells out).
        capture = tmux.screen_after(b"ab\x1b[44m\x1b[K\r\n\x1b[2;80H\x1b[42m\x1b[X")
        if (capture.rows[0][79][0].bg, capture.rows[1][79][0].bg, capture.rows[1][0][0].bg) != ("4", "2", "default"):
            failures.append("the backgrounds of erased cells are not read back from tmux")
    for f in failures:
        print("FAIL " + f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
