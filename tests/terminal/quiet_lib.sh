# Runs that must end before the program touches the terminal (a bad command
# line, a folder or record file that cannot be used): every byte the pane
# receives is kept with pipe-pane, so a program that opened /dev/tty, switched
# screens and switched back would still be caught. Sourced after tmux_lib.sh.

# quiet_runs COMMAND...: runs each shell command line in turn at the pane's
# terminal, with its output in $WORK/quiet.N.out, its error output in
# quiet.N.err and its exit status in quiet.N.status (N counting from 1); fails
# if any of them wrote to the terminal or changed its settings.
quiet_runs() {
    local i=0 command
    rm -f "$WORK"/quiet.* "$WORK"/stty.*
    mkfifo "$WORK/quiet.go"
    {
        echo 'read go < quiet.go; stty -a > stty.before'
        for command in "$@"; do
            i=$((i + 1))
            printf '%s > quiet.%d.out 2> quiet.%d.err; echo $? > quiet.%d.status\n' "$command" $i $i $i
        done
        echo 'stty -a > stty.after; printf QUIET-END; exec sleep 600'
    } > "$WORK/quiet.sh"
    start 80 25 "sh quiet.sh"
    T pipe-pane -t s -O "cat > '$WORK/quiet.tty'" || fail "cannot watch the pane"
    timeout "$DEADLINE" sh -c 'echo go > "$1"' sh "$WORK/quiet.go" || fail "the pane never started"
    within_deadline grep -q QUIET-END "$WORK/quiet.tty" 2>/dev/null ||
        fail "run $(($(ls "$WORK" | grep -c '^quiet\..*\.status$') + 1)) did not end"
    [ "$(cat "$WORK/quiet.tty")" = QUIET-END ] ||
        fail "written to the terminal: $(sed 's/QUIET-END$//' "$WORK/quiet.tty" | od -c | head -5)"
    expect_same_stty
    stop
}

# quiet_status N, quiet_err N, quiet_out N: what run N left.
quiet_status() { cat "$WORK/quiet.$1.status"; }
quiet_err() { cat "$WORK/quiet.$1.err"; }
quiet_out() { cat "$WORK/quiet.$1.out"; }

# expect_refused N STATUS PROGRAM WORDS [what]: run N ended with STATUS and one
# line on stderr that starts with "PROGRAM: " and holds WORDS.
expect_refused() {
    local what=${5:-run $1}
    [ "$(quiet_status "$1")" = "$2" ] || fail "$what: status $(quiet_status "$1"), expected $2; stderr: $(quiet_err "$1")"
    [ "$(wc -l < "$WORK/quiet.$1.err")" = 1 ] || fail "$what: not one line on stderr: $(quiet_err "$1")"
    grep -q "^$3: " "$WORK/quiet.$1.err" || fail "$what: the line does not start with '$3: ': $(quiet_err "$1")"
    grep -qF -- "$4" "$WORK/quiet.$1.err" || fail "$what: the line does not say '$4': $(quiet_err "$1")"
    [ -s "$WORK/quiet.$1.out" ] && fail "$what: wrote to stdout: $(quiet_out "$1")"
    return 0
}
