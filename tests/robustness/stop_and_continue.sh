#!/usr/bin/env bash
# Ctrl-Z and fg at a pick list, in the middle of the name and while lp
# hangs: while stopped the terminal is the shell's; after fg the same page is
# drawn again at once, the bar where it was, and what was typed of the name
# is still there.
. "$(dirname "$0")/fault_lib.sh"

install_lp
start 80 25 "env PATH=$WORK/fakebin:\$PATH PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
type_text "$BIN_DIR/HUMANGEN"
keys Enter
wait_for "Keep These Statistics (Y/N)"
keys y
wait_bar "Enforcer"
keys Down
wait_bar "Examiner"
before=$(screen_text)

keys C-z
wait_for "Stopped"
[ "$(pane_flags '#{alternate_on} #{mouse_any_flag} #{cursor_flag}')" = "0 0 1" ] || fail "modes left on while stopped"
type_text "fg"
keys Enter
wait_bar "Examiner"
[ "$(screen_text)" = "$before" ] || fail "the page after fg differs: $(diff <(echo "$before") <(screen_text))"
keys Enter
wait_for "You have 4 skills, and you have 16 points to distribute among them."

for _ in 1 2 3 4; do keys 4; done
wait_for "Would you like to keep this assignment? (Y/N)"
keys y
wait_for "CHOOSE A CRYPTIC ALLIANCE"
keys Enter
wait_for "Enter a name for your character"
type_text "Bram"
wait_for "Bram"
keys C-z
wait_for "Stopped"
type_text "fg"
keys Enter
wait_for "Enter a name for your character"
wait_for "Bram"
type_text "ble"
keys Enter
wait_for "Then you shall be called Bramble"
keys Space
wait_for "WHAT NOW?"

echo slow > "$WORK/lp.mode"
menu_choose 2
wait_file "$WORK/job.0"
wait_for "Printing Character"
before=$(screen_text)
keys C-z
wait_for "Stopped"
type_text "fg"
keys Enter
wait_for "Printing Character"
[ "$(screen_text)" = "$before" ] || fail "the page after fg during a print differs: $(diff <(echo "$before") <(screen_text))"
[ -e "$WORK/release" ] && fail "lp was released"
touch "$WORK/release"
wait_bar "View Bramble on the Screen"
keys C-c
wait_for "shell>"
echo "ok"
