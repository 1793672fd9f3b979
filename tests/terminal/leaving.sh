#!/usr/bin/env bash
# Leaving when VORLE cannot be started: not beside the program (a file there
# that is not executable does not count) and not on PATH, or beside it but not
# a program. The terminal is restored, one line on stderr names VORLE and the
# reason, and the status is 127. A VORLE in the current directory is never
# started.
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$WORK/app" "$WORK/empty"
cp "$BIN_DIR/HUMANGEN" "$WORK/app/"
printf '#!/bin/sh\ntouch "%s/wrong"\n' "$WORK" > "$WORK/VORLE"
chmod +x "$WORK/VORLE"

for case in "plain|neither beside this program nor on PATH" "broken|Exec format error"; do
    kind=${case%%|*}
    words=${case#*|}
    rm -f "$WORK"/stty.* "$WORK/status" "$WORK/stderr"
    if [ "$kind" = plain ]; then
        printf '#!/bin/sh\ntouch "%s/wrong"\n' "$WORK" > "$WORK/app/VORLE"
        chmod 644 "$WORK/app/VORLE"
    else
        printf 'not a program\n' > "$WORK/app/VORLE"
        chmod 755 "$WORK/app/VORLE"
    fi
    start 80 25 "PATH=$WORK/empty:\$PATH:; $(run_line "$WORK/app/HUMANGEN")"
    humangen_to_menu "Ash"
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    status=$(wait_status)
    [ "$status" = 127 ] || fail "$kind: status $status"
    [ "$(wc -l < "$WORK/stderr")" = 1 ] || fail "$kind: not one line: $(cat "$WORK/stderr")"
    grep -F "HUMANGEN: cannot start VORLE" "$WORK/stderr" | grep -qF "$words" || fail "$kind: $(cat "$WORK/stderr")"
    [ -e "$WORK/wrong" ] && fail "$kind: a VORLE that is not beside the program was started"
    expect_same_stty
    [ "$(pane_flags '#{alternate_on} #{mouse_any_flag}')" = "0 0" ] || fail "$kind: modes left on"
    stop
done
echo "ok"
