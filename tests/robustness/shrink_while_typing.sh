#!/usr/bin/env bash
# The terminal shrunk in the middle of the name and at the skill points: the
# notice replaces the page and takes no keys; once the terminal is large
# enough again the same page is back, and nothing typed before is lost. Also
# sizes down to one cell.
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
# Down to a single cell and up past the page, then back.
before=$(screen_text)
for size in "1 1" "3 2" "200 60" "80 25"; do
    set -- $size
    T resize-window -t s -x "$1" -y "$2"
    sleep 0.1
done
# tmux passes a size on to the terminal device a little later than it shows it.
end=$((SECONDS + DEADLINE))
until [ "$(stty size < "$(pane_flags '#{pane_tty}')")" = "25 80" ]; do
    [ $SECONDS -le $end ] || fail "the terminal stays $(stty size < "$(pane_flags '#{pane_tty}')")"
    sleep 0.05
done
wait_for "Then you shall be called Tamsin"
[ "$(screen_text)" = "$before" ] || fail "the page after the resizes differs: $(diff <(echo "$before") <(screen_text))"
[ -e "$WORK/status" ] && fail "the program ended during the resizes: $(cat "$WORK/status") $(cat "$WORK/stderr")"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
expect_restored "Ctrl-C after the resizes"
echo "ok"
