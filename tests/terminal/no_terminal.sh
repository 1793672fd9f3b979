#!/usr/bin/env bash
# Without a controlling terminal, or with a terminal type ncurses cannot use,
# the program says why in one line on stderr and exits with status 2, leaving
# the terminal untouched.
. "$(dirname "$0")/tmux_lib.sh"

setsid -w "$BIN_DIR/HUMANGEN" < /dev/null > "$WORK/out" 2> "$WORK/err"
status=$?
[ "$status" = 2 ] || fail "without a terminal: status $status"
[ -s "$WORK/out" ] && fail "without a terminal: printed on stdout"
[ "$(wc -l < "$WORK/err")" = 1 ] || fail "without a terminal: not one line: $(cat "$WORK/err")"
grep -q "^HUMANGEN: no controlling terminal" "$WORK/err" || fail "without a terminal: $(cat "$WORK/err")"

for case in "nosuchterm|is unknown" "dumb|cannot place the cursor" "|TERM is not set"; do
    term=${case%%|*}
    words=${case#*|}
    rm -f "$WORK/status" "$WORK/stderr"
    start 80 25 "echo BEFORE; $(run_line "env TERM=$term $BIN_DIR/HUMANGEN")"
    status=$(wait_status)
    [ "$status" = 2 ] || fail "TERM=$term: status $status"
    [ "$(wc -l < "$WORK/stderr")" = 1 ] || fail "TERM=$term: not one line: $(cat "$WORK/stderr")"
    grep -qF "$words" "$WORK/stderr" || fail "TERM=$term: $(cat "$WORK/stderr")"
    expect_row 1 "BEFORE"
    [ "$(pane_flags '#{alternate_on}')" = 0 ] || fail "TERM=$term: the screen was switched"
    expect_same_stty
    stop
done
echo "ok"
