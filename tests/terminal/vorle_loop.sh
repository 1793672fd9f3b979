#!/usr/bin/env bash
# The suite's main menu: from VORLE to each generator, through a character to
# the generator's end, which starts VORLE again (found beside the generator),
# and at last Quit, with status 0 and the terminal as it was.
. "$(dirname "$0")/tmux_lib.sh"

start 80 25 "$(run_line "$BIN_DIR/VORLE")"
entry=0
for program in HUMANGEN ALTERGEN BEASTGEN; do
    wait_for "CHARACTER GENERATION"
    wait_bar "Pure Strain Human (HUMANGEN)"
    for ((i = 0; i < entry; i++)); do keys Down; done
    case $program in
    HUMANGEN) wait_bar "Pure Strain Human (HUMANGEN)" ;;
    ALTERGEN) wait_bar "Altered Human (ALTERGEN)" ;;
    BEASTGEN) wait_bar "Mutated Animal (BEASTGEN)" ;;
    esac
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
