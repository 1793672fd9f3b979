"""A terminal screen for the bench: pyte, doing what tmux 3.3a does.

pyte folds bright colours into bold and drops blink; the bench needs to see
both to tell what changed on the screen. Where pyte and tmux differ, this
screen follows tmux (its input.c, grid.c and tty-acs.c), so that it accepts
nothing that a common terminal rejects:

- REP (CSI b) repeats only a character of one byte (ASCII, or a line-drawing
  letter) printed right before it: any control, escape sequence or sequence
  tmux knows in between, or a character of several bytes, leaves nothing to
  repeat; the count stops at the right margin (it never wraps).
- Erasing and scrolling paint the new blanks in the current background only
  (bce), with the default foreground and no attributes.
- The line-drawing set is tmux's table (`+ , - . 0` are arrows and a block
  there; `_` stays itself); only `ESC ( 0` / `ESC ( B` (and G1's) select sets.
- CSI a (HPR) and CSI e (VPR), which tmux ignores, are ignored; CSI ` is HPA.
- BS and CUB from a pending wrap (after the last column) count from a column
  past the last one; EL and ECH there erase nothing; CUU and CUD end it.
- DECSTBM without a bottom (ESC [ r) is the whole screen, and homes the cursor.

The bench still compares this screen with a real tmux after every key
(tmuxscreen.py): a difference there means this model is missing something.

`XtermScreen` is the same screen doing what xterm does instead, the terminal
that TERM=xterm-256color describes: there REP repeats any character, even
one of several bytes. It stands for the screen the program means to draw: a
program that leans on what only xterm does is right there and wrong in tmux.
"""

from collections import namedtuple

import pyte
from pyte import charsets
from pyte import modes as mo

Cell = namedtuple("Cell", ["data", "fg", "bg", "bold", "italics", "underscore",
                           "strikethrough", "reverse", "blink"])

BLANK = Cell(" ", "default", "default", False, False, False, False, False, False)


def _colour(params, base, bright_base):
    """Colour from one SGR parameter (or None when it is not a colour)."""
    p = params[0]
    if base <= p <= base + 7:
        return str(p - base)
    if bright_base <= p <= bright_base + 7:
        return str(p - bright_base + 8)
    if p == base + 9:
        return "default"
    return None


# tmux's line-drawing set (tty-acs.c): the letter, and the character it shows.
LINE_DRAWING = {
    "+": "\u2192", ",": "\u2190", "-": "\u2191", ".": "\u2193", "0": "\u25ae", "`": "\u25c6",
    "a": "\u2592", "b": "\u2409", "c": "\u240c", "d": "\u240d", "e": "\u240a", "f": "\u00b0",
    "g": "\u00b1", "h": "\u2424", "i": "\u240b", "j": "\u2518", "k": "\u2510", "l": "\u250c",
    "m": "\u2514", "n": "\u253c", "o": "\u23ba", "p": "\u23bb", "q": "\u2500", "r": "\u23bc",
    "s": "\u23bd", "t": "\u251c", "u": "\u2524", "v": "\u2534", "w": "\u252c", "x": "\u2502",
    "y": "\u2264", "z": "\u2265", "{": "\u03c0", "|": "\u2260", "}": "\u00a3", "~": "\u00b7",
}
_LINE_DRAWING_MAP = "".join(LINE_DRAWING.get(chr(i), chr(i)) for i in range(256))
_CHARSETS = {"0": _LINE_DRAWING_MAP, "B": charsets.LAT1_MAP}


class Screen(pyte.Screen):
    """80 x 25 by default; every cell is a Cell."""

    # tmux: a control or a sequence leaves nothing to repeat
    forgets_last_character = True

    def __init__(self, columns=80, lines=25):
        self._last_char = None
        super().__init__(columns, lines)

    @property
    def default_char(self):
        return BLANK._replace(reverse=mo.DECSCNM in self.mode)

    def reset(self):
        super().reset()
        self.cursor.attrs = self.default_char

    def draw(self, data):
        super().draw(data)
        # tmux keeps the last character for REP only when it came as one
        # byte (input_print); a UTF-8 character or a control clears it.
        if data:
            self._last_char = data[-1] if " " <= data[-1] <= "~" else None

    def forget_last_character(self):
        if self.forgets_last_character:
            self._last_char = None

    def cursor_up(self, count=None):
        self.cursor.x = min(self.cursor.x, self.columns - 1)   # a pending wrap is over
        super().cursor_up(count)

    def cursor_down(self, count=None):
        self.cursor.x = min(self.cursor.x, self.columns - 1)
        super().cursor_down(count)

    def set_margins(self, *params, **kwargs):
        # As tmux: a missing or zero top is the first line, a missing bottom
        # the last (pyte kept the old bottom for ESC [ r); one line is no region.
        top = max(1, params[0] if params else 1)
        bottom = max(1, params[1]) if len(params) > 1 else self.lines
        top, bottom = min(top, self.lines), min(bottom, self.lines)
        if top >= bottom:
            return
        self.margins = None if (top, bottom) == (1, self.lines) else pyte.screens.Margins(top - 1, bottom - 1)
        self.cursor.x = self.cursor.y = 0

    def cursor_back(self, count=None):
        # tmux counts a pending wrap as a column past the last one: one BS
        # from there lands in the last column (xterm's in the one before).
        self.cursor.x = max(0, self.cursor.x - (count or 1))

    def define_charset(self, code, mode):
        if code in _CHARSETS:
            if mode == "(":
                self.g0_charset = _CHARSETS[code]
            elif mode == ")":
                self.g1_charset = _CHARSETS[code]

    def _erased(self):
        """A cell that erasing leaves: blank, in the current background only."""
        return BLANK._replace(bg=self.cursor.attrs.bg)

    def erase_characters(self, count=None):
        line = self.buffer[self.cursor.y]
        self.dirty.add(self.cursor.y)
        for x in range(self.cursor.x, min(self.cursor.x + (count or 1), self.columns)):
            line[x] = self._erased()

    def erase_in_line(self, how=0, private=False):
        # After the last column (a wrap pending) tmux erases nothing to the
        # right and the whole line to the left.
        x = self.cursor.x
        columns = {0: range(x, self.columns), 1: range(min(x + 1, self.columns))}.get(how, range(self.columns))
        line = self.buffer[self.cursor.y]
        self.dirty.add(self.cursor.y)
        for c in columns:
            line[c] = self._erased()

    def insert_characters(self, count=None):
        super().insert_characters(count)
        line = self.buffer[self.cursor.y]
        for x in range(self.cursor.x, min(self.cursor.x + (count or 1), self.columns)):
            line[x] = self._erased()

    def delete_characters(self, count=None):
        super().delete_characters(count)
        line = self.buffer[self.cursor.y]
        for x in range(max(self.cursor.x, self.columns - (count or 1)), self.columns):
            line[x] = self._erased()

    def erase_in_display(self, how=0, *args, **kwargs):
        # pyte only erases the cells it has stored; a terminal with bce
        # paints every erased cell in the current background.
        rows = {0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}.get(how, range(self.lines))
        self.dirty.update(rows)
        for y in rows:
            line = self.buffer[y]
            for x in range(self.columns):
                line[x] = self._erased()
        if how in (0, 1):
            self.erase_in_line(how)

    # Lines that scrolling brings in are painted in the current background too.

    def _region(self):
        return self.margins or pyte.screens.Margins(0, self.lines - 1)

    def _blank_line(self, y):
        line = self.buffer[y]
        for x in range(self.columns):
            line[x] = self._erased()

    def _scroll(self, count, up):
        top, bottom = self._region()
        count = max(1, min(count or 1, bottom - top + 1))
        rows = list(range(top, bottom + 1))
        if not up:
            rows.reverse()
        saved = [self.buffer[y] for y in rows]
        self.dirty.update(range(self.lines))
        for i, y in enumerate(rows):
            if i + count < len(rows):
                self.buffer[y] = saved[i + count]
            else:
                self.buffer.pop(y, None)
                self._blank_line(y)

    def index(self):
        top, bottom = self._region()
        if self.cursor.y == bottom:
            self._scroll(1, up=True)
        else:
            self.cursor_down()

    def reverse_index(self):
        top, bottom = self._region()
        if self.cursor.y == top:
            self._scroll(1, up=False)
        else:
            self.cursor_up()

    def scroll_up(self, count=1, **kwargs):
        self._scroll(count, up=True)

    def scroll_down(self, count=1, **kwargs):
        self._scroll(count, up=False)

    def insert_lines(self, count=None):
        top, bottom = self._region()
        if top <= self.cursor.y <= bottom:
            saved = self.margins
            self.margins = pyte.screens.Margins(self.cursor.y, bottom)
            self._scroll(count, up=False)
            self.margins = saved
            self.carriage_return()

    def delete_lines(self, count=None):
        top, bottom = self._region()
        if top <= self.cursor.y <= bottom:
            saved = self.margins
            self.margins = pyte.screens.Margins(self.cursor.y, bottom)
            self._scroll(count, up=True)
            self.margins = saved
            self.carriage_return()

    def repeat_last(self, count=1, **kwargs):
        last, self._last_char = self._last_char, None
        count = min(max(1, count), self.columns - self.cursor.x)
        if last is not None and count > 0:
            self.draw(last * count)
        self._last_char = None   # a second REP repeats nothing

    def select_graphic_rendition(self, *attrs, **kwargs):
        if kwargs.get("private"):
            return
        params = list(attrs) or [0]
        a = self.cursor.attrs._asdict()
        i = 0
        while i < len(params):
            p = params[i]
            if p == 0:
                a.update(BLANK._asdict())
            elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                a["fg" if p == 38 else "bg"] = "c%d" % params[i + 2]
                i += 2
            elif p in (38, 48) and i + 4 < len(params) and params[i + 1] == 2:
                a["fg" if p == 38 else "bg"] = "#%02x%02x%02x" % tuple(params[i + 2:i + 5])
                i += 4
            elif _colour([p], 30, 90) is not None:
                a["fg"] = _colour([p], 30, 90)
            elif _colour([p], 40, 100) is not None:
                a["bg"] = _colour([p], 40, 100)
            else:
                flag = {1: ("bold", True), 22: ("bold", False), 3: ("italics", True), 23: ("italics", False),
                        4: ("underscore", True), 24: ("underscore", False), 5: ("blink", True),
                        25: ("blink", False), 7: ("reverse", True), 27: ("reverse", False),
                        9: ("strikethrough", True), 29: ("strikethrough", False)}.get(p)
                if flag:
                    a[flag[0]] = flag[1]
            i += 1
        self.cursor.attrs = Cell(**a)

    # ---- Reading the state back ----

    def cells(self):
        """The whole screen as a list of rows of Cells (a copy)."""
        out = []
        for y in range(self.lines):
            line = self.buffer[y]
            out.append([line[x] for x in range(self.columns)])
        return out

    def state(self):
        """Everything the user can see: cells, cursor position and visibility."""
        return ScreenState(self.cells(), self.cursor.y, self.cursor.x, self.cursor.hidden,
                           self.cursor.attrs._replace(data=" "))

    def text(self):
        return "\n".join(self.display)


ScreenState = namedtuple("ScreenState", ["cells", "cursor_row", "cursor_col", "cursor_hidden", "attrs"])


class ByteStream(pyte.ByteStream):
    """UTF-8 in, and still the VT100 line-drawing set on ESC ( 0 and SO/SI,
    as xterm does (pyte ignores both in UTF-8 mode)."""

    csi = dict(pyte.ByteStream.csi, b="repeat_last", S="scroll_up", T="scroll_down")
    csi["`"] = csi.pop("'")   # HPA
    del csi["a"], csi["e"]    # HPR and VPR: not in tmux

    def feed(self, data):
        text = self.utf8_decoder.decode(data)
        self.use_utf8 = False
        try:
            pyte.Stream.feed(self, text)
        finally:
            self.use_utf8 = True


class XtermScreen(Screen):
    """The screen as xterm shows it, where it differs from tmux's."""

    forgets_last_character = False

    def draw(self, data):
        pyte.Screen.draw(self, data)
        if data and data[-1] >= " ":
            self._last_char = data[-1]

    def repeat_last(self, count=1, **kwargs):
        if self._last_char is not None:
            self.draw(self._last_char * max(1, count))

    def cursor_back(self, count=None):
        pyte.Screen.cursor_back(self, count)

    def erase_in_line(self, how=0, private=False):
        saved = self.cursor.x
        self.cursor.x = min(saved, self.columns - 1)
        Screen.erase_in_line(self, how, private)
        self.cursor.x = saved

    def define_charset(self, code, mode):
        pyte.Screen.define_charset(self, code, mode)


def _forgetting_the_last_character(method):
    def handler(self, *args, **kwargs):
        self.forget_last_character()
        return method(self, *args, **kwargs)
    return handler


# Every control, escape sequence and control sequence that tmux acts on
# leaves nothing for REP to repeat. Unknown sequences (pyte's `debug`) leave
# it, as in tmux.
for _name in set(ByteStream.basic.values()) | set(ByteStream.escape.values()) | set(ByteStream.sharp.values()) \
        | set(ByteStream.csi.values()) | {"define_charset", "set_title", "set_icon_name"}:
    if _name != "repeat_last":
        setattr(Screen, _name, _forgetting_the_last_character(getattr(Screen, _name)))
