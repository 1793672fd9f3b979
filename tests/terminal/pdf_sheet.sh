#!/usr/bin/env bash
# HUMANGEN --pdf FILE and --save DIR --save-pdf in a whole run: an existing
# FILE refused before the terminal is touched; the PDF sheet written as the
# final menu appears, with the .pdf beside the saved files, the screen left
# as it is; one line on stderr after leaving says where the sheet went; and
# the writer missing reported there, never on the screen.
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/quiet_lib.sh"

NAME="Åsa Öberg"
mkdir -p "$WORK/app"
cp "$BIN_DIR/HUMANGEN" "$BIN_DIR/chargen-pdf" "$WORK/app/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/app/VORLE"
chmod +x "$WORK/app/VORLE"

echo "someone's file" > "$WORK/taken.pdf"
quiet_runs "$WORK/app/HUMANGEN --pdf $WORK/taken.pdf"
expect_refused 1 2 HUMANGEN "$WORK/taken.pdf exists" "an existing --pdf FILE"
[ "$(cat "$WORK/taken.pdf")" = "someone's file" ] || fail "the existing file changed"

leave() {
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    [ "$(wait_status)" = 0 ] || fail "status $(cat "$WORK/status")"
}

SHEET="$WORK/sheet.pdf"
DIR="$WORK/saved"
start 80 25 "$(run_line "$WORK/app/HUMANGEN --seed 7 --pdf $SHEET --save $DIR --save-pdf --paper letter")"
to_name HUMANGEN "$NAME"
[ -e "$SHEET" ] && fail "the sheet was written before the final menu"
keys Space
wait_for "WHAT NOW?"
menu_screen=$(screen_text)
[ -s "$SHEET" ] || fail "no PDF sheet at the final menu"
pdfinfo "$SHEET" | grep -q "^Page size: *612 x 792" || fail "not Letter: $(pdfinfo "$SHEET" | grep size)"
pdftotext "$SHEET" - | grep -qF "$NAME" || fail "the sheet lacks the name"
saved=$(cd "$DIR" && ls)
[ "$(echo "$saved" | sed 's/.*\.//' | sort | tr '\n' ' ')" = "json md pdf txt " ] || fail "the saved files: $saved"
base=$(cd "$DIR" && ls *.json)
base=${base%.json}
# The saved .pdf is the record's sheet: its dates are the record's, as is
# the one --pdf wrote in the same run.
[ "$(pdfinfo "$DIR/$base.pdf" | grep CreationDate)" = "$(pdfinfo "$SHEET" | grep CreationDate)" ] ||
    fail "the two sheets of one run differ in their date"
leave
grep -qxF "HUMANGEN: the PDF sheet of $NAME written to $SHEET" "$WORK/stderr" || fail "stderr says: $(cat "$WORK/stderr")"
grep -qF "HUMANGEN: $NAME saved as $DIR/$base.json, $DIR/$base.txt, $DIR/$base.md, $DIR/$base.pdf" "$WORK/stderr" ||
    fail "stderr says: $(cat "$WORK/stderr")"
stop

# Without the writer: the same final menu, and the reason after leaving.
rm "$WORK/app/chargen-pdf" "$WORK/status" "$WORK/stderr"
start 80 25 "$(run_line "PATH=$WORK/nothing $WORK/app/HUMANGEN --seed 7 --pdf $WORK/none.pdf")"
to_name HUMANGEN "$NAME"
keys Space
wait_for "WHAT NOW?"
[ "$(screen_text)" = "$menu_screen" ] || fail "the final menu differs without the writer"
leave
[ -e "$WORK/none.pdf" ] && fail "a PDF without the writer"
grep -qF "HUMANGEN: the PDF sheet of $NAME was not written: cannot start chargen-pdf: it is neither beside this program nor on PATH" \
    "$WORK/stderr" || fail "stderr says: $(cat "$WORK/stderr")"
stop
echo "ok"
