"""The pages' icons: a text window of the generators (a blue window in a
double yellow frame, a brown bar over three lines of text) as SVG and as
PNG at the sizes the manifest names.

    python3 make_icons.py OUT_DIR
"""
import struct
import sys
import zlib

BLUE = (0, 0, 170)
YELLOW = (255, 255, 85)
BROWN = (170, 85, 0)
BLACK = (0, 0, 0)

# The design on a 32 x 32 grid: (x0, y0, x1, y1, colour), later ones on top.
SHAPES = [
    (0, 0, 32, 32, BLACK),
    (3, 3, 29, 29, BLUE),
    (4, 4, 28, 5, YELLOW), (4, 27, 28, 28, YELLOW), (4, 4, 5, 28, YELLOW), (27, 4, 28, 28, YELLOW),
    (6, 6, 26, 7, YELLOW), (6, 25, 26, 26, YELLOW), (6, 6, 7, 26, YELLOW), (25, 6, 26, 26, YELLOW),
    (9, 10, 22, 12, YELLOW),
    (8, 14, 24, 18, BROWN), (9, 15, 20, 17, BLUE),
    (9, 20, 18, 22, YELLOW),
]


def colour_at(x, y):
    found = BLACK
    for x0, y0, x1, y1, c in SHAPES:
        if x0 <= x < x1 and y0 <= y < y1:
            found = c
    return found


def png(size):
    rows = b""
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            row.extend(colour_at(px * 32 // size, py * 32 // size))
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def svg():
    hexed = lambda c: "#%02x%02x%02x" % c
    rects = "".join(
        f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{hexed(c)}"/>' for x0, y0, x1, y1, c in SHAPES
    )
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" shape-rendering="crispEdges">{rects}</svg>\n'


out = sys.argv[1]
for size in (192, 512):
    with open(f"{out}/icon-{size}.png", "wb") as f:
        f.write(png(size))
with open(f"{out}/icon.svg", "w") as f:
    f.write(svg())
