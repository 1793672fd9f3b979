#!/usr/bin/env bash
# Bytes a terminal or a careless user can send, at HUMANGEN's prompts: an
# invalid UTF-8 byte, long escape sequences and a terminal's own answers, the
# cursor keys in the other cursor-key mode, and a mouse release that never
# comes. None of them may be typed, and none may leave the keyboard dead.
. "$(dirname "$0")/tmux_lib.sh"

bytes() { T send-keys -t s -H $(printf '%b' "$1" | od -An -tx1); }

start 80 25 "trap true INT; $(run_line "$BIN_DIR/HUMANGEN")"

# E9 alone is no UTF-8; the keys after it still count.
wait_for "Keep These Statistics (Y/N)"
bytes '\xe9'
keys y
wait_for "CHOOSE A CLASS"

# This entry's Down is ESC O B (application cursor keys); ESC [ B is Down too.
wait_bar "Enforcer"
bytes '\033OB'
wait_bar "Examiner"
bytes '\033[B'
wait_bar "Scout"
bytes '\033[A'
wait_bar "Examiner"
keys Home
wait_bar "Enforcer"
keys Enter

# A long sequence with digits is no skill rating, however long.
wait_for "You have 3 skills, and you have 12 points to distribute among them."
bytes '\033[1;1;1;1;1;1;1;1;444~'
bytes '\033[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;444~'
keys 4
wait_for "Points Left:  8"
keys 4 4
wait_for "Would you like to keep this assignment? (Y/N)"
# ... nor a No at the keep question.
bytes "\\033[$(printf '9%.0s' $(seq 60))n"
keys y
wait_for "CHOOSE A CRYPTIC ALLIANCE"
keys Enter

# A terminal's answer to a device-attributes query, and E9, in the name.
wait_for "Enter a name for your character"
type_text "Bob"
bytes '\033[?64;1;2;6;9;15;16;17;18;21;22;28c'
bytes '\xe9'
bytes '\033]11;rgb:0000/0000/0000\007'
type_text "by"
keys Enter
wait_for "Then you shall be called Bobby"
line=$(row_of "Then you shall be called ")
[ "$(row "$line" | sed 's/ *$//')" = "Then you shall be called Bobby" ] || fail "the name: $(row "$line")"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
stop

# On the Linux console's entry Down is ESC [ B; ESC O B is Down too.
rm -f "$WORK/status"
start 80 25 "trap true INT; $(run_line "env TERM=linux $BIN_DIR/HUMANGEN")"
wait_for "Keep These Statistics (Y/N)"
keys y
wait_bar "Enforcer"
bytes '\033OB'
wait_bar "Examiner"
bytes '\033[B'
wait_bar "Scout"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
stop

# A click whose release goes to the size notice, and one whose release never
# comes at all: the next pick list still takes keys.
rm -f "$WORK/status"
start 80 25 "trap true INT; $(run_line "$BIN_DIR/HUMANGEN")"
wait_for "Keep These Statistics (Y/N)"
keys y
wait_bar "Enforcer"
mouse_sgr 0 41 19                       # the press chooses the entry under the bar
wait_for "You have 3 skills"
T resize-window -t s -x 60 -y 25
wait_for "60 x 25. Please make it larger."
mouse_sgr 0 41 19 m                     # let go while the notice is up
T resize-window -t s -x 80 -y 25
wait_for "You have 3 skills"
for i in 1 2 3; do
    keys 4
    wait_for "Points Left:  $((12 - 4 * i))"
done
wait_for "Would you like to keep this assignment? (Y/N)"
keys y
wait_bar "The Archivists"
keys Down
wait_bar "Brotherhood of Thought"
mouse_sgr 0 41 19                       # chosen, and no release reported
wait_for "Enter a name for your character"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
echo "ok"
