#!/usr/bin/env bash
# Random bytes typed at a program (the second argument) in a real terminal:
# keys, broken escape sequences, stray UTF-8, control codes, in bursts. The
# program keeps running (or, should the bytes have confirmed the leave, ends
# for want of VORLE), and Ctrl-C then restores the terminal. SEED (the third
# argument, or the time) is printed so that a failure can be typed again.
. "$(dirname "$0")/fault_lib.sh"
PROGRAM=${2:?usage: $0 BIN_DIR PROGRAM [SEED]}
SEED=${3:-$(date +%s)}
echo "seed $SEED (replay: $0 $BIN_DIR $PROGRAM $SEED)"
RANDOM=$SEED

answers="1234444yYnN        "
# One burst: up to 40 bytes, never the signal keys Ctrl-C, Ctrl-Z, Ctrl-\.
burst() {
    local n=$((RANDOM % 40 + 1)) bytes=() b i
    for ((i = 0; i < n; i++)); do
        case $((RANDOM % 8)) in
        0) b=$((RANDOM % 32)) ;;                     # control codes, Escape among them
        1) b=$((RANDOM % 128 + 128)) ;;              # upper half: stray or broken UTF-8
        2) bytes+=(1b 5b); b=$((RANDOM % 64 + 48)) ;; # CSI and something after it
        3 | 4) b=$((RANDOM % 95 + 32)) ;;            # printable
        *) b=$(printf '%d' "'${answers:RANDOM % ${#answers}:1}") ;;   # what moves a run on
        esac
        case $b in 3 | 26 | 28) b=32 ;; esac
        bytes+=("$(printf '%02x' "$b")")
    done
    T send-keys -t s -H "${bytes[@]}"
}

install_lp
start_program "$PROGRAM"
case $PROGRAM in BEASTGEN) wait_for "CHOOSE A BASIC STOCK" ;; *) wait_for "(Y/N)" ;; esac
for ((round = 0; round < 150; round++)); do
    burst
    sleep 0.01
    [ -e "$WORK/status" ] && break
done
sleep 0.3
if [ ! -e "$WORK/status" ]; then
    keys C-c
    status=$(wait_status)
    [ "$status" = 130 ] || fail "seed $SEED: Ctrl-C gave status $status: $(cat "$WORK/stderr")"
else
    status=$(cat "$WORK/status")
    [ "$status" = 127 ] && grep -q "cannot start VORLE" "$WORK/stderr" \
        || fail "seed $SEED: the program ended with status $status: $(cat "$WORK/stderr")"
fi
expect_restored "seed $SEED"
echo "ok"
