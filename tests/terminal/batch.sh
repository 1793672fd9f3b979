#!/usr/bin/env bash
# --batch N of each program (the arguments after BIN_DIR) with no controlling
# terminal: every format holds the same N characters, character i made with
# seed+i (so that one character of a batch can be made again alone, and a
# batch without --seed from the seeds it states); the same seed, the same
# output; every record read back as --show reads it; a failing stdout said
# in one line with status 1.
. "$(dirname "$0")/tmux_lib.sh"
shift
[ $# -gt 0 ] || fail "no programs given"

# batch PROGRAM OPTIONS...: the output of a batch made with no controlling
# terminal, checking that it succeeded and said nothing.
batch() {
    local program=$1
    shift
    setsid -w "$BIN_DIR/$program" "$@" < /dev/null > "$WORK/out" 2> "$WORK/err"
    local status=$?
    [ $status = 0 ] || fail "$program $*: status $status: $(cat "$WORK/err")"
    [ -s "$WORK/err" ] && fail "$program $*: stderr: $(cat "$WORK/err")"
    cat "$WORK/out"
}
# Records compared without the time they were made.
timeless() { jq -S -c 'del(.made)'; }

for program in "$@"; do
    batch "$program" --batch 3 --seed 9 > "$WORK/json"   # JSON is the default
    batch "$program" --batch 3 --seed 9 --format jsonl > "$WORK/jsonl"
    batch "$program" --batch 3 --seed 9 --format markdown > "$WORK/markdown"
    batch "$program" --batch 3 --seed 9 --format text | cat > "$WORK/text"   # and into a pipe

    jq -e --arg p "$program" 'type == "array" and length == 3 and ([.[].seed] == [9, 10, 11]) and
        all(.[]; .format == "chargen-character" and .program == $p)' "$WORK/json" > /dev/null ||
        fail "$program: the JSON batch: $(head -c 300 "$WORK/json")"
    [ "$(wc -l < "$WORK/jsonl")" = 3 ] || fail "$program: not three JSON lines"
    [ "$(jq -c '.[]' "$WORK/json" | timeless)" = "$(timeless < "$WORK/jsonl")" ] ||
        fail "$program: the JSON lines are not the JSON array's records"
    jq -r .name "$WORK/jsonl" > "$WORK/names"
    # The sheets are the same characters, in the same order, separated as
    # the format says.
    [ "$(grep -c '^# ' "$WORK/markdown")" = 3 ] || fail "$program: not three Markdown titles"
    [ "$(grep -cx -- '---' "$WORK/markdown")" = 2 ] || fail "$program: not two Markdown separators"
    grep '^# ' "$WORK/markdown" | sed 's/^# //; s/ — .*//; s/\\\(.\)/\1/g' | cmp -s - "$WORK/names" ||
        fail "$program: the Markdown titles are not the records' names: $(grep '^# ' "$WORK/markdown")"
    [ "$(tr -cd '\f' < "$WORK/text" | wc -c)" = 2 ] || fail "$program: not three text sheets"
    grep -q $'\r' "$WORK/text" && fail "$program: a CR in the text sheets"
    grep -o 'Name: .*' "$WORK/text" | sed 's/^Name: //' | cmp -s - "$WORK/names" ||
        fail "$program: the text sheets' names are not the records' names"

    # The same seed again: the same output; character 2 alone from its seed;
    # the seed wraps at 2^32; a batch without a seed made again from the
    # seeds it states.
    for format in markdown text; do
        batch "$program" --batch 3 --seed 9 --format $format | cmp -s - "$WORK/$format" ||
            fail "$program --format $format: the same seed made another batch"
    done
    [ "$(batch "$program" --batch 3 --seed 9 --format jsonl | timeless)" = "$(timeless < "$WORK/jsonl")" ] ||
        fail "$program: the same seed made other records"
    [ "$(batch "$program" --batch 1 --seed 10 --format jsonl | timeless)" = "$(sed -n 2p "$WORK/jsonl" | timeless)" ] ||
        fail "$program: --batch 1 --seed 10 is not the second character of --batch 3 --seed 9"
    batch "$program" --batch 2 --seed 4294967295 --format jsonl > "$WORK/wrapped"
    [ "$(jq -c .seed "$WORK/wrapped" | tr '\n' ' ')" = "4294967295 0 " ] || fail "$program: seeds $(jq -c .seed "$WORK/wrapped")"
    [ "$(sed -n 2p "$WORK/wrapped" | timeless)" = "$(batch "$program" --batch 1 --seed 0 --format jsonl | timeless)" ] ||
        fail "$program: the character after seed 4294967295 is not seed 0's"
    batch "$program" --batch 3 --format jsonl > "$WORK/unseeded"
    seed=$(jq -r .seed "$WORK/unseeded" | head -1)
    [ "$(batch "$program" --batch 3 --seed "$seed" --format jsonl | timeless)" = "$(timeless < "$WORK/unseeded")" ] ||
        fail "$program: a batch without --seed is not made again by the seed it states"

    # Every record of a batch is one --show takes: without a terminal, the
    # program goes on past the record to say it has no terminal.
    rm -rf "$WORK/records"
    mkdir "$WORK/records"
    batch "$program" --batch 40 --format jsonl | split -l 1 - "$WORK/records/r"
    for record in "$WORK"/records/r*; do
        setsid -w "$BIN_DIR/$program" --show "$record" < /dev/null 2> "$WORK/err"
        grep -q "^$program: no controlling terminal" "$WORK/err" ||
            fail "$program: a record of the batch is refused: $(cat "$WORK/err"): $(cat "$record")"
    done

    # --verify without a terminal: every record of a batch verifies, in the
    # three forms it may come in (the other programs' records too); an edited
    # one is named with exit status 1, the worst status of several wins, and
    # a bad command line is status 2.
    other=HUMANGEN
    [ "$program" = HUMANGEN ] && other=BEASTGEN
    batch "$other" --batch 2 --seed 3 --format jsonl > "$WORK/other.jsonl"
    jq '.[0]' "$WORK/json" > "$WORK/first.json"
    setsid -w "$BIN_DIR/$program" --verify "$WORK/json" "$WORK/jsonl" "$WORK/first.json" "$WORK/other.jsonl" \
        < /dev/null > "$WORK/verified" 2> "$WORK/err"
    status=$?
    [ $status = 0 ] || fail "$program --verify of its batches: status $status: $(cat "$WORK/verified" "$WORK/err")"
    [ "$(grep -c ': verified: rolled by ' "$WORK/verified")" = 9 ] || fail "$program --verify: $(cat "$WORK/verified")"
    grep -q "^$WORK/jsonl:2: verified: rolled by $program [0-9.]* with seed 10, 0 sets of attributes turned down" "$WORK/verified" ||
        fail "$program --verify: line 2 of the JSON lines: $(cat "$WORK/verified")"
    jq -c '.derived.health += 1' "$WORK/jsonl" > "$WORK/edited.jsonl"
    setsid -w "$BIN_DIR/$program" --verify "$WORK/jsonl" "$WORK/edited.jsonl" < /dev/null > "$WORK/verified" 2> "$WORK/err"
    status=$?
    [ $status = 1 ] || fail "$program --verify of an edited batch: status $status"
    [ "$(sed -n 4p "$WORK/verified")" = "$WORK/edited.jsonl:1: derived.health is $(jq -c '.derived.health' "$WORK/edited.jsonl" | head -1), the dice gave $(jq -c '.derived.health' "$WORK/jsonl" | head -1)" ] ||
        fail "$program --verify of an edited batch: $(cat "$WORK/verified")"
    printf '{"format": ' > "$WORK/broken.json"
    setsid -w "$BIN_DIR/$program" --verify "$WORK/edited.jsonl" "$WORK/broken.json" < /dev/null > "$WORK/verified" 2> "$WORK/err"
    [ $? = 65 ] || fail "$program --verify with a broken file: not status 65: $(cat "$WORK/verified")"
    setsid -w "$BIN_DIR/$program" --verify "$WORK/jsonl" --seed 4 < /dev/null > /dev/null 2> "$WORK/err"
    [ $? = 2 ] || fail "$program --verify --seed: not status 2"

    # A stdout that cannot take the characters.
    setsid -w "$BIN_DIR/$program" --batch 5 < /dev/null > /dev/full 2> "$WORK/err"
    status=$?
    [ $status = 1 ] || fail "$program > /dev/full: status $status"
    [ "$(cat "$WORK/err")" = "$program: cannot write the characters: No space left on device" ] ||
        fail "$program > /dev/full: $(cat "$WORK/err")"
done
echo "ok"
