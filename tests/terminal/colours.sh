#!/usr/bin/env bash
# The PC's colours on a 256-colour terminal (tmux-256color): every cell of
# the stock list (BEASTGEN's first screen) and of the PRINTER ERROR box is
# drawn in the palette entry of the colour it has with the terminal's own 16
# colours (CHARGEN_COLOURS=terminal), brown as 130, so that the yellow hot
# letter stands out on the bar. With NO_COLOR set the screen has no colour
# at all, the bar is reverse video, and the printed sheet is the same.
. "$(dirname "$0")/tmux_lib.sh"

# The palette entries of the PC colours (platform/terminal/colours.cpp).
P_BAR="38;5;19/48;5;130"      # blue on brown
P_HOT="38;5;227/48;5;130"     # the hot letter: yellow on brown
P_WINDOW="38;5;227/48;5;19"   # yellow on blue
P_SHADOW="38;5;248/48;5;16"   # grey on black

"$BIN_DIR/BEASTGEN" --batch 1 --format jsonl --seed 7 > "$WORK/beast.json" || fail "no record to show"
mkdir -p "$WORK/fakebin"
cat > "$WORK/fakebin/lp" <<LP
#!/bin/sh
case \$(cat "$WORK/lp.mode") in
    fail) cat > /dev/null; echo "lp: Error - no default destination available." >&2; exit 1 ;;
    *) cat > "$WORK/job.\$(cat "$WORK/lp.mode")" ;;
esac
LP
chmod +x "$WORK/fakebin/lp"

# looks FILE: the colours of the whole screen, row by row, into FILE.
looks() {
    local r
    for ((r = 1; r <= 25; r++)); do LC_ALL=C colours "$r" 1 80; done > "$1"
}

# as_palette: the runs of the terminal's 16 colours as their palette entries.
as_palette() {
    awk 'BEGIN { split("16 124 34 130 19 127 37 248", dark, " "); split("240 203 83 227 63 207 87 231", bright, " ") }
    function entry(n) { return n >= 90 ? bright[n - 89] : dark[n % 10 + 1] }
    {
        out = ""
        for (i = 1; i <= NF; i++) {
            split($i, run, "*"); split(run[1], fb, "/")
            fg = fb[1] + 0; bg = fb[2]; rest = ""
            if (match(bg, /\+.*/)) { rest = substr(bg, RSTART); bg = substr(bg, 1, RSTART - 1) }
            bg += 0
            f = fg == 39 ? "39" : "38;5;" entry(fg)
            b = bg == 49 ? "49" : "48;5;" entry(bg - 10)
            out = out (i > 1 ? " " : "") f "/" b rest "*" run[2]
        }
        print out
    }'
}

program() { echo "PATH=$WORK/fakebin:\$PATH $*; exec sleep 600"; }

# The stock list and the PRINTER ERROR box, with the terminal's colours and
# with the PC's.
echo fail > "$WORK/lp.mode"
for choice in terminal pc; do
    PANE_COLOURS=$choice start 80 25 "$(program "$BIN_DIR/BEASTGEN")"
    wait_for "CHOOSE A BASIC STOCK"
    wait_for "Alligator"
    sleep 0.2
    looks "$WORK/stock.$choice"
    stop
    PANE_COLOURS=$choice start 80 25 "$(program "$BIN_DIR/BEASTGEN" --show "$WORK/beast.json")"
    wait_for "WHAT NOW?"
    keys Down
    wait_for "Print Ekoera to the Printer"
    within_deadline has_colours 13 17 46 "$(if [ $choice = pc ]; then echo "$P_BAR"; else echo "$BAR"; fi)*46" ||
        fail "$choice: the bar never reached the print entry"
    keys Enter
    wait_for "Check the Printer and Press Enter to Continue"
    sleep 0.2
    looks "$WORK/printer.$choice"
    stop
done

for screen in stock printer; do
    as_palette < "$WORK/$screen.terminal" > "$WORK/$screen.expected"
    diff "$WORK/$screen.expected" "$WORK/$screen.pc" >&2 ||
        fail "$screen: the PC's colours are not the palette entries of the terminal's (left: expected)"
done
grep -q "48;5;130" "$WORK/stock.pc" || fail "no brown on the stock list"
# The stock list: the bar on Alligator, the window around it, its shadow.
sed -n 6p "$WORK/stock.pc" | grep -qF "$P_WINDOW*1 $P_BAR*30 $P_WINDOW*1 $P_SHADOW*2 " ||
    fail "the stock list's row 6: $(sed -n 6p "$WORK/stock.pc")"
# The PRINTER ERROR box: the hot letter C in yellow on the brown bar.
sed -n 12p "$WORK/printer.pc" | grep -qF " $P_WINDOW*1 $P_BAR*1 $P_HOT*1 $P_BAR*46 $P_WINDOW*1" ||
    fail "the PRINTER ERROR box's row 12: $(sed -n 12p "$WORK/printer.pc")"

# NO_COLOR: set, no colour at all and the bar in reverse video; empty, the
# PC's colours. The same sheet is printed either way.
for no_color in 1 ""; do
    start 80 25 "$(program NO_COLOR=$no_color CHARGEN_COLOURS= "$BIN_DIR/BEASTGEN")"
    wait_for "CHOOSE A BASIC STOCK"
    wait_for "Alligator"
    sleep 0.2
    if [ -n "$no_color" ]; then
        expect_colours 6 25 34 "39/49+1*1 39/49+7*30 39/49+1*1 39/49*2" "NO_COLOR=1: the stock list's bar"
        screen_sgr | grep -q $'\e\\[[0-9;]*\\(3[0-8]\\|4[0-8]\\|9[0-7]\\|10[0-7]\\)[;m]' && fail "NO_COLOR=1: colours on the screen"
        bar="39/49+7"
    else
        expect_colours 6 25 34 "$P_WINDOW*1 $P_BAR*30 $P_WINDOW*1 $P_SHADOW*2" "NO_COLOR=: the stock list's bar"
        bar=$P_BAR
    fi
    stop
    echo "colour${no_color}" > "$WORK/lp.mode"
    start 80 25 "$(program NO_COLOR=$no_color CHARGEN_COLOURS= "$BIN_DIR/BEASTGEN" --show "$WORK/beast.json")"
    wait_for "WHAT NOW?"
    keys Down
    within_deadline has_colours 13 17 46 "$bar*46" || fail "NO_COLOR=$no_color: the bar never reached the print entry"
    keys Enter
    wait_file "$WORK/job.colour${no_color}"
    wait_for "WHAT NOW?"
    stop
done
cmp -s "$WORK/job.colour1" "$WORK/job.colour" || fail "NO_COLOR=1 printed another sheet"
grep -q "Ekoera" "$WORK/job.colour" || fail "the printed sheet: $(head -3 "$WORK/job.colour")"
echo "ok"
