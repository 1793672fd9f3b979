#!/usr/bin/env bash
# Under a file size limit (ulimit -f) that the character's files and sheets
# do not fit in, saving and printing fail like any write, never ending the
# program: --save keeps no file (no temporary one either) and says why on
# leaving, --print-to shows the PRINTER ERROR box and says why, and lp still
# prints (its request id is kept under the limit too). The character stays at
# the final menu each time.
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$WORK/app" "$WORK/fakebin" "$WORK/saves"
cp "$BIN_DIR/HUMANGEN" "$WORK/app/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/app/VORLE"
printf '#!/bin/sh\ncat > /dev/null\n: > "%s/lp-ran"\necho "request id is PDF-7 (1 file(s))"\n' "$WORK" > "$WORK/fakebin/lp"
chmod +x "$WORK/app/VORLE" "$WORK/fakebin/lp"

# The option, how printing goes ("box": the PRINTER ERROR box; "lp": through
# lp; "-": no print), then what stderr says on leaving (an extended regular
# expression).
cases=(
    "--save $WORK/saves|-|^HUMANGEN: Ash was not saved in full: cannot write $WORK/saves/Ash-[0-9-]+\.json: File too large$"
    "--print-to $WORK/sheets|box|^HUMANGEN: printing failed: cannot write $WORK/sheets: File too large$"
    "|lp|^HUMANGEN: printed on PDF as request-id 7$"
)
for case in "${cases[@]}"; do
    IFS='|' read -r option printing said <<< "$case"
    rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.* "$WORK/lp-ran"
    # The limit holds for the program alone: 1 KiB, less than a record or a sheet.
    start 80 25 "PATH=$WORK/fakebin:\$PATH; $(run_line "sh -c 'ulimit -f 1; exec \"\$0\" \"\$@\"' $WORK/app/HUMANGEN $option")"
    humangen_to_menu "Ash"
    case $printing in
    box)
        menu_choose 2
        wait_for "Check the Printer and Press Enter to Continue"
        keys Enter
        ;;
    lp)
        menu_choose 2
        within_deadline test -e "$WORK/lp-ran" || fail "lp never ran"
        wait_gone "Printing Character"
        ;;
    esac
    wait_for "WHAT NOW?"
    wait_bar "View Ash on the Screen"   # the character is still there
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    [ "$(wait_status)" = 0 ] || fail "$option $printing: status $(cat "$WORK/status"), stderr: $(cat "$WORK/stderr")"
    expect_same_stty
    grep -Eq -- "$said" "$WORK/stderr" && [ "$(wc -l < "$WORK/stderr")" = 1 ] ||
        fail "$option $printing: stderr says: $(cat "$WORK/stderr")"
    stop
done
[ -z "$(ls -A "$WORK/saves")" ] || fail "files left in the folder: $(ls -A "$WORK/saves")"
[ ! -s "$WORK/sheets" ] || fail "part of a sheet in the printer's file: $(wc -c < "$WORK/sheets") bytes"
echo "ok"
