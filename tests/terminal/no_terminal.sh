#!/usr/bin/env bash
# Without a controlling terminal, with a terminal type ncurses cannot use, or
# with too few files or too little memory allowed, the program says why in
# one line on stderr and exits with status 2, leaving the terminal untouched.
. "$(dirname "$0")/tmux_lib.sh"

setsid -w "$BIN_DIR/HUMANGEN" < /dev/null > "$WORK/out" 2> "$WORK/err"
status=$?
[ "$status" = 2 ] || fail "without a terminal: status $status"
[ -s "$WORK/out" ] && fail "without a terminal: printed on stdout"
[ "$(wc -l < "$WORK/err")" = 1 ] || fail "without a terminal: not one line: $(cat "$WORK/err")"
grep -q "^HUMANGEN: no controlling terminal" "$WORK/err" || fail "without a terminal: $(cat "$WORK/err")"

cases=("TERM=nosuchterm|is unknown" "TERM=dumb|cannot place the cursor" "TERM=|TERM is not set")
# Too few files, and too little memory: just enough for the program to start
# and make a character without a screen (found by trying), which is too little
# for the terminal library. A sanitizer's own memory alone is more than any
# such limit, and its checks misfire when it cannot open files of its own.
if ! grep -q __asan_init "$BIN_DIR/HUMANGEN"; then
    cases+=("ulimit -n 4|: Too many open files")
    for limit in $(seq 3000 100 20000); do
        sh -c "ulimit -v $limit; exec $BIN_DIR/HUMANGEN --batch 1" > /dev/null 2>&1 && break
    done
    cases+=("ulimit -v $limit|: Cannot allocate memory")
fi
for case in "${cases[@]}"; do
    setting=${case%%|*}
    words=${case#*|}
    case $setting in
    TERM=*) command="env $setting $BIN_DIR/HUMANGEN" ;;
    *) command="sh -c '$setting; exec $BIN_DIR/HUMANGEN'" ;;
    esac
    rm -f "$WORK/status" "$WORK/stderr"
    start 80 25 "echo BEFORE; $(run_line "$command")"
    status=$(wait_status)
    [ "$status" = 2 ] || fail "$setting: status $status"
    [ "$(wc -l < "$WORK/stderr")" = 1 ] || fail "$setting: not one line: $(cat "$WORK/stderr")"
    grep -qF "$words" "$WORK/stderr" || fail "$setting: $(cat "$WORK/stderr")"
    expect_row 1 "BEFORE"
    [ "$(pane_flags '#{alternate_on}')" = 0 ] || fail "$setting: the screen was switched"
    expect_same_stty
    stop
done
echo "ok"
