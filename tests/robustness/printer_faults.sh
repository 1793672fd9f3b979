#!/usr/bin/env bash
# Printing when lp cannot be started (a script whose interpreter is missing,
# a file that is not executable), when it exits at once with an error before
# reading anything (the program's writes then meet a closed pipe), when it
# prints its own messages (escape sequences included) and succeeds, and when
# it prints them and fails: the
# PRINTER ERROR box or a clean return to the menu, never lp's output on the
# screen, and the same character afterwards. The program's standard error is
# the terminal here, as it is for a user.
. "$(dirname "$0")/fault_lib.sh"

mkdir -p "$WORK/fakebin"
start_program HUMANGEN "2> /dev/tty"
humangen_to_menu "Ash"
view_sheet
cp "$WORK/page1" "$WORK/sheet.before"
wait_bar "View Ash on the Screen"
menu=$(screen_text)

noisy_lp() {   # noisy_lp STATUS
    printf '#!/bin/sh\ncat > /dev/null\nprintf "request id \\033[2J\\033[31mGARBAGE\\033[0m\\n"\nprintf "lp: \\033[H\\033[7mGARBAGE\\n" >&2\nexit %s\n' "$1" \
        > "$WORK/fakebin/lp"
    chmod +x "$WORK/fakebin/lp"
}

for case in "no interpreter" "not executable" "refuses unread" "noisy, succeeds" "noisy, fails"; do
    case $case in
    "no interpreter") printf '#!/nonexistent/sh\n' > "$WORK/fakebin/lp"; chmod +x "$WORK/fakebin/lp" ;;
    "not executable") printf '#!/bin/sh\ncat > /dev/null\n' > "$WORK/fakebin/lp"; chmod 644 "$WORK/fakebin/lp" ;;
    "refuses unread") printf '#!/bin/sh\nexit 1\n' > "$WORK/fakebin/lp"; chmod +x "$WORK/fakebin/lp" ;;
    "noisy, succeeds") noisy_lp 0 ;;
    "noisy, fails") noisy_lp 3 ;;
    esac
    menu_choose 2
    if [ "$case" != "noisy, succeeds" ]; then
        wait_for "PRINTER ERROR"
        wait_bar "Check the Printer and Press Enter to Continue"
        screen_text | grep -qF "GARBAGE" && fail "$case: lp's output on the screen"
        keys Enter
    fi
    wait_bar "View Ash on the Screen"
    sleep 0.2
    [ "$(screen_text)" = "$menu" ] || fail "$case: the menu came back different: $(diff <(echo "$menu") <(screen_text))"
    expect_colours 12 17 48 "$BAR*48" "$case: the bar"
done

# The character is the same one.
view_sheet
cmp -s "$WORK/page1" "$WORK/sheet.before" || fail "the sheet changed: $(diff "$WORK/sheet.before" "$WORK/page1")"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
expect_restored "Ctrl-C after the printer faults"
echo "ok"
