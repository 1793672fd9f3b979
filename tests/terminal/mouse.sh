#!/usr/bin/env bash
# The mouse in HUMANGEN's class list, through SGR reports as a terminal sends
# them (and in the old X10 form): the program asks for all motion in SGR form; a row of motion moves the
# bar by one entry, so does a wheel notch; a click chooses the entry under the
# bar, a quick one too; reporting is off again when the program ends.
. "$(dirname "$0")/tmux_lib.sh"

start 80 25 "trap true INT; $(run_line "$BIN_DIR/HUMANGEN")"
wait_for "Keep These Statistics (Y/N)"
[ "$(pane_flags '#{mouse_all_flag} #{mouse_sgr_flag}')" = "1 1" ] \
    || fail "mouse modes asked for: $(pane_flags '#{mouse_any_flag} #{mouse_all_flag} #{mouse_sgr_flag}')"
keys y
wait_bar "Enforcer"

mouse_sgr 35 40 10               # where the pointer is: no movement yet
mouse_sgr 35 40 11               # one row down
wait_bar "Examiner"
mouse_sgr 65 41 11               # wheel down
wait_bar "Scout"
mouse_sgr 64 41 11               # wheel up
wait_bar "Examiner"
mouse_x10 35 41 12               # the old X10 form, from terminals without SGR
wait_bar "Scout"
mouse_x10 35 41 11
wait_bar "Examiner"
mouse_sgr 0 41 11                # left press ...
mouse_sgr 0 41 11 m              # ... and release: Examiner is chosen
wait_for "You have 4 skills, and you have 16 points to distribute among them."
wait_for "Avoid Aritfact Disaster:  0"

# A quick click (a tap on a touchpad): press and release in one write.
skills_all_4
wait_bar "Brotherhood of Thought"   # the class list's choice carries over
T send-keys -t s -H $(printf '\033[<0;41;11M\033[<0;41;11m' | od -An -tx1)
wait_for "Enter a name for your character"

keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
[ "$(pane_flags '#{mouse_any_flag} #{mouse_all_flag} #{mouse_sgr_flag}')" = "0 0 0" ] \
    || fail "mouse reporting left on: $(pane_flags '#{mouse_any_flag} #{mouse_all_flag} #{mouse_sgr_flag}')"
echo "ok"
