#!/usr/bin/env bash
# One program (the second argument) in a real terminal under valgrind's
# memcheck, through every step, the sheet, a print, a failing print and a
# refused leave, to a leave whose VORLE is missing, so that the program ends
# by itself: no memory error and no leak (valgrind would exit 99), and the
# status the missing VORLE gives.
. "$(dirname "$0")/fault_lib.sh"
PROGRAM=${2:?usage: $0 BIN_DIR PROGRAM}
command -v valgrind >/dev/null || fail "valgrind is not installed (scripts/setup.sh, TEST_PACKAGES)"
DEADLINE=60

install_lp
mkdir -p "$WORK/app"
cp "$BIN_DIR/$PROGRAM" "$WORK/app/"
memcheck="$(type -P valgrind) --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect"
memcheck="$memcheck --show-leak-kinds=definite,indirect --child-silent-after-fork=yes --log-file=$WORK/memcheck.log"
start 80 25 "export PATH=$WORK/fakebin:\$PATH; $(run_line "$memcheck $WORK/app/$PROGRAM")"
to_menu "$PROGRAM" "Kestrel"
view_sheet
menu_choose 2
wait_file "$WORK/job.0"
wait_for "WHAT NOW?"
echo fail > "$WORK/lp.mode"
menu_choose 2
wait_for "PRINTER ERROR"
keys Enter
wait_for "WHAT NOW?"
menu_choose 3
wait_for "Are you sure you are done with this current character (Y/N)"
keys n
wait_for "WHAT NOW?"
menu_choose 3
wait_for "Are you sure you are done with this current character (Y/N)"
keys y
status=$(wait_status)
[ "$status" = 127 ] || fail "status $status (99: memcheck found errors): $(cat "$WORK/memcheck.log")"
grep -q "cannot start VORLE" "$WORK/stderr" || fail "no word of VORLE: $(cat "$WORK/stderr")"
# Its reports are the lines marked ==pid==; lines marked --pid-- are notes of
# valgrind's own (a system call it does not know, which the program does without).
grep -q '^==' "$WORK/memcheck.log" && fail "memcheck reported: $(cat "$WORK/memcheck.log")"
expect_same_stty
echo "ok"
