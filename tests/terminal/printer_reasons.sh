#!/usr/bin/env bash
# Why printing failed, and the request id of each print that went out, are
# written on standard error once the program has left the screen (here by
# starting VORLE at the end): after the terminal is restored, so they stay
# on the terminal, in the order of the prints. While the program runs the
# PRINTER ERROR box shows none of it.
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$WORK/app" "$WORK/fakebin"
cp "$BIN_DIR/HUMANGEN" "$WORK/app/"
printf '#!/bin/sh\necho "VORLE is running"\nexec sleep 600\n' > "$WORK/app/VORLE"
chmod +x "$WORK/app/VORLE"
"$BIN_DIR/HUMANGEN" --batch 1 --format jsonl --seed 3 > "$WORK/human.json" || fail "no record to show"
name=$(sed 's/.*"name":"\([^"]*\)".*/\1/' "$WORK/human.json")
install_lp() {   # install_lp SCRIPT
    printf '#!/bin/sh\n%s\n' "$1" > "$WORK/fakebin/lp"
    chmod +x "$WORK/fakebin/lp"
}
# No printer is chosen: lpstat says so, as CUPS' lpstat -d does.
printf '#!/bin/sh\necho "no system default destination"\n' > "$WORK/fakebin/lpstat"
chmod +x "$WORK/fakebin/lpstat"

# Standard error is the pane itself, as for a user.
start 80 25 "PATH=$WORK/fakebin:\$PATH $WORK/app/HUMANGEN --show $WORK/human.json; exec sleep 600"
wait_for "WHAT NOW?"
for lp in "no destination" missing "goes out"; do
    case $lp in
    "no destination") install_lp 'cat > /dev/null; echo "lp: Error - no default destination available." >&2; exit 1' ;;
    missing) rm "$WORK/fakebin/lp" ;;
    "goes out") install_lp "cat > '$WORK/job'; echo 'request id is PRINTER-12 (1 file(s))'" ;;
    esac
    menu_choose 2
    if [ "$lp" = "goes out" ]; then
        wait_file "$WORK/job"
    else
        wait_for "Check the Printer and Press Enter to Continue"
        shows_any "lp" && fail "$lp: lp's words on the screen"
        keys Enter
    fi
    wait_for "WHAT NOW?"
done

menu_choose 3
wait_for "Are you sure you are done with this current character (Y/N)"
keys Y
wait_for "VORLE is running"
T capture-pane -p -J -t s | grep -v '^$' > "$WORK/after"
cat > "$WORK/expected" <<TEXT
HUMANGEN: printing failed: lp: Error - no default destination available. (choose a printer with lpoptions -d NAME, or PRINTER=NAME for one run)
HUMANGEN: printing failed: lp was not found on PATH (Debian's cups-client package has it)
HUMANGEN: printed on PRINTER as request-id 12
VORLE is running
TEXT
diff "$WORK/expected" "$WORK/after" >&2 || fail "the terminal after leaving (left: expected)"
grep -qF "$name" "$WORK/job" || fail "the sheet that went out: $(head -2 "$WORK/job")"
echo "ok"
