#!/usr/bin/env bash
# HUMANGEN --print-to FILE: each print appends the sheet exactly as lp would
# have received it (the same seed and keys printed through a fake lp first:
# UTF-8, CR LF line ends, the sheet ending at its form feed); a file that
# cannot be opened or written gives the PRINTER ERROR box, and the reason on
# stderr once the program has left the screen; printing works again once the
# file can be written; a named pipe gets each sheet whole.
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$WORK/fakebin" "$WORK/app"
printf '#!/bin/sh\ncat > "%s/job"\n' "$WORK" > "$WORK/fakebin/lp"
chmod +x "$WORK/fakebin/lp"
# Leaving starts the VORLE beside the program, which ends at once.
cp "$BIN_DIR/HUMANGEN" "$WORK/app/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/app/VORLE"
chmod +x "$WORK/app/VORLE"

# A run with the same dice and keys every time, printing once through lp.
run_to_menu() {   # run_to_menu OPTIONS...
    rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.*
    start 80 25 "trap true INT; PATH=$WORK/fakebin:\$PATH; $(run_line "$WORK/app/HUMANGEN --seed 3 $*")"
    humangen_to_menu "Zoë Ashford"   # a letter outside ASCII: UTF-8 in the file as for lp
}
size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
print_sheet() {   # print_sheet FILE SIZE: prints, waits until FILE has SIZE bytes
    menu_choose 2
    within_deadline size_is "$1" "$2" || fail "$1 never reached $2 bytes (it has $(stat -c %s "$1" 2>/dev/null))"
    wait_for "WHAT NOW?"
}
print_fails() {
    menu_choose 2
    wait_for "PRINTER ERROR"
    wait_for "Check the Printer and Press Enter to Continue"
    keys Enter
    wait_for "WHAT NOW?"
}
end_run() {
    keys C-c
    [ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
    [ -s "$WORK/stderr" ] && fail "stderr: $(cat "$WORK/stderr")"
    stop
}
leave_run() {   # leave_run LINE: leaves through VORLE; stderr then holds LINE alone
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    [ "$(wait_status)" = 0 ] || fail "leaving gave status $(cat "$WORK/status")"
    printf '%s\n' "$1" | diff - "$WORK/stderr" >&2 || fail "stderr after leaving (left: expected)"
    stop
}

run_to_menu
menu_choose 2
wait_file "$WORK/job"
wait_for "WHAT NOW?"
end_run
sheet=$(stat -c %s "$WORK/job")
[ "$(tail -c 3 "$WORK/job" | od -An -tx1 | tr -d ' \n')" = "0d0a0c" ] || fail "lp's sheet does not end in CR LF and a form feed"

# Two prints into a file that is not there yet: the two sheets, nothing else.
run_to_menu --print-to "$WORK/sheets"
[ -e "$WORK/sheets" ] && fail "the file was made before anything was printed"
print_sheet "$WORK/sheets" "$sheet"
print_sheet "$WORK/sheets" $((2 * sheet))
end_run
cat "$WORK/job" "$WORK/job" | cmp -s - "$WORK/sheets" || fail "the file is not twice what lp received"
[ "$(grep -c "Name: Zoë Ashford"$'\r$' "$WORK/sheets")" = 2 ] || fail "the name is not twice in UTF-8 with CR LF"
[ "$(tr -cd '\f' < "$WORK/sheets" | wc -c)" = 2 ] || fail "not two form feeds"
rm "$WORK/job"

# Files that cannot be written: a missing folder (which then appears), the
# full device, a folder, a name with a control code (shown escaped); each
# failure says why.
for case in "$WORK/missing/sheets|cannot write $WORK/missing/sheets: No such file or directory" \
    "/dev/full|cannot write /dev/full: No space left on device" \
    "$WORK/fakebin|cannot write $WORK/fakebin: Is a directory" \
    "$WORK/x"$'\e'"[2J/sheets|cannot write $WORK/x\\e[2J/sheets: No such file or directory"; do
    target=${case%%|*}
    run_to_menu --print-to "$target"
    print_fails
    if [ "$target" = "$WORK/missing/sheets" ]; then
        mkdir "$WORK/missing"
        print_sheet "$target" "$sheet"
        cmp -s "$target" "$WORK/sheets" -n "$sheet" || fail "the sheet printed after the failure differs"
    fi
    leave_run "HUMANGEN: printing failed: ${case#*|}"
done
# A named pipe, read by a program that ends at the end of what it reads:
# each sheet comes through it whole, at one opening.
mkfifo "$WORK/pipe"
timeout 120 cat "$WORK/pipe" > "$WORK/piped" &   # (ended should the program never open it)
run_to_menu --print-to "$WORK/pipe"
print_sheet "$WORK/piped" "$sheet"
end_run
cmp -s "$WORK/piped" "$WORK/sheets" -n "$sheet" || fail "the sheet through a pipe differs"
[ -e "$WORK/job" ] && fail "lp was used with --print-to"
echo "ok"
