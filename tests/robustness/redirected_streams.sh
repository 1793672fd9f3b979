#!/usr/bin/env bash
# Standard input or output redirected while a controlling terminal exists:
# the program runs normally on that terminal, takes no keys from its
# standard input, writes nothing to its standard output, and starts VORLE at
# the end with the terminal restored.
. "$(dirname "$0")/fault_lib.sh"

printf 'y\ny\n\r4444\n' > "$WORK/keys.txt"
for redirect in "< /dev/null" "< keys.txt" "> out.txt" "< keys.txt > out.txt"; do
    rm -f "$WORK/out.txt" "$WORK/vorle.ran"
    start_program HUMANGEN "$redirect"
    printf '#!/bin/sh\nstty -a < /dev/tty > "%s/stty.vorle"\necho ran > "%s/vorle.ran"\n' "$WORK" "$WORK" > "$WORK/app/VORLE"
    chmod +x "$WORK/app/VORLE"
    # Keys from the file would have answered the first question.
    wait_for "Keep These Statistics (Y/N)"
    sleep 0.2
    screen_text | grep -qF "CHOOSE A CLASS" && fail "$redirect: a key was taken from standard input"
    humangen_to_menu "Ash"
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    [ "$(wait_status)" = 0 ] || fail "$redirect: status $(cat "$WORK/status"): $(cat "$WORK/stderr")"
    wait_file "$WORK/vorle.ran"
    diff "$WORK/stty.before" "$WORK/stty.vorle" >&2 || fail "$redirect: VORLE started on a terminal not restored"
    expect_restored "$redirect"
    [ -s "$WORK/out.txt" ] && fail "$redirect: wrote to standard output: $(head -c 200 "$WORK/out.txt" | od -c | head -3)"
    [ -s "$WORK/stderr" ] && fail "$redirect: wrote to standard error: $(cat "$WORK/stderr")"
    stop
done
echo "ok"
