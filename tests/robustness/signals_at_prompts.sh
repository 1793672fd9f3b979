#!/usr/bin/env bash
# One signal (the second argument: INT is Ctrl-C, or TERM, HUP or PIPE) at
# every kind of prompt of HUMANGEN, during a print and after one: the program
# ends at once with the status 128 + the signal, says nothing, and leaves the
# terminal as it was.
. "$(dirname "$0")/fault_lib.sh"
SIGNAL=${2:?usage: $0 BIN_DIR INT|TERM|HUP|PIPE}
case $SIGNAL in INT) want=130 ;; TERM) want=143 ;; HUP) want=129 ;; PIPE) want=141 ;; *) fail "no signal $SIGNAL" ;; esac

install_lp
for prompt in question pick_list skill_digit any_key name sheet confirm printing printed; do
    rm -f "$WORK"/job.* "$WORK/release" "$WORK/lp.mode"
    start_program HUMANGEN
    humangen_to "$prompt"
    signal_program "$SIGNAL"
    status=$(wait_status)
    [ "$status" = "$want" ] || fail "$SIGNAL at the $prompt: status $status, expected $want"
    expect_restored "$SIGNAL at the $prompt"
    [ -s "$WORK/stderr" ] && fail "$SIGNAL at the $prompt printed: $(cat "$WORK/stderr")"
    touch "$WORK/release"
    stop
done
echo "ok"
