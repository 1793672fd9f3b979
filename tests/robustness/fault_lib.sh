# Shared by the environment-fault tests: the terminal tests' tmux helpers
# (tests/terminal/tmux_lib.sh), and ways to start a program whose process id,
# status and error output are kept, to bring it to each kind of prompt, and to
# check the terminal it leaves behind. Sourced; the first argument is the
# folder of the programs.
. "$(dirname "${BASH_SOURCE[0]}")/../terminal/tmux_lib.sh"
BIN_DIR=$(cd "$BIN_DIR" && pwd)

# The pane's command: the program (its process id in pid), its status, its
# error output, the terminal settings before and after, and a line printed
# by the shell once it has ended, whose colours must be the terminal's own.
fault_line() {   # fault_line PROGRAM_PATH [REDIRECTIONS]
    printf 'trap true INT QUIT; stty -a > stty.before; sh -c '\''echo $$ > pid; exec "$0"'\'' %s %s 2> stderr; echo $? > status; stty -a > stty.after; echo AFTER-EXIT; exec sleep 600' "$1" "${2:-}"
}

# start_program PROGRAM [REDIRECTIONS]: the program in an 80 x 25 pane, with
# the fake lp of $WORK/fakebin first on PATH and no VORLE beside it unless the
# test puts one there.
start_program() {
    rm -f "$WORK"/stty.* "$WORK/status" "$WORK/pid" "$WORK/stderr"
    mkdir -p "$WORK/app" "$WORK/fakebin"
    cp "$BIN_DIR/$1" "$WORK/app/"
    start 80 25 "export PATH=$WORK/fakebin:\$PATH; $(fault_line "$WORK/app/$1" "${2:-}")"
}

# A fake lp: `record` keeps the job in job.N and says what it did on both
# outputs; `slow` keeps it and waits for $WORK/release; `fail` says why on
# stderr and exits 1.
install_lp() {
    mkdir -p "$WORK/fakebin"
    cat > "$WORK/fakebin/lp" <<LP
#!/bin/sh
n=0; while [ -e "$WORK/job.\$n" ]; do n=\$((n+1)); done
case \$(cat "$WORK/lp.mode" 2>/dev/null) in
    slow) cat > "$WORK/job.\$n"; while [ ! -e "$WORK/release" ]; do sleep 0.05; done ;;
    fail) cat > /dev/null; echo "lp: Error - no default destination available." >&2; exit 1 ;;
    *) cat > "$WORK/job.\$n"; echo "request id is fake-\$n (1 file(s))"; echo "lp: chatter" >&2 ;;
esac
LP
    chmod +x "$WORK/fakebin/lp"
}

# expect_restored WHAT: after the program has ended, the terminal is as it
# was: settings (echo, canonical mode, ...), normal screen, cursor shown, no
# keypad or mouse reporting, and the shell's next line in default colours.
expect_restored() {
    expect_same_stty
    local flags
    flags=$(pane_flags '#{alternate_on} #{keypad_flag} #{keypad_cursor_flag} #{mouse_any_flag} #{mouse_all_flag} #{mouse_sgr_flag} #{cursor_flag}')
    [ "$flags" = "0 0 0 0 0 0 1" ] || fail "$1: modes left on: $flags"
    wait_for "AFTER-EXIT"
    local r
    r=$(row_of "AFTER-EXIT")
    expect_colours "$r" 1 10 "39/49*10" "$1: the shell's line after the program"
}

# The process id of the program in the pane.
program_pid() { wait_file "$WORK/pid"; cat "$WORK/pid"; }

# signal_program SIGNAL: C-c is typed, any other signal is sent with kill.
signal_program() {
    if [ "$1" = INT ]; then keys C-c; else kill -"$1" "$(program_pid)"; fi
}

# HUMANGEN from its first screen up to a kind of prompt; every kind waits
# with something different: a Y/N question, a pick list, the skill digits,
# any key, the line input, the sheet, the confirmation, a print job, the
# menu after a print.
humangen_to() {
    wait_for "Keep These Statistics (Y/N)"
    [ "$1" = question ] && return
    keys y
    wait_bar "Enforcer"
    [ "$1" = pick_list ] && return
    keys Enter
    wait_for "Points Left:  12"
    [ "$1" = skill_digit ] && { keys 4; wait_for "Points Left:  8"; return; }
    if [ "$1" = any_key ]; then
        keys 1 1 1
        wait_for "HEY, you should use all your skillpoints."
        return
    fi
    skills_all_4
    wait_for "CHOOSE A CRYPTIC ALLIANCE"
    keys Enter
    wait_for "Enter a name for your character"
    type_text "Ash"
    [ "$1" = name ] && { wait_for "Ash"; return; }
    keys Enter
    wait_for "Press Any Key to Continue"
    keys Space
    wait_for "WHAT NOW?"
    case $1 in
    sheet) menu_choose 1; wait_for "Press any key to continue" ;;
    confirm) menu_choose 3; wait_for "Are you sure you are done with this current character (Y/N)" ;;
    printing) echo slow > "$WORK/lp.mode"; menu_choose 2; wait_file "$WORK/job.0"; wait_for "Printing Character" ;;
    printed) menu_choose 2; wait_file "$WORK/job.0"; wait_bar "View Ash on the Screen" ;;
    *) fail "no prompt kind $1" ;;
    esac
}
