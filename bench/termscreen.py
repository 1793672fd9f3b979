"""A terminal screen for the bench: pyte, with the attributes the programs use.

pyte folds bright colours into bold and drops blink; the bench needs to see
both to tell what changed on the screen. It also lacks REP (CSI b), which
ncurses uses under xterm-256color.
"""

from collections import namedtuple

import pyte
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


class Screen(pyte.Screen):
    """80 x 25 by default; every cell is a Cell."""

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
        if data:
            self._last_char = data[-1]

    def erase_in_display(self, how=0, *args, **kwargs):
        # pyte only erases the cells it has stored; a terminal with bce
        # paints every erased cell in the current background.
        rows = {0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}.get(how, range(self.lines))
        self.dirty.update(rows)
        for y in rows:
            line = self.buffer[y]
            for x in range(self.columns):
                line[x] = self.cursor.attrs
        if how in (0, 1):
            self.erase_in_line(how)

    # Lines that scrolling brings in are painted in the current background too.

    def _region(self):
        return self.margins or pyte.screens.Margins(0, self.lines - 1)

    def _blank_line(self, y):
        line = self.buffer[y]
        for x in range(self.columns):
            line[x] = self.cursor.attrs._replace(data=" ")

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
        if self._last_char is not None:
            self.draw(self._last_char * max(1, count))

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

    def feed(self, data):
        text = self.utf8_decoder.decode(data)
        self.use_utf8 = False
        try:
            pyte.Stream.feed(self, text)
        finally:
            self.use_utf8 = True
