#!/usr/bin/env bash
# The terminal shrunk in the middle of the name and at the skill points: the
# notice replaces the page and takes no keys; once the terminal is large
# enough again the same page is back, and nothing typed before is lost.
. "$(dirname "$0")/fault_lib.sh"

start_program HUMANGEN
wait_for "Keep These Statistics (Y/N)"
keys y
wait_bar "Enforcer"
keys Enter
wait_for "Points Left:  12"
keys 4
wait_for "Points Left:  8"
before=$(screen_text)
T resize-window -t s -x 79 -y 25
wait_for "79 x 25"
keys 9                                   # not taken while the page cannot be seen
sleep 0.2
T resize-window -t s -x 80 -y 25
wait_for "Points Left:  8"
[ "$(screen_text)" = "$before" ] || fail "the skill screen came back different: $(diff <(echo "$before") <(screen_text))"
keys 4 4
wait_for "Would you like to keep this assignment? (Y/N)"
keys y
wait_for "CHOOSE A CRYPTIC ALLIANCE"
keys Enter
wait_for "Enter a name for your character"
type_text "Tam"
wait_for "Tam"
before=$(screen_text)
T resize-window -t s -x 80 -y 20
wait_for "80 x 20"
type_text "zzz"
sleep 0.2
T resize-window -t s -x 80 -y 25
wait_for "Enter a name for your character"
[ "$(screen_text)" = "$before" ] || fail "the name entry came back different: $(diff <(echo "$before") <(screen_text))"
type_text "sin"
keys Enter
wait_for "Then you shall be called Tamsin"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
expect_restored "Ctrl-C after the resizes"
echo "ok"
