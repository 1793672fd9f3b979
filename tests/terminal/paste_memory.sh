#!/usr/bin/env bash
# 16 MiB pasted at the name prompt, bracketed (with line ends in it) and as
# plain typing: the program reads it all with its memory flat, the line ends
# in the paste answer nothing, the name keeps its first 20 characters and the
# keyboard still works afterwards. Not a timed test: the wait for the paste
# to be read has a generous deadline, and only the memory is measured.
. "$(dirname "$0")/tmux_lib.sh"

SIZE=$((16 * 1024 * 1024))
SLACK_KB=2048   # peak resident memory may grow by this much, no more

status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
read_bytes() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }
has_read() { [ $(($(read_bytes "$1") - $2)) -ge "$SIZE" ]; }

# paste_at_name HOW FILE: HOW is -p (bracketed) or "" (typed).
paste_at_name() {
    rm -f "$WORK/status"
    start 80 25 "trap true INT; $(run_line "$BIN_DIR/HUMANGEN")"
    wait_for "Keep These Statistics (Y/N)"
    local pid
    pid=$(pgrep -P "$(pane_flags '#{pane_pid}')" -x HUMANGEN) || fail "no HUMANGEN process"
    keys y
    wait_for "CHOOSE A CLASS"
    keys Enter
    skills_all_4
    wait_for "CHOOSE A CRYPTIC ALLIANCE"
    keys Enter
    wait_for "Enter a name for your character"
    local before_kb before_read
    before_kb=$(status_kb "$pid" VmHWM)
    before_read=$(read_bytes "$pid")
    T load-buffer -b big "$2" || fail "tmux cannot load the paste"
    T paste-buffer $1 -d -b big -t s
    DEADLINE=150 within_deadline has_read "$pid" "$before_read" || fail "the paste was not read ($1)"
    local after_kb
    after_kb=$(status_kb "$pid" VmHWM)
    echo "paste ${1:-typed}: peak resident ${before_kb} kB before, ${after_kb} kB after"
    [ "$after_kb" -le $((before_kb + SLACK_KB)) ] || fail "resident memory grew from $before_kb kB to $after_kb kB"
    hides "Then you shall be called" || fail "the paste answered the prompt"
    keys Enter
    wait_for "Then you shall be called $3"
    keys C-c
    [ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
    stop
}

yes 'Ash Abcdefghijklmnop' | head -c "$SIZE" > "$WORK/lines"
paste_at_name -p "$WORK/lines" "Ash Abcdefghijklmnop"

head -c "$SIZE" /dev/zero | tr '\0' 'a' > "$WORK/letters"
paste_at_name "" "$WORK/letters" "aaaaaaaaaaaaaaaaaaaa"
echo "ok"
