#!/usr/bin/env bash
# A name typed with letters outside ASCII, control keys and an escape
# sequence, and one pasted 10,000 characters long: no control code reaches
# the screen or the printer, the name keeps its first 20 characters, and the
# letters outside ASCII are shown and printed as themselves.
. "$(dirname "$0")/fault_lib.sh"

install_lp
start_program HUMANGEN
humangen_to name                        # "Ash" typed so far
type_text "Zoë"
keys C-a C-g Tab C-l C-v
type_text $'\e[31mRed'
type_text $'\e]0;title\a'
wait_for "AshZoë"
keys Enter
wait_for "Then you shall be called AshZoë"
line=$(row_of "Then you shall be called ")
shown=$(row "$line" | sed 's/^Then you shall be called //')
[ "${#shown}" -le 20 ] || fail "the name shown has ${#shown} characters: $shown"
expect_colours "$line" 1 25 "93/40*25" "the name's line"
[ "$(pane_flags '#{pane_title}')" = "title" ] && fail "an escape sequence from the name reached the terminal"
keys Space
wait_for "WHAT NOW?"
menu_choose 2
wait_file "$WORK/job.0"
wait_for "WHAT NOW?"
grep -qF "Name: AshZoë" "$WORK/job.0" || fail "the printed name: $(grep -a "Name:" "$WORK/job.0")"
[ "$(LC_ALL=C tr -d '\r\n\f' < "$WORK/job.0" | LC_ALL=C tr -cd '\000-\037\177' | wc -c)" = 0 ] \
    || fail "control codes in the printed sheet: $(LC_ALL=C grep -a "Name:" "$WORK/job.0" | od -c | head -4)"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
stop

# 10,000 characters pasted at once (bracketed, if the program asks for that).
start_program HUMANGEN
humangen_to name
keys BSpace BSpace BSpace
wait_gone "Ash"
printf 'Abcdefghij%.0s' $(seq 1000) > "$WORK/paste"
T load-buffer -b big "$WORK/paste"
T paste-buffer -p -b big -t s
keys Enter
wait_for "Then you shall be called AbcdefghijAbcdefghij"
[ "$(row "$(row_of "Then you shall be called ")")" = "Then you shall be called AbcdefghijAbcdefghij" ] \
    || fail "the pasted name: $(row "$(row_of "Then you shall be called ")")"
keys Space
wait_for "WHAT NOW?"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
expect_restored "Ctrl-C after the paste"
echo "ok"
