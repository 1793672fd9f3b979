#!/usr/bin/env bash
# PROGRAM --show FILE.json (the second argument is the program): a character
# saved by a run of the program reopens at the final menu with no key
# pressed, the same menu, the same sheet on the screen and on paper
# (--print-to) as the run that saved it. A record file that cannot be used
# (a table of cases made from one the program wrote): one line naming the
# file, the field and the reason, with the file's control codes shown
# escaped, status 65, the terminal never touched.
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/quiet_lib.sh"
PROGRAM=${2:?usage: $0 BIN_DIR PROGRAM}

mkdir -p "$WORK/app"
cp "$BIN_DIR/$PROGRAM" "$WORK/app/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/app/VORLE"
chmod +x "$WORK/app/VORLE"

size_is() { [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ]; }
# menu_run OPTIONS...: starts the program with OPTIONS; at the final menu
# (reached by the caller) menu_views views the sheet, prints it into
# $WORK/$1.prn and leaves.
menu_run() {
    rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.* "$WORK"/page*
    start 80 25 "$(run_line "$WORK/app/$PROGRAM $*")"
}
menu_views() {   # menu_views NAME: the run's menu, sheet pages and print kept as NAME.*
    wait_bar "View Otter on the Screen"
    screen_text > "$WORK/$1.menu"
    view_sheet
    cat "$WORK"/page* > "$WORK/$1.pages"
    menu_choose 2
    wait_file "$WORK/$1.prn"
    wait_for "WHAT NOW?"
    menu_choose 3
    wait_for "Are you sure you are done with this current character (Y/N)"
    keys y
    [ "$(wait_status)" = 0 ] || fail "$1: status $(cat "$WORK/status")"
    expect_same_stty
    stop
}

menu_run --seed 11 --save "$WORK/saved" --print-to "$WORK/made.prn"
to_menu "$PROGRAM" "Otter"
menu_views made
record=$(ls "$WORK"/saved/Otter-*.json) || fail "nothing saved: $(ls "$WORK/saved")"

menu_run --show "$record" --print-to "$WORK/shown.prn"
wait_for "WHAT NOW?"   # no key pressed
menu_views shown
[ -s "$WORK/stderr" ] && fail "--show wrote on stderr: $(cat "$WORK/stderr")"
cmp -s "$WORK/made.menu" "$WORK/shown.menu" || fail "the final menu differs: $(diff "$WORK/made.menu" "$WORK/shown.menu")"
cmp -s "$WORK/made.pages" "$WORK/shown.pages" || fail "the sheet on the screen differs: $(diff "$WORK/made.pages" "$WORK/shown.pages")"
cmp -s "$WORK/made.prn" "$WORK/shown.prn" || fail "the printed sheet differs"
cmp -s "$record" "$(ls "$WORK"/saved/Otter-*.json)" || fail "the record file changed"

# Faulty records, made from the saved one: the jq filter (or a file of
# another kind), then after the last "|" what the line must say after
# "PROGRAM: FILE: ".
other=HUMANGEN
[ "$PROGRAM" = HUMANGEN ] && other=ALTERGEN
cases=(
    '.format = "chargen-sheet"|format: '
    '.version = 3|version: '
    'del(.name)|name: is missing'
    '.name = "ABCDEFGHIJKLMNOPQRSTU"|name: '
    '.name = "Ott\u001b[2Jer"|name: '
    '.level = "1"|level: '
    '.attributes.dexterity = 99|attributes.dexterity: '
    '.class = "Wizard"|class: '
    '.skills[0].rating += 1|skills'
    '.derived.ac += 1|derived.ac: '
    '.seed = -1|seed: '
    '.made = "yesterday"|made: '
    '.cryptic_alliance = "\u001b]0;owned\u0007"|cryptic_alliance: "\u001b]0;owned\u0007" '
    '.program = "\u009b2J"|program: "\u009b2J" '
    '{"\u001b[2J": 1} + .|\u001b[2J: '
    '[.]|'
    'other|program: a record of '
    'missing|cannot be read: No such file or directory'
    'folder|cannot be read: Is a directory'
    'empty|is not JSON'
    'cut|is not JSON'
    'huge|is more than '
    '.made = "2026-02-30T21:05:00Z"|made: "2026-02-30T21:05:00Z" is no date and time of the calendar'
    'twice|program: is given twice'
    'nul|is not JSON: line '
    'after|is not JSON: line '
    'syntax|is not JSON: line 3, column 1: '
    'fifo|is a pipe that nothing writes to'
    'device|is neither a file nor a pipe'
)
# A mutation not in the tables; MP taken away where the table flags it, or
# given where it does not.
mutants=('.mental_mutations += [{"name": "Laser Eyes"}]|mental_mutations'
         '.mental_mutations[0] |= if has("mp") then del(.mp) else .mp = 9 end|mental_mutations[0]')
case $PROGRAM in
    ALTERGEN) cases+=("${mutants[@]}") ;;
    BEASTGEN) cases+=("${mutants[@]}" '.stock.name = "Dragon"|stock.name: ') ;;
esac
mkdir -p "$WORK/bad/folder.json"
runs=()
n=0
for case in "${cases[@]}"; do
    n=$((n + 1))
    file="$WORK/bad/$n.json"
    filter=${case%|*}
    case $filter in
        other) "$BIN_DIR/$other" --batch 1 --format jsonl > "$file" ;;
        missing) ;;
        folder) file="$WORK/bad/folder.json" ;;
        empty) : > "$file" ;;
        cut) head -c 200 "$record" > "$file" ;;
        huge) { cat "$record"; head -c 2000000 /dev/zero | tr '\0' ' '; } > "$file" ;;
        # The program given twice, another one first: the record's own last.
        twice) sed "0,/\"program\": /s//\"program\": \"$other\", \"program\": /" "$record" > "$file" ;;
        nul) { cat "$record"; printf '\0{"garbage": '; } > "$file" ;;
        after) { cat "$record"; echo '{}'; } > "$file" ;;
        syntax) printf '{\n  "format": "chargen-character",\n}\n' > "$file" ;;
        fifo) mkfifo "$file" ;;   # nothing writes to it
        device) file=/dev/null ;;
        *) jq "$filter" "$record" > "$file" || fail "jq: $filter" ;;
    esac
    runs+=("$BIN_DIR/$PROGRAM --show '$file'")
    files[$n]=$file
done
quiet_runs "${runs[@]}"
n=0
for case in "${cases[@]}"; do
    n=$((n + 1))
    expect_refused $n 65 "$PROGRAM" "$PROGRAM: ${files[$n]}: ${case##*|}" "${case%|*}"
    LC_ALL=C grep -q $'[\x01-\x1f\x7f]\|\xc2[\x80-\x9f]' "$WORK/quiet.$n.err" &&
        fail "${case%|*}: a control code on stderr: $(od -c "$WORK/quiet.$n.err" | head -3)"
done
# A record through a pipe, as a shell's process substitution gives it.
rm -f "$WORK/status" "$WORK/stderr" "$WORK"/stty.*
printf '%s\n' "$(run_line "$WORK/app/$PROGRAM --show <(jq . '$record')")" > "$WORK/piped.sh"
start 80 25 "bash piped.sh"
wait_for "WHAT NOW?"
wait_bar "View Otter on the Screen"
[ "$(screen_text)" = "$(cat "$WORK/made.menu")" ] || fail "the final menu of a record through a pipe differs"
stop
echo "ok"
