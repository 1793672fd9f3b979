"""The fewest bytes a change of the screen could take on an xterm-like terminal.

The estimate is made from the two screen states alone, the same way for every
program: row by row, each changed run of cells costs a cursor move (the
shortest of CUP, HPA, CUF/CUB, VPA, CR, LF, BS; from a pending wrap only CR,
CUP, HPA or the wrap itself), the SGR changes its cells need (one combined
sequence per change, incremental or from a reset, whichever is shorter) and
its characters in UTF-8 (one byte for a line-drawing character while the
line-drawing set is selected, when switching to it pays). A gap of unchanged
cells is written over when that is cheaper than moving past it; a run of
blanks may be erased with ECH or EL (the terminal has bce). A scroll of a
region (DECSTBM, SU/SD) is tried too. Last, the cursor goes where the program
left it, and is shown or hidden, when it is visible.

Each of these does the same in tmux 3.3a as in xterm; nothing that only some
terminals do is counted (no REP, no left and right margins).
"""

from termscreen import LINE_DRAWING

FLAGS = (("bold", "1", "22"), ("underscore", "4", "24"), ("reverse", "7", "27"),
         ("blink", "5", "25"), ("italics", "3", "23"), ("strikethrough", "9", "29"))
DEFAULT_ATTRS = dict(fg="default", bg="default", bold=False, underscore=False, reverse=False,
                     blink=False, italics=False, strikethrough=False)


def _colour_param(colour, base, bright_base):
    if colour == "default":
        return str(base + 9)
    if colour.startswith("c"):
        return "%d;5;%s" % (base + 8, colour[1:])
    if colour.startswith("#"):
        return "%d;2;%d;%d;%d" % (base + 8, int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16))
    n = int(colour)
    return str(base + n) if n < 8 else str(bright_base + n - 8)


def attrs_of(cell):
    return {k: getattr(cell, k) for k in DEFAULT_ATTRS}


def sgr_cost(cur, want):
    """Bytes of the shortest single SGR sequence that turns `cur` into `want`."""
    if cur == want:
        return 0
    incremental = []
    if cur["fg"] != want["fg"]:
        incremental.append(_colour_param(want["fg"], 30, 90))
    if cur["bg"] != want["bg"]:
        incremental.append(_colour_param(want["bg"], 40, 100))
    for name, on, off in FLAGS:
        if cur[name] != want[name]:
            incremental.append(on if want[name] else off)
    reset = ["0"]
    if want["fg"] != "default":
        reset.append(_colour_param(want["fg"], 30, 90))
    if want["bg"] != "default":
        reset.append(_colour_param(want["bg"], 40, 100))
    for name, on, _ in FLAGS:
        if want[name]:
            reset.append(on)
    if reset == ["0"]:
        reset = [""]   # ESC [ m
    return 3 + min(len(";".join(incremental)), len(";".join(reset)))


def is_plain_blank(cell):
    """A blank whose only visible property is its background."""
    return cell.data == " " and not (cell.reverse or cell.underscore or cell.strikethrough)


def looks(cell):
    """What the user sees of a cell (a plain blank's foreground is invisible)."""
    if is_plain_blank(cell):
        return (" ", cell.bg)
    return (cell.data, cell.fg, cell.bg, cell.bold, cell.underscore, cell.reverse, cell.blink,
            cell.italics, cell.strikethrough)


def blank_attrs(cur, bg):
    """The cheapest attributes from `cur` that draw a plain blank on `bg`."""
    want = dict(cur, bg=bg, reverse=False, underscore=False, strikethrough=False)
    return want


def move_cost(fr, fc, tr, tc, columns):
    """Bytes of the shortest cursor move from (fr, fc) to (tr, tc), 0-based;
    fc may be `columns` (after the last column, a wrap pending)."""
    if (fr, fc) == (tr, tc):
        return 0
    if fc >= columns and tr == fr + 1 and tc == 0:
        return 0   # the next character wraps there by itself
    options = []
    row, col = tr + 1, tc + 1
    if tc == 0:
        options.append(3 if tr == 0 else len("\x1b[%dH" % row))
    options.append(len("\x1b[%d;%dH" % (row, col)))
    if tr == fr:
        options.append(len("\x1b[%dG" % col) if tc else 3)
        if tc == 0:
            options.append(1)   # CR
        if fc < columns:
            n = tc - fc
            if n > 0:
                options.append(3 if n == 1 else len("\x1b[%dC" % n))
            elif n < 0:
                options.append(1 if n == -1 else len("\x1b[%dD" % -n))   # BS for one
    if tc == fc and fc < columns:
        n = tr - fr
        if n == 1:
            options.append(1)   # LF
        options.append(len("\x1b[%dd" % row))
        options.append(3 if abs(n) == 1 else len("\x1b[%d%s" % (abs(n), "B" if n > 0 else "A")))
    if tc == 0 and tr == fr + 1:
        options.append(2)   # CR LF
    return min(options)


# Line-drawing characters by the letter that draws them: the letters from `
# to ~, which xterm and tmux draw alike.
ACS_LETTER = {glyph: letter for letter, glyph in LINE_DRAWING.items() if letter >= "`"}
# Characters that look the same in either set. Not `+ , - . 0`: tmux draws
# arrows and a block for them while the line-drawing set is selected.
SAME_IN_EITHER_SET = frozenset(chr(c) for c in range(0x20, 0x5F)) - set(LINE_DRAWING)


def acs_run_at(cells, i, end=None):
    """How many line-drawing cells follow from cells[i] on (up to `end`)."""
    end = len(cells) if end is None else end
    n = 0
    while i + n < end and cells[i + n].data in ACS_LETTER:
        n += 1
    return n


def _char_bytes(cell):
    return len(cell.data.encode("utf-8"))


class _Writer:
    """Tracks the terminal's cursor and attributes while the estimate is made."""

    def __init__(self, row, col, attrs, columns):
        self.row, self.col, self.attrs, self.columns = row, col, attrs, columns
        self.total = 0
        self.acs = False   # the line-drawing character set is selected

    def move(self, row, col):
        self.total += move_cost(self.row, self.col, row, col, self.columns)
        self.row, self.col = row, col

    def put(self, cell, acs_run=1):
        """Writes one cell; `acs_run` is how many line-drawing cells start here."""
        want = blank_attrs(self.attrs, cell.bg) if is_plain_blank(cell) else attrs_of(cell)
        self.total += sgr_cost(self.attrs, want)
        self.attrs = want
        ch = cell.data
        if ch in ACS_LETTER:
            if not self.acs and 3 * acs_run > 3 + acs_run + 3:
                self.total += 3   # ESC ( 0
                self.acs = True
            self.total += 1 if self.acs else _char_bytes(cell)
        elif ch in SAME_IN_EITHER_SET:
            self.total += 1
        else:
            if self.acs:
                self.total += 3   # ESC ( B
                self.acs = False
            self.total += _char_bytes(cell)
        self.col += 1

    def cost_of_cells(self, cells):
        """What writing these cells from here would cost, without doing it."""
        saved = (self.row, self.col, dict(self.attrs), self.total, self.acs)
        for i, c in enumerate(cells):
            self.put(c, acs_run_at(cells, i))
        cost = self.total - saved[3]
        self.row, self.col, self.attrs, self.total, self.acs = saved
        return cost


def _gap_cost(last, gap, next_cell, columns):
    """Writing over `gap` after the cell `last`, up to `next_cell`, minus the
    attribute change the next cell would need anyway."""
    w = _Writer(0, 0, attrs_of(last), columns)
    direct = w.cost_of_cells([next_cell]) - _char_bytes(next_cell)
    return w.cost_of_cells(list(gap) + [next_cell]) - _char_bytes(next_cell) - direct


def _spans(before_row, after_row, columns):
    """Changed columns grouped into spans; gaps are bridged when rewriting
    them costs no more than moving past them."""
    changed = [c for c in range(columns) if looks(before_row[c]) != looks(after_row[c])]
    spans = []
    for c in changed:
        if spans:
            start, end = spans[-1]
            gap = after_row[end + 1:c]
            if not gap or _gap_cost(after_row[end], gap, after_row[c], columns) <= move_cost(0, end + 1, 0, c, columns):
                spans[-1] = (start, c)
                continue
        spans.append((c, c))
    return spans


def _write_span(w, row, start, end, after_row, columns):
    w.move(row, start)
    c = start
    while c <= end:
        cell = after_row[c]
        if is_plain_blank(cell):
            k = c
            while k <= end and is_plain_blank(after_row[k]) and after_row[k].bg == cell.bg:
                k += 1
            n = k - c
            to_eol = all(is_plain_blank(x) and x.bg == cell.bg for x in after_row[c:])
            want = blank_attrs(w.attrs, cell.bg)
            sgr = sgr_cost(w.attrs, want)
            erase = len("\x1b[%dX" % n) if n > 1 else 3
            if to_eol:
                erase = min(erase, 3)   # EL
            skip = 0 if k > end else move_cost(row, c, row, k, columns)
            if n > 1 and sgr + erase + skip < w.cost_of_cells(after_row[c:k]):
                w.total += sgr + erase
                w.attrs = want
                w.col = c
                if k <= end:
                    w.move(row, k)
                c = k
                continue
        w.put(cell, acs_run_at(after_row, c, end + 1))
        c += 1


def _cells_bytes(cells_before, after, w):
    rows, columns = len(after.cells), len(after.cells[0])
    for r in range(rows):
        for start, end in _spans(cells_before[r], after.cells[r], columns):
            _write_span(w, r, start, end, after.cells[r], columns)


def _scrolled(before, after, n, fill):
    """The page after scrolling a region by n (up for n > 0), the region chosen
    from the rows that the scroll brings into place; lines scrolled in are
    blanks painted like `fill`. None when too few rows would match."""
    rows = len(after.cells)
    same = [r for r in range(rows)
            if 0 <= r + n < rows and after.cells[r] != before.cells[r]
            and [looks(c) for c in after.cells[r]] == [looks(c) for c in before.cells[r + n]]]
    if len(same) < 3:
        return None
    top, bottom = (min(same), max(same) + n) if n > 0 else (min(same) + n, max(same))
    blank_row = [fill] * len(after.cells[0])
    page = [list(row) for row in before.cells]
    for r in range(top, bottom + 1):
        src = r + n
        page[r] = list(before.cells[src]) if top <= src <= bottom else list(blank_row)
    return top, bottom, page


def _fill_choices(before, after):
    """Attributes to scroll with: as they are, or with the background that most
    of the screen has afterwards (one SGR first)."""
    current = attrs_of(before.attrs)
    counts = {}
    for row in after.cells:
        for c in row:
            counts[c.bg] = counts.get(c.bg, 0) + 1
    common = max(counts, key=counts.get)
    choices = [(0, current)]
    if common != current["bg"]:
        want = blank_attrs(current, common)
        choices.append((sgr_cost(current, want), want))
    return choices


def _scroll_cost(top, bottom, n, rows):
    """Set the region, scroll it, put the region back (the cursor ends at home)."""
    region = 0 if (top, bottom) == (0, rows - 1) else len("\x1b[%d;%dr" % (top + 1, bottom + 1)) + 3
    scroll = 3 if abs(n) == 1 else len("\x1b[%d%s" % (abs(n), "S" if n > 0 else "T"))
    return region + scroll


def fewest_bytes(before, after):
    """`before` and `after` are termscreen.ScreenState values."""
    rows, columns = len(after.cells), len(after.cells[0])
    plans = [(0, before.cells, before.cursor_row, before.cursor_col, attrs_of(before.attrs))]
    for sgr, attrs in _fill_choices(before, after):
        fill = before.attrs._replace(data=" ", **attrs)
        for n in (1, -1, 2, -2, 3, -3):
            found = _scrolled(before, after, n, fill)
            if found:
                top, bottom, page = found
                plans.append((sgr + _scroll_cost(top, bottom, n, rows), page, 0, 0, attrs))
    best = None
    for cost, page, row, col, attrs in plans:
        w = _Writer(row, col, dict(attrs), columns)
        w.total = cost
        _cells_bytes(page, after, w)
        if not after.cursor_hidden:
            w.move(after.cursor_row, after.cursor_col)
        best = w.total if best is None else min(best, w.total)
    if after.cursor_hidden != before.cursor_hidden:
        best += 6   # ESC [ ? 25 l / h
    return best


def changed_rows(before, after):
    """The rows (0-based) on which anything visible changed."""
    return [r for r in range(len(after.cells))
            if any(looks(a) != looks(b) for a, b in zip(before.cells[r], after.cells[r]))]
