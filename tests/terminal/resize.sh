#!/usr/bin/env bash
# The page needs 80 x 25. A smaller pane shows a notice naming both sizes and
# takes no keys; once it is large enough the whole page is drawn again. A
# larger one shows the page at the top left. A pane that reports no size
# takes LINES and COLUMNS, or says what it found.
. "$(dirname "$0")/tmux_lib.sh"

start 80 24 "trap true INT; $(run_line "$BIN_DIR/HUMANGEN")"
wait_for "HUMANGEN needs a terminal of at least 80 x 25; this one is 80 x 24."
keys y                                  # not taken: the page cannot be seen
sleep 0.2
T resize-window -t s -x 80 -y 25
wait_for "Keep These Statistics (Y/N)"
expect_row 2 "Pure Strain Human"
screen_text | grep -qF "needs a terminal" && fail "the notice stayed"
screen_text | grep -qF "CHOOSE A CLASS" && fail "a key typed at the notice was taken"
keys y
wait_for "CHOOSE A CLASS"

# Too narrow in the middle of a pick list, then back.
T resize-window -t s -x 60 -y 25
wait_for "60 x 25. Please make it larger."
T resize-window -t s -x 80 -y 25
wait_for "CHOOSE A CLASS"
expect_row 16 "                              ╔══════════════════╗"
expect_row 2 "Pure Strain Human"
expect_colours 19 31 22 "$WINDOW*1 $BAR*18 $WINDOW*1 $SHADOW*2" "the bar after the redraw"

# Larger: the page at the top left, the rest blank.
T resize-window -t s -x 100 -y 30
wait_for "CHOOSE A CLASS"
expect_row 17 "                              ║  CHOOSE A CLASS  ║"
[ "$(screen_text | sed -n 17p | cut -c81-)" = "" ] || fail "something right of the page"
[ "$(screen_text | sed -n 26,30p | tr -d ' \n')" = "" ] || fail "something below the page"
keys Down
wait_bar "Examiner"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
stop

# A terminal that reports no size (0 x 0): LINES and COLUMNS say it when they
# are set; otherwise the notice says what the terminal reported.
for case in "|this one reports its size as 0 x|Please set LINES and COLUMNS to its size." \
            "LINES=25 COLUMNS=80|Keep These Statistics (Y/N)|Pure Strain Human"; do
    IFS='|' read -r setting first second <<< "$case"
    rm -f "$WORK/status"
    start 80 25 "stty rows 0 cols 0; trap true INT; $(run_line "env $setting $BIN_DIR/HUMANGEN")"
    wait_for "$first"
    wait_for "$second"
    keys C-c
    [ "$(wait_status)" = 130 ] || fail "$setting at 0 x 0: Ctrl-C gave status $(cat "$WORK/status")"
    stop
done
echo "ok"
