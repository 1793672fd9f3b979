#!/usr/bin/env bash
# Printing when lp cannot be started (a script whose interpreter is missing,
# a file that is not executable), when it exits at once with an error before
# reading anything (the program's writes then meet a closed pipe), when it
# prints its own messages (escape sequences included) and succeeds, when it
# prints them and fails, and when it writes to the terminal itself: the
# PRINTER ERROR box or a clean return to the menu, never lp's output on the
# screen, and the same character afterwards. A key typed while lp hangs does
# not answer the PRINTER ERROR box that follows: the box is shown and waits. The program's standard error is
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

for case in "no interpreter" "not executable" "refuses unread" "noisy, succeeds" "noisy, fails" "writes to the terminal"; do
    case $case in
    "no interpreter") printf '#!/nonexistent/sh\n' > "$WORK/fakebin/lp"; chmod +x "$WORK/fakebin/lp" ;;
    "not executable") printf '#!/bin/sh\ncat > /dev/null\n' > "$WORK/fakebin/lp"; chmod 644 "$WORK/fakebin/lp" ;;
    "refuses unread") printf '#!/bin/sh\nexit 1\n' > "$WORK/fakebin/lp"; chmod +x "$WORK/fakebin/lp" ;;
    "noisy, succeeds") noisy_lp 0 ;;
    "noisy, fails") noisy_lp 3 ;;
    "writes to the terminal") printf '#!/bin/sh\ncat > /dev/null\nprintf "TTY GARBAGE\\n\\n" > /dev/tty\n' > "$WORK/fakebin/lp" ;;
    esac
    menu_choose 2
    if [ "$case" != "noisy, succeeds" ] && [ "$case" != "writes to the terminal" ]; then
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

# lp hangs and fails once released; Enter is typed while it hangs.
printf '#!/bin/sh\ncat > /dev/null\nwhile [ ! -e "%s/release" ]; do sleep 0.05; done\nexit 1\n' "$WORK" \
    > "$WORK/fakebin/lp"
rm -f "$WORK/release"
menu_choose 2
wait_for "Printing Character"
keys Enter
sleep 0.2   # the key reaches the program while lp still hangs
touch "$WORK/release"
wait_for "PRINTER ERROR"
wait_bar "Check the Printer and Press Enter to Continue"
sleep 0.2
shows "PRINTER ERROR" || fail "the PRINTER ERROR box did not wait for a key"
keys Enter
wait_bar "View Ash on the Screen"

# The character is the same one.
view_sheet
cmp -s "$WORK/page1" "$WORK/sheet.before" || fail "the sheet changed: $(diff "$WORK/sheet.before" "$WORK/page1")"
keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
expect_restored "Ctrl-C after the printer faults"
echo "ok"
