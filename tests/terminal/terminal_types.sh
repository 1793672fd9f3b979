#!/usr/bin/env bash
# Other terminals: in a locale that is not UTF-8 the frames come from the
# terminal's line-drawing set (single lines) and nothing shows as mojibake;
# on an eight-colour terminal bright yellow is bold yellow, and keys the
# terminal's entry does not know are ignored.
. "$(dirname "$0")/tmux_lib.sh"

# capture-pane shows line-drawing cells as their VT100 letters.
PANE_LC_ALL=C start 80 25 "trap true INT; $(run_line "$BIN_DIR/HUMANGEN")"
wait_for "Keep These Statistics (Y/N)"
keys y
wait_for "CHOOSE A CLASS"
expect_row 16 "                              lqqqqqqqqqqqqqqqqqqk"
expect_row 17 "                              x  CHOOSE A CLASS  x"
expect_row 18 "                              tqqqqqqqqqqqqqqqqqqu"
expect_row 19 "                              x Enforcer         ."
expect_row 23 "                              mqqqqqqqqqqqqqqqqqqj"
screen_text | LC_ALL=C grep -q $'[\x80-\xff]' && fail "bytes outside ASCII on the screen"
expect_colours 19 31 22 "$WINDOW*1 $BAR*18 $WINDOW*1 $SHADOW*2" "the bar"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
stop

rm -f "$WORK/status"
start 80 25 "trap true INT; $(run_line "env TERM=screen $BIN_DIR/HUMANGEN")"
wait_for "Keep These Statistics (Y/N)"
keys y
wait_for "CHOOSE A CLASS"
expect_row 16 "                              ╔══════════════════╗"
expect_colours 17 31 22 "33/44+1*20 $SHADOW*2" "the title row and its shadow"
expect_colours 19 31 22 "33/44+1*1 $BAR*18 33/44+1*1 $SHADOW*2" "the bar"
expect_colours 2 1 17 "33/40+1*17" "the genotype line"
# Shift-Up is not in this terminal's entry: its bytes ("ESC [ 1 ; 2 A") are
# no key at all, not Escape and digits that would go to the skills.
keys Enter
wait_for "Combat Leadership:  0"
keys S-Up
keys 4
wait_for "Combat Leadership: 4"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
echo "ok"
