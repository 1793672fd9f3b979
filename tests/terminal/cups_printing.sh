#!/usr/bin/env bash
# Printing through CUPS' own lp and lpstat, against a CUPS scheduler of the
# test's own (its configuration, socket, spool and logs in $WORK, CUPS_SERVER
# pointing at it, CUPS_SERVERROOT at an empty folder instead of /etc/cups), so
# that the machine's printers and settings are never used nor changed:
# - no printer chosen: the PRINTER ERROR box, and at the end lp's own words
#   (in English, and in German where lp speaks it) with the hint how to
#   choose a printer;
# - a PRINTER that names no printer: lp's words alone, for a printer is chosen;
# - a default printer whose device is a file: the sheet's bytes arrive in the
#   file exactly as --print-to writes them, and the request id is told.
# Skipped (status 77) where CUPS is not installed or its scheduler cannot run.
. "$(dirname "$0")/tmux_lib.sh"

skip() { echo "skipped: $*" >&2; exit 77; }
for tool in cupsd lpadmin lp lpstat; do
    found=$(PATH="$PATH:/usr/sbin:/sbin" type -P "$tool") ||
        skip "$tool is not installed (Debian's cups-daemon and cups-client; scripts/setup.sh lists them)"
    printf -v "CUPS_${tool^^}" '%s' "$found"
done

# The scheduler. As root it runs its filters as the user lp, which must reach
# the filter through $WORK; as anyone else it runs as that user.
C="$WORK/cups"
mkdir -p "$C"/{spool,tmp,cache,state,log,root,client,filter}
chmod 711 "$WORK"
chmod 755 "$C" "$C/filter"
{
    echo "ServerRoot $C/root"
    echo "RequestRoot $C/spool"
    echo "TempDir $C/tmp"
    echo "CacheDir $C/cache"
    echo "StateDir $C/state"
    echo "AccessLog $C/log/access_log"
    echo "ErrorLog $C/log/error_log"
    echo "PageLog $C/log/page_log"
    echo "Printcap $C/printcap"
    echo "FileDevice Yes"
    [ "$(id -u)" = 0 ] || printf 'User %s\nGroup %s\n' "$(id -un)" "$(id -gn)"
} > "$C/cups-files.conf"
cat > "$C/cupsd.conf" <<CONF
Listen $C/cups.sock
Browsing Off
WebInterface No
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
# The printer's one filter hands the job on unchanged (a raw queue would
# reach a file device without any filter, and write nothing).
printf '#!/bin/sh\nexec cat "${6:--}"\n' > "$C/filter/unchanged"
chmod 755 "$C/filter/unchanged"
cat > "$C/sheets.ppd" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "SHEETS.PPD"
*Manufacturer: "Test"
*Product: "(Sheets)"
*ModelName: "Sheets"
*ShortNickName: "Sheets"
*NickName: "Sheets"
*PSVersion: "(3010.000) 0"
*cupsFilter: "text/plain 0 $C/filter/unchanged"
*cupsFilter: "application/octet-stream 0 $C/filter/unchanged"
PPD

"$CUPS_CUPSD" -f -c "$C/cupsd.conf" -s "$C/cups-files.conf" > "$C/cupsd.out" 2>&1 < /dev/null &
CUPSD=$!
trap 'kill "$CUPSD" 2>/dev/null; wait "$CUPSD" 2>/dev/null; cleanup' EXIT
(while kill -0 "$TEST_SHELL"; do sleep 1; done; kill "$CUPSD") > /dev/null 2>&1 < /dev/null &

# The clients' environment: this scheduler, no configuration of the machine.
CLIENT_ENV=("CUPS_SERVER=$C/cups.sock" "CUPS_SERVERROOT=$C/client")
cups() { env "${CLIENT_ENV[@]}" "$@"; }
scheduler_up() { cups "$CUPS_LPSTAT" -r 2>/dev/null | grep -q "is running"; }
scheduler_settled() { scheduler_up || ! kill -0 "$CUPSD" 2>/dev/null; }
within_deadline scheduler_settled && scheduler_up ||
    skip "the CUPS scheduler cannot run here: $(cat "$C/cupsd.out") $(tail -3 "$C/log/error_log" 2>/dev/null)"

# The program finds the real lp and lpstat first on its PATH, and a VORLE
# beside it that ends at once.
mkdir -p "$WORK/fakebin" "$WORK/app"
ln -s "$CUPS_LP" "$WORK/fakebin/lp"
ln -s "$CUPS_LPSTAT" "$WORK/fakebin/lpstat"
cp "$BIN_DIR/HUMANGEN" "$WORK/app/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/app/VORLE"
chmod +x "$WORK/app/VORLE"
"$BIN_DIR/HUMANGEN" --batch 1 --format jsonl --seed 3 > "$WORK/human.json" || fail "no record to show"

# print_once SETTINGS OPTIONS: HUMANGEN with the environment SETTINGS (and
# the clients') and OPTIONS prints its character once; wait_printed WHAT
# waits for what printing ends in; leave ends the run through VORLE.
print_once() {
    rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.*
    start 80 25 "export PATH=$WORK/fakebin:\$PATH ${CLIENT_ENV[*]} $1; $(run_line "$WORK/app/HUMANGEN --show $WORK/human.json $2")"
    menu_choose 2
}
leave() {
    wait_for "WHAT NOW?"
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    [ "$(wait_status)" = 0 ] || fail "leaving gave status $(cat "$WORK/status"): $(cat "$WORK/stderr")"
    stop
}
refused() {   # refused WHAT EXPECTED-LINE
    wait_for "PRINTER ERROR"
    wait_for "Check the Printer and Press Enter to Continue"
    shows_any "lp:" && fail "$1: lp's words on the screen"
    keys Enter
    leave
    printf '%s\n' "$2" | diff - "$WORK/stderr" >&2 || fail "$1: stderr after leaving (left: expected)"
}
# What lp itself says, refusing a job, in the environment SETTINGS.
lp_says() { env -i "PATH=$WORK/fakebin:$SYSTEM_BIN" "HOME=$HOME" LC_ALL=C.UTF-8 "${CLIENT_ENV[@]}" $1 lp < /dev/null 2>&1; }

hint=" (choose a printer with lpoptions -d NAME, or PRINTER=NAME for one run)"
[ "$(cups "$CUPS_LPSTAT" -d)" = "no system default destination" ] || fail "a printer is chosen: $(cups "$CUPS_LPSTAT" -d)"
# German messages (cups-common has them) with a UTF-8 character type; the
# program's own locale is its character type alone.
for case in "English|" "German|LC_ALL= LC_CTYPE=C.UTF-8 LC_MESSAGES=de_DE.UTF-8"; do
    settings=${case#*|}
    words=$(lp_says "$settings")
    [ -n "$words" ] || fail "${case%%|*}: lp took a job without a printer"
    [ "${case%%|*}" = English ] && english=$words
    [ "${case%%|*}" = German ] && [ "$words" = "$english" ] && fail "lp does not speak German here: $words"
    print_once "$settings" ""
    refused "no printer chosen, ${case%%|*}" "HUMANGEN: printing failed: $words$hint"
done

# A printer whose device is a file, and the default.
cups "$CUPS_LPADMIN" -p sheets -v "file:$C/out" -E -P "$C/sheets.ppd" 2> "$C/lpadmin.err" ||
    fail "lpadmin: $(cat "$C/lpadmin.err")"
cups "$CUPS_LPADMIN" -d sheets || fail "lpadmin -d sheets failed"

words=$(lp_says "PRINTER=nosuch")
print_once "PRINTER=nosuch" ""
refused "PRINTER names no printer" "HUMANGEN: printing failed: $words"

# The bytes --print-to writes are the ones lp is given.
print_once "" "--print-to $WORK/expected"
wait_for "WHAT NOW?"
leave
[ -s "$WORK/expected" ] || fail "--print-to wrote nothing"
job_done() { [ -f "$C/out" ] && cmp -s "$C/out" "$WORK/expected"; }
print_once "" ""
within_deadline job_done || fail "the job's file is not the sheet: $(od -c "$C/out" 2>&1 | head -5)"
leave
grep -qE '^HUMANGEN: printed on sheets as request-id [0-9]+$' "$WORK/stderr" && [ "$(wc -l < "$WORK/stderr")" = 1 ] ||
    fail "stderr after printing: $(cat "$WORK/stderr")"
echo "ok"
