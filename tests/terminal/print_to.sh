#!/usr/bin/env bash
# HUMANGEN --print-to FILE: each print appends the sheet exactly as lp would
# have received it (the same seed and keys printed through a fake lp first:
# UTF-8, CR LF line ends, the sheet ending at its form feed); a file that
# cannot be opened or written gives the PRINTER ERROR box, and printing works
# again once the file can be written; a named pipe gets each sheet whole.
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$WORK/fakebin"
printf '#!/bin/sh\ncat > "%s/job"\n' "$WORK" > "$WORK/fakebin/lp"
chmod +x "$WORK/fakebin/lp"

# A run with the same dice and keys every time, printing once through lp.
run_to_menu() {   # run_to_menu OPTIONS...
    rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.*
    start 80 25 "trap true INT; PATH=$WORK/fakebin:\$PATH; $(run_line "$BIN_DIR/HUMANGEN --seed 3 $*")"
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
# full device, a folder.
for target in "$WORK/missing/sheets" /dev/full "$WORK/fakebin"; do
    run_to_menu --print-to "$target"
    print_fails
    if [ "$target" = "$WORK/missing/sheets" ]; then
        mkdir "$WORK/missing"
        print_sheet "$target" "$sheet"
        cmp -s "$target" "$WORK/sheets" -n "$sheet" || fail "the sheet printed after the failure differs"
    fi
    end_run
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
