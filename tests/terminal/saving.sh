#!/usr/bin/env bash
# HUMANGEN --save DIR (with --seed): DIR made before the screen opens, or the
# program refused at once when it cannot be; the three files written as the
# final menu appears, under a safe name whatever the character's name, never
# over another file; one line on stderr after leaving says where they went;
# the same seed and keys make the same files. A DIR removed during the run
# leaves the screen alone and is reported once the terminal is back.
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/quiet_lib.sh"

NAME="../a b/Zoë"          # a path, blanks and a letter outside ASCII
PART="a-b-Zoe"              # what the file names keep of it
STAMP='[0-9]{8}-[0-9]{6}'

mkdir -p "$WORK/app"
cp "$BIN_DIR/HUMANGEN" "$WORK/app/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/app/VORLE"
chmod +x "$WORK/app/VORLE"

# Folders that cannot be used: refused before the terminal is touched.
echo "not a folder" > "$WORK/plain"
quiet_runs "$BIN_DIR/HUMANGEN --save $WORK/plain/sub" "$BIN_DIR/HUMANGEN --save $WORK/plain" \
    "$BIN_DIR/HUMANGEN --save /proc/self" "$BIN_DIR/HUMANGEN --save ''"
expect_refused 1 2 HUMANGEN "$WORK/plain/sub: Not a directory" "a folder under a file"
expect_refused 2 2 HUMANGEN "$WORK/plain: Not a directory" "a file"
expect_refused 3 2 HUMANGEN "/proc/self: " "a folder no file can be made in"
expect_refused 4 2 HUMANGEN "--save: " "an empty name"
[ "$(cat "$WORK/plain")" = "not a folder" ] || fail "the file given as the folder changed"

# the_files DIR: the names of the files in DIR, sorted.
the_files() { (cd "$1" && ls -A | sort); }
# leave: from the final menu through VORLE (which ends at once).
leave() {
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    [ "$(wait_status)" = 0 ] || fail "status $(cat "$WORK/status")"
}
# expect_report FILE BASE: FILE is one line saying that the character went
# to BASE.json, BASE.txt and BASE.md.
expect_report() {
    [ "$(wc -l < "$1")" = 1 ] || fail "not one line on stderr: $(cat "$1")"
    [ "$(cat "$1")" = "HUMANGEN: $NAME saved as $2.json, $2.txt, $2.md" ] || fail "stderr says: $(cat "$1")"
}

# A folder and its parents made before the first screen; nothing in it
# until the final menu appears.
DIR1="$WORK/saved/new/folder"
start 80 25 "$(run_line "$WORK/app/HUMANGEN --seed 7 --save $DIR1")"
wait_for "Keep These Statistics (Y/N)"
[ -d "$DIR1" ] || fail "the folder was not made before the first screen"
to_name HUMANGEN "$NAME"
[ -z "$(the_files "$DIR1")" ] || fail "files before the final menu: $(the_files "$DIR1")"
keys Space
wait_for "WHAT NOW?"
menu_screen=$(screen_text)
the_files "$DIR1" | grep -Eq "^$PART-$STAMP\.json$" || fail "no record file named after the character: $(the_files "$DIR1")"
base=$(the_files "$DIR1" | head -1)
base=${base%.json}
[ "$(the_files "$DIR1")" = "$(printf '%s\n' "$base.json" "$base.md" "$base.txt" | sort)" ] ||
    fail "the folder holds: $(the_files "$DIR1")"
[ "$(find "$WORK" -name "*Zo*" | wc -l)" = 3 ] || fail "files elsewhere: $(find "$WORK" -name "*Zo*")"
[ "$(jq -r .name "$DIR1/$base.json")" = "$NAME" ] || fail "the record's name: $(jq .name "$DIR1/$base.json")"
[ "$(jq -r .seed "$DIR1/$base.json")" = 7 ] || fail "the record's seed: $(jq .seed "$DIR1/$base.json")"
grep -q "Name: $NAME\$" "$DIR1/$base.txt" || fail "the text sheet has not the name: $(head -2 "$DIR1/$base.txt")"
grep -q $'[\r\f]' "$DIR1/$base.txt" && fail "the text sheet holds a CR or a form feed"
# (Markdown may escape some of the name's characters.)
head -1 "$DIR1/$base.md" | sed 's/\\\(.\)/\1/g' | grep -qF "# $NAME" || fail "the Markdown title: $(head -1 "$DIR1/$base.md")"
leave
expect_report "$WORK/stderr" "$DIR1/$base"
expect_same_stty
stop

# The same seed and keys again, into a folder holding the files of a run made
# in the same second, for every second the run may take (some seconds with
# all three files, some with only the Markdown one): the new files take -2,
# all three, and no earlier file changes.
DIR2="$WORK/taken"
mkdir -p "$DIR2/earlier"
now=$(date +%s)
for ((t = now; t < now + 120; t++)); do
    taken="$DIR2/$PART-$(date -d "@$t" +%Y%m%d-%H%M%S)"
    cp "$DIR1/$base.md" "$taken.md"
    [ $((t % 2)) = 0 ] && cp "$DIR1/$base.json" "$taken.json" && cp "$DIR1/$base.txt" "$taken.txt"
done
cp -p "$DIR2"/*.* "$DIR2/earlier/"
rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.*
start 80 25 "$(run_line "$WORK/app/HUMANGEN --seed 7 --save $DIR2")"
to_name HUMANGEN "$NAME"
keys Space
wait_for "WHAT NOW?"
new=$(comm -13 <(the_files "$DIR2/earlier") <(the_files "$DIR2") | grep -v '^earlier$')
base2=$(echo "$new" | grep '\.json$')
base2=${base2%.json}
[[ $base2 =~ ^$PART-$STAMP-2$ ]] || fail "the new files: $new"
[ "$new" = "$(printf '%s\n' "$base2.json" "$base2.md" "$base2.txt" | sort)" ] || fail "the new files: $new"
for file in "$DIR2"/earlier/*; do
    cmp -s "$file" "$DIR2/${file##*/}" || fail "an earlier file changed: ${file##*/}"
done
# The same character: every field but the time it was made, both sheets.
[ "$(jq -S 'del(.made)' "$DIR1/$base.json")" = "$(jq -S 'del(.made)' "$DIR2/$base2.json")" ] ||
    fail "the same seed and keys made another record: $(diff <(jq -S . "$DIR1/$base.json") <(jq -S . "$DIR2/$base2.json"))"
cmp -s "$DIR1/$base.txt" "$DIR2/$base2.txt" || fail "the same seed and keys made another text sheet"
cmp -s "$DIR1/$base.md" "$DIR2/$base2.md" || fail "the same seed and keys made another Markdown sheet"
leave
expect_report "$WORK/stderr" "$DIR2/$base2"
stop

# The folder removed while the program runs: the final menu is the same
# screen as ever, and once the terminal is restored (stderr is the pane
# here) one line says the character was not saved and why.
DIR3="$WORK/gone"
rm -f "$WORK/status" "$WORK"/stty.*
start 80 25 "stty -a > stty.before; $WORK/app/HUMANGEN --seed 7 --save $DIR3; echo \$? > status; stty -a > stty.after; exec sleep 600"
wait_for "Keep These Statistics (Y/N)"
rm -r "$DIR3"
to_name HUMANGEN "$NAME"
keys Space
wait_for "WHAT NOW?"
[ "$(screen_text)" = "$menu_screen" ] || fail "the final menu differs when the folder is gone"
leave
expect_same_stty
after=$(T capture-pane -p -J -t s | grep .)   # (-J: the line as one, however long)
[[ $after =~ ^"HUMANGEN: $NAME was not saved in full: cannot write $DIR3/"[^$'\n']*": No such file or directory"$ ]] ||
    fail "after leaving, the terminal shows: $after"
stop

# A folder whose name holds control codes: where the character went is said
# with them escaped, on one line of plain text.
DIR4="$WORK/esc"$'\e[2J\a'"dir"
rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.*
start 80 25 "$(run_line "$WORK/app/HUMANGEN --seed 7 --save '$DIR4'")"
to_name HUMANGEN "$NAME"
keys Space
wait_for "WHAT NOW?"
leave
base4=$(the_files "$DIR4" | grep '\.json$')
base4=${base4%.json}
shown4="$WORK/esc\\e[2J\\adir/$base4"
[ "$(cat "$WORK/stderr")" = "HUMANGEN: $NAME saved as $shown4.json, $shown4.txt, $shown4.md" ] ||
    fail "stderr says: $(od -c "$WORK/stderr" | head -8)"
echo "ok"
