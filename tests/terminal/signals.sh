#!/usr/bin/env bash
# Ctrl-C and every signal whose default ends a process (TERM, HUP, QUIT,
# PIPE, USR1, USR2, ALRM, XCPU, XFSZ, VTALRM, PROF, and the faults SEGV,
# BUS, FPE, ILL, ABRT) at a prompt end the program at once with the terminal
# as it was before (stty -a, no alternate screen, no keypad or mouse mode)
# and the status 128 + the signal, saying nothing, but for a save that
# failed. Ctrl-Z gives the terminal back to the shell and `fg` draws the page
# again.
. "$(dirname "$0")/tmux_lib.sh"

cases=("C-c 130" "TERM 143" "HUP 129" "QUIT 131" "PIPE 141" "USR1 138" "USR2 140" "ALRM 142" "XCPU 152"
       "XFSZ 153" "VTALRM 154" "PROF 155" "ILL 132" "ABRT 134")
# A sanitizer keeps its own handlers for these, to report the fault.
grep -q __asan_init "$BIN_DIR/HUMANGEN" || cases+=("SEGV 139" "BUS 135" "FPE 136")
for case in "${cases[@]}"; do
    set -- $case
    rm -f "$WORK"/stty.* "$WORK/status" "$WORK/pid"
    # The program runs in the foreground of the pane; its process id is kept.
    start 80 25 "trap true INT QUIT; $(run_line "sh -c 'echo \$\$ > pid; exec \"\$0\"' $BIN_DIR/HUMANGEN")"
    wait_for "Keep These Statistics (Y/N)"
    if [ "$1" = C-c ]; then keys C-c; else kill -"$1" "$(cat "$WORK/pid")"; fi
    status=$(wait_status)
    [ "$status" = "$2" ] || fail "$1 gave status $status, expected $2"
    expect_same_stty
    flags=$(pane_flags '#{alternate_on} #{keypad_flag} #{keypad_cursor_flag} #{mouse_any_flag} #{cursor_flag}')
    [ "$flags" = "0 0 0 0 1" ] || fail "$1 left modes on: $flags"
    [ -s "$WORK/stderr" ] && fail "$1 printed: $(cat "$WORK/stderr")"
    stop
done

# A save that failed (its folder removed before the final menu) is still said
# when Ctrl-C, TERM or HUP ends the program: one line on standard error, the
# terminal restored as ever.
for case in "C-c 130" "TERM 143" "HUP 129"; do
    set -- $case
    rm -f "$WORK"/stty.* "$WORK/status" "$WORK/pid" "$WORK/stderr"
    mkdir -p "$WORK/gone"
    start 80 25 "trap true INT QUIT; $(run_line "sh -c 'echo \$\$ > pid; exec \"\$0\" \"\$@\"' $BIN_DIR/HUMANGEN --save $WORK/gone")"
    wait_for "Keep These Statistics (Y/N)"
    rm -r "$WORK/gone"
    to_name HUMANGEN "Ash"
    keys Space
    wait_for "WHAT NOW?"
    if [ "$1" = C-c ]; then keys C-c; else kill -"$1" "$(cat "$WORK/pid")"; fi
    status=$(wait_status)
    [ "$status" = "$2" ] || fail "$1 after a failed save gave status $status, expected $2"
    expect_same_stty
    [[ $(cat "$WORK/stderr") =~ ^"HUMANGEN: Ash was not saved in full: cannot write $WORK/gone/Ash-"[0-9-]+".json: No such file or directory"$ ]] ||
        fail "$1 after a failed save: stderr says: $(cat "$WORK/stderr")"
    stop
done

# Ctrl-Z and fg in an interactive shell.
start 80 25 "env PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
type_text "$BIN_DIR/HUMANGEN"
keys Enter
wait_for "Keep These Statistics (Y/N)"
keys C-z
wait_for "Stopped"
[ "$(pane_flags '#{alternate_on} #{mouse_any_flag} #{cursor_flag}')" = "0 0 1" ] \
    || fail "modes left on while stopped"
type_text "fg"
keys Enter
wait_for "Keep These Statistics (Y/N)"
expect_row 2 "Pure Strain Human"
[ "$(pane_flags '#{alternate_on} #{mouse_all_flag}')" = "1 1" ] || fail "modes not back after fg"
keys y
wait_for "CHOOSE A CLASS"
keys C-c
wait_for "shell>"
echo "ok"
