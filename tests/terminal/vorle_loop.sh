#!/usr/bin/env bash
# The suite's main menu: from VORLE to each generator, through a character to
# the generator's end, which starts VORLE again (found beside the generator),
# and at last Quit, with status 0 and the terminal as it was.
. "$(dirname "$0")/tmux_lib.sh"

start 80 25 "$(run_line "$BIN_DIR/VORLE")"
entries=("Pure Strain Human (HUMANGEN)" "Altered Human (ALTERGEN)" "Mutated Animal (BEASTGEN)")
entry=0
for program in HUMANGEN ALTERGEN BEASTGEN; do
    wait_for "CHARACTER GENERATION"
    wait_bar "${entries[0]}"
    # The list drops keys typed ahead: each Down after the last one's move.
    for ((i = 1; i <= entry; i++)); do
        keys Down
        wait_bar "${entries[i]}"
    done
    keys Enter
    to_menu "$program" "Ash"
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    entry=$((entry + 1))
done
wait_for "CHARACTER GENERATION"
keys End
wait_bar "Quit"
keys Escape          # Escape takes the entry under the bar, as in every list
status=$(wait_status)
[ "$status" = 0 ] || fail "Quit: status $status"
[ -s "$WORK/stderr" ] && fail "Quit: said on stderr: $(cat "$WORK/stderr")"
[ "$(pane_flags '#{alternate_on}')" = 0 ] || fail "Quit: the screen was left switched"
expect_same_stty
echo "ok"
