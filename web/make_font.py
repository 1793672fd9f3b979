"""The screen font: the code page 437 glyphs of DejaVu Sans Mono as WOFF2,
with the box-drawing lines drawn past their cell's edges, in two files, and
the style's @font-face rules for them.

    python3 make_font.py FONT.ttf UNICODES.txt STYLE_IN STYLE_OUT FIRST.woff2 REST.woff2

FIRST holds what every program's first screen is drawn with: ASCII and the
window kit's lines, arrows and shades; REST the other glyphs of the code
page (accented letters, Greek, signs). The two are one font family, each
face with its unicode-range, so a browser fetches REST only once a glyph of
it is shown (the page asks for it early, once the program has all it
needs): a first visit waits for half the font. STYLE_OUT is STYLE_IN with
its "@SCREEN_FONT@" line replaced by the two faces' rules.

The page's rows are as high as the font's box, but the browser puts each
row's baseline on a whole pixel, so a line that ends exactly at its cell's
edge leaves a seam of up to a pixel against the row above or below. Every
point of a box-drawing glyph that lies on an edge of its cell is moved out
past it: the lines of two rows overlap instead of touching. Where a frame's
line reaches an edge it goes on in the next cell, so the overlap falls on
the same line there; the page clips the screen at its own edges.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

import os

BOX_DRAWING = range(0x2500, 0x2580)
# The first file's glyphs: ASCII, the arrows, box drawing, block elements
# and geometric shapes.
FIRST_RANGES = [range(0x20, 0x7F), range(0x2190, 0x2200), range(0x2500, 0x2600)]
FAMILY = "Chargen Screen"
# How far past the edges, in font units (the box is 2384 high, a glyph 1233
# wide): about a tenth of a row, a pixel or more from rows of 10 pixels up.
OVER_Y = 240
OVER_X = 60
# Points this near an edge (the glyphs already reach a little past it) are on it.
EDGE = 48


def stretch(font):
    ascent = font["hhea"].ascent
    descent = font["hhea"].descent
    cmap = font.getBestCmap()
    glyf = font["glyf"]
    for code in BOX_DRAWING:
        name = cmap.get(code)
        if name is None:
            continue
        glyph = glyf[name]
        if glyph.isComposite() or glyph.numberOfContours <= 0:
            continue
        advance = font["hmtx"][name][0]
        coords = glyph.coordinates
        for i, (x, y) in enumerate(coords):
            if y >= ascent - EDGE:
                y = ascent + OVER_Y
            elif y <= descent + EDGE:
                y = descent - OVER_Y
            if x <= EDGE:
                x = -OVER_X
            elif x >= advance - EDGE:
                x = advance + OVER_X
            coords[i] = (x, y)
        glyph.recalcBounds(glyf)


def write_font(source, unicodes, output):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.hinting = False
    options.name_IDs = ["*"]
    options.drop_tables += ["FFTM"]
    font = subset.load_font(source, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=unicodes)
    sub.subset(font)
    stretch(font)
    subset.save_font(font, output, options)


def unicode_range(codes):
    """The CSS unicode-range of these code points, runs joined."""
    runs = []
    for code in sorted(codes):
        if runs and runs[-1][1] == code - 1:
            runs[-1][1] = code
        else:
            runs.append([code, code])
    return ", ".join(f"U+{a:X}" if a == b else f"U+{a:X}-{b:X}" for a, b in runs)


def font_face(path, codes):
    return (f'@font-face {{\n    font-family: "{FAMILY}";\n'
            f'    src: url("{os.path.basename(path)}") format("woff2"), local("DejaVu Sans Mono");\n'
            f"    unicode-range: {unicode_range(codes)};\n}}\n")


def main(source, unicodes_file, style_in, style_out, first, rest):
    with open(unicodes_file, encoding="ascii") as f:
        unicodes = sorted({int(u.removeprefix("U+"), 16) for u in f.read().split()})
    in_first = [u for u in unicodes if any(u in r for r in FIRST_RANGES)]
    in_rest = [u for u in unicodes if u not in in_first]
    write_font(source, in_first, first)
    write_font(source, in_rest, rest)
    with open(style_in, encoding="utf-8") as f:
        style = f.read()
    marker = "@SCREEN_FONT@\n"
    if marker not in style:
        sys.exit(f"{style_in}: no {marker.strip()} line")
    style = style.replace(marker, font_face(first, in_first) + font_face(rest, in_rest))
    with open(style_out, "w", encoding="utf-8") as f:
        f.write(style)


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
