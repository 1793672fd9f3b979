"""The screen font: the code page 437 glyphs of DejaVu Sans Mono as WOFF2,
with the box-drawing lines drawn past their cell's edges.

    python3 make_font.py FONT.ttf UNICODES.txt OUT.woff2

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

BOX_DRAWING = range(0x2500, 0x2580)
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


def main(source, unicodes_file, output):
    with open(unicodes_file, encoding="ascii") as f:
        unicodes = [int(u.removeprefix("U+"), 16) for u in f.read().split()]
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


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
