#!/usr/bin/env bash
# Printing through a fake `lp` first on PATH: the sheet reaches its standard
# input as UTF-8 with CR LF line ends and the form feed, one job per sheet;
# its own output never reaches the screen; "Printing Character" stays up
# while it works; a failing or missing lp gives the PRINTER ERROR box, and
# printing works again afterwards.
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$WORK/fakebin"
cat > "$WORK/lp.script" <<LP
#!/bin/sh
n=0; while [ -e "$WORK/job\$n" ]; do n=\$((n+1)); done
case \$(cat "$WORK/lp.mode") in
    record) cat > "$WORK/job\$n"; echo "request id is fake-\$n (1 file(s))"; echo "lp: chatter" >&2 ;;
    slow) cat > "$WORK/job\$n"; while [ ! -e "$WORK/release" ]; do sleep 0.05; done ;;
    fail) cat > /dev/null; echo "lp: Error - no default destination available." >&2; exit 1 ;;
esac
LP
install_lp() { cp "$WORK/lp.script" "$WORK/fakebin/lp"; chmod +x "$WORK/fakebin/lp"; }
install_lp
echo record > "$WORK/lp.mode"

start 80 25 "trap true INT; PATH=$WORK/fakebin:\$PATH; $(run_line "$BIN_DIR/HUMANGEN")"
humangen_to_menu "Renée Ash"

menu_choose 2
wait_file "$WORK/job0"
wait_for "WHAT NOW?"
printf '\r\nGenotype: Pure Strain Human%20sName: Renée Ash\r\n\r\nPhysical Strength: ' '' > "$WORK/start"
cmp -s -n "$(wc -c < "$WORK/start")" "$WORK/start" "$WORK/job0" || fail "the sheet starts with: $(head -c 90 "$WORK/job0" | od -c)"
[ "$(tail -c 3 "$WORK/job0" | od -An -tx1 | tr -d ' \n')" = "0d0a0c" ] || fail "the sheet does not end in CR LF and a form feed"
grep -q "Class: Enforcer" "$WORK/job0" || fail "no class on the sheet"
grep -q "Combat Leadership: 4" "$WORK/job0" || fail "no skills on the sheet"
[ "$(tr -cd '\n' < "$WORK/job0" | wc -c)" = "$(grep -c $'\r$' "$WORK/job0")" ] || fail "a line without CR LF"
screen_text | grep -qE "request id|chatter" && fail "lp's output reached the screen"

# A slow spooler: the page says what it is doing until lp has finished.
echo slow > "$WORK/lp.mode"
menu_choose 2
wait_file "$WORK/job1"
wait_for "Printing Character"
sleep 0.3
screen_text | grep -qF "Printing Character" || fail "the page went away while lp was busy"
touch "$WORK/release"
wait_for "WHAT NOW?"

# lp fails, then lp is missing: both lead to the PRINTER ERROR box.
echo fail > "$WORK/lp.mode"
for attempt in failing missing; do
    [ $attempt = missing ] && rm "$WORK/fakebin/lp"
    menu_choose 2
    wait_for "PRINTER ERROR"
    wait_for "Check the Printer and Press Enter to Continue"
    keys Enter
    wait_for "WHAT NOW?"
done

# And once lp is back, printing works again.
install_lp
echo record > "$WORK/lp.mode"
menu_choose 2
wait_file "$WORK/job2"
wait_for "WHAT NOW?"
cmp -s "$WORK/job0" "$WORK/job2" || fail "the sheet printed after the failures differs"
[ -e "$WORK/job3" ] && fail "a job too many"

keys C-c
[ "$(wait_status)" = 130 ] || fail "Ctrl-C gave status $(cat "$WORK/status")"
echo "ok"
