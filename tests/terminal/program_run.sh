#!/usr/bin/env bash
# One program (the second argument) in an 80 x 25 pane from its first screen
# to VORLE: the sheet viewed page by page, printed through a fake lp, and the
# VORLE beside a copy of the program started at the end.
. "$(dirname "$0")/tmux_lib.sh"
PROGRAM=${2:?usage: $0 BIN_DIR PROGRAM}
case $PROGRAM in
    HUMANGEN) genotype="Pure Strain Human" pages=1 ;;
    ALTERGEN) genotype="Altered Human" pages=2 ;;
    BEASTGEN) genotype="Mutated Elephant" pages=3 ;;
    *) fail "unknown program $PROGRAM" ;;
esac

mkdir -p "$WORK/app" "$WORK/fakebin"
cp "$BIN_DIR/$PROGRAM" "$WORK/app/"
printf '#!/bin/sh\necho "VORLE is running"\nstty -a > "%s/stty.after"\nexec sleep 600\n' "$WORK" > "$WORK/app/VORLE"
printf '#!/bin/sh\ncat > "%s/job"\n' "$WORK" > "$WORK/fakebin/lp"
chmod +x "$WORK/app/VORLE" "$WORK/fakebin/lp"

start 80 25 "stty -a > stty.before; PATH=$WORK/fakebin:\$PATH $WORK/app/$PROGRAM"
to_menu "$PROGRAM" "Kestrel"

view_sheet
[ "$PAGES" = "$pages" ] || fail "$PAGES sheet pages, expected $pages"
head -1 "$WORK/page1" | grep -q "^Genotype: $genotype  *Name: Kestrel$" || fail "page 1 starts: $(head -1 "$WORK/page1")"
grep -qF "Class: Enforcer" "$WORK/page1" || fail "no class on page 1"
grep -q "[╔║═]" "$WORK/page1" && fail "a window left on the sheet"

menu_choose 2
wait_file "$WORK/job"
wait_for "WHAT NOW?"
grep -q "^Genotype: $genotype  *Name: Kestrel"$'\r'"$" "$WORK/job" || fail "the printed sheet: $(head -3 "$WORK/job")"
[ "$(tail -c 1 "$WORK/job" | od -An -tx1 | tr -d ' ')" = "0c" ] || fail "the printed sheet does not end in a form feed"

menu_choose 3
wait_for "Are you sure you are done with this current character (Y/N)"
keys Y
wait_for "VORLE is running"
expect_same_stty
echo "ok"
