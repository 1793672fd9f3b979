#!/usr/bin/env bash
# The PC's colours in a real xterm (TERM=xterm-256color) on a virtual X
# server: screenshots of BEASTGEN's stock list and of its PRINTER ERROR box
# (lp fails) go to the output folder as PNG files, and their pixels show the
# palette's colours: the bar brown (175,95,0), its text blue (0,0,175), the
# hot letter yellow (255,255,95) on the bar, the window blue, the shadow and
# the page black (0,0,0), never the xterm's own white background.
# Usage: xterm_colours.sh BIN_DIR OUTPUT_DIR
# The environment is built from nothing: no resources of a user's HOME or
# XENVIRONMENT reach xterm, and the program sees a PATH of its fake lp and
# a few system tools.
. "$(dirname "$0")/clean_env.sh"
set -u
BIN_DIR=$(cd "${1:?usage: $0 BIN_DIR OUTPUT_DIR}" && pwd)
OUT=${2:?usage: $0 BIN_DIR OUTPUT_DIR}
mkdir -p "$OUT" && OUT=$(cd "$OUT" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xterm xdotool xwd xwdtopnm pamcut pnmtoplainpnm pnmtopng; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing: scripts/setup.sh lists the packages (xvfb xterm xdotool x11-apps netpbm xfonts-base)"
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/chargen-xterm.XXXXXX")
export HOME="$WORK/home"
mkdir -p "$HOME"
system_bin "$WORK/system-bin"
XVFB=""
XTERM=""
cleanup() {
    [ -n "$XTERM" ] && kill "$XTERM" 2>/dev/null
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

DEADLINE=${DEADLINE:-15}
within_deadline() {
    local end=$((SECONDS + DEADLINE))
    until "$@"; do
        [ $SECONDS -le $end ] || return 1
        sleep 0.1
    done
}

# A display of its own: Xvfb picks a free number and writes it to the pipe.
mkfifo "$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$WORK/display" 2> "$WORK/xvfb.log" &
XVFB=$!
read -r -t "$DEADLINE" number < "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$number"

"$BIN_DIR/BEASTGEN" --batch 1 --format jsonl --seed 7 > "$WORK/beast.json" || fail "no record to show"
mkdir -p "$WORK/fakebin"
printf '#!/bin/sh\ncat > /dev/null\necho "lp: Error - no default destination available." >&2\nexit 1\n' > "$WORK/fakebin/lp"
chmod +x "$WORK/fakebin/lp"

# in_xterm ARGUMENTS...: BEASTGEN with those arguments in a new 80 x 25
# xterm at the top left, no inner border, the default bitmap font; its
# window gets the keyboard. Sets WINDOW, CELL_W and CELL_H.
in_xterm() {
    [ -n "$XTERM" ] && { kill "$XTERM"; wait "$XTERM" 2>/dev/null; }
    env PATH="$WORK/system-bin" "$(type -P xterm)" -tn xterm-256color -geometry 80x25+0+0 -b 0 -xrm 'XTerm*scrollBar: false' \
        -e sh -c 'cd "$1" && shift && PATH="$PWD/fakebin:$PATH" exec "$@" 2> stderr' sh "$WORK" "$BIN_DIR/BEASTGEN" "$@" \
        2> "$WORK/xterm.log" &
    XTERM=$!
    WINDOW=$(timeout "$DEADLINE" xdotool search --sync --onlyvisible --pid "$XTERM" | head -1)
    [ -n "$WINDOW" ] || fail "no xterm window: $(cat "$WORK/xterm.log")"
    xdotool windowfocus --sync "$WINDOW" || fail "cannot give the xterm the keyboard"
    local size
    size=$(xwd -silent -nobdrs -id "$WINDOW" | xwdtopnm 2>/dev/null | head -2 | tail -1)
    CELL_W=$((${size% *} / 80))
    CELL_H=$((${size#* } / 25))
    [ "$CELL_W" -gt 0 ] && [ $((CELL_W * 80)) = "${size% *}" ] && [ $((CELL_H * 25)) = "${size#* }" ] ||
        fail "the xterm is $size pixels, not 80 x 25 cells"
}

shoot() { xwd -silent -nobdrs -id "$WINDOW" | xwdtopnm 2>/dev/null > "$WORK/shot.ppm"; }

# pixels ROW COLUMN: the colours in one cell of the last shot (1-based), as
# "r,g,b" lines, most frequent first.
pixels() {
    pamcut -left $(((${2} - 1) * CELL_W)) -top $(((${1} - 1) * CELL_H)) -width "$CELL_W" -height "$CELL_H" \
        "$WORK/shot.ppm" | pnmtoplainpnm | tail -n +4 | tr -s ' \n' '\n\n' | grep . | paste -d, - - - |
        sort | uniq -c | sort -rn | awk '{ print $2 }'
}
# cell_is ROW COLUMN COLOURS: the cell has exactly these colours (the
# background, most pixels, first; then the glyph's).
cell_is() { [ "$(pixels "$1" "$2" | tr '\n' ' ' | sed 's/ $//')" = "$3" ]; }
shows_cell() { shoot && cell_is "$@"; }
wait_cell() { within_deadline shows_cell "$@" || fail "row $1, column $2 never had the colours $3 (has: $(pixels "$1" "$2" | tr '\n' ' '))"; }
expect_cell() {   # expect_cell ROW COLUMN COLOURS WHAT
    cell_is "$1" "$2" "$3" || fail "$4: row $1, column $2 has the colours '$(pixels "$1" "$2" | tr '\n' ' ')', expected '$3'"
}

BROWN=175,95,0
BLUE=0,0,175
YELLOW=255,255,95
BLACK=0,0,0

# The stock list: the bar on Alligator (row 6), the window, its shadow.
in_xterm
wait_cell 6 27 "$BROWN $BLUE"                            # the A of Alligator
pnmtopng "$WORK/shot.ppm" > "$OUT/stock-list.png"
expect_cell 6 26 "$BROWN" "the bar"
expect_cell 6 25 "$BLUE $YELLOW" "the window's frame"
expect_cell 7 27 "$BLUE $YELLOW" "the entry below the bar"
expect_cell 7 57 "$BLACK" "the shadow"
expect_cell 1 1 "$BLACK $YELLOW" "the first line's U"
expect_cell 25 80 "$BLACK" "the page's last cell"

# The PRINTER ERROR box: the hot letter C on the bar (row 12).
in_xterm --show "$WORK/beast.json"
wait_cell 12 17 "$BROWN"                                  # the bar on the first entry
xdotool key Down
wait_cell 13 17 "$BROWN"
xdotool key Return
wait_cell 12 18 "$BROWN $YELLOW"                          # the hot C of "Check the Printer"
pnmtopng "$WORK/shot.ppm" > "$OUT/printer-error.png"
expect_cell 12 17 "$BROWN" "the bar"
expect_cell 12 19 "$BROWN $BLUE" "the h after the hot letter"
expect_cell 13 17 "$BLUE" "the box below the bar"
echo "ok: screenshots in $OUT"
