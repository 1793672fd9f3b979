#!/usr/bin/env bash
# The programs' own words about their command line, byte for byte, with no
# controlling terminal (the arguments after BIN_DIR: the version, then the
# programs): a number option takes decimal digits only (a leading zero is no
# octal, 0x no hexadecimal) and says what is wrong with anything else; an
# argument quoted in a message is one line with its control codes escaped and
# a long one cut; --version names the program; a --save folder that could be
# made is not made when the run cannot start.
set -u
BIN_DIR=${1:?usage: $0 BIN_DIR VERSION PROGRAM...}
VERSION=${2:?usage: $0 BIN_DIR VERSION PROGRAM...}
shift 2
[ $# -gt 0 ] || { echo "FAIL: no programs given" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/chargen-messages.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run PROGRAM ARG...: the program alone in a session with no terminal, an
# environment of its own; its status in $status, its output in $WORK/out and
# $WORK/err.
run() {
    local program=$1
    shift
    env -i PATH=/usr/bin:/bin HOME="$WORK" LC_ALL=C.UTF-8 TERM=xterm \
        setsid -w "$BIN_DIR/$program" "$@" < /dev/null > "$WORK/out" 2> "$WORK/err"
    status=$?
}
# no_control_codes FILE: nothing in FILE but printable text and line ends.
no_control_codes() { ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]\|\xc2[\x80-\x9f]' "$1" && ! grep -qaP '\x00' "$1"; }
shown() { od -c "$WORK/err" | head -8; }

# refused PROGRAM LINE ARG...: status 2, nothing on stdout, and on stderr
# exactly "PROGRAM: LINE" and the way to help, in two lines of text.
# refused_alone: the same with no way to help (not a fault of the syntax).
refused() { refusal 2 "$@"; }
refused_alone() { refusal 1 "$@"; }
refusal() {
    local lines=$1 program=$2 line=$3
    shift 3
    run "$program" "$@"
    local what="$program $(printf '%q ' "$@" | head -c 200)"
    [ "$status" = 2 ] || fail "$what: status $status"
    [ -s "$WORK/out" ] && fail "$what: wrote to stdout"
    no_control_codes "$WORK/err" || fail "$what: a control code on stderr: $(shown)"
    [ "$(wc -l < "$WORK/err")" = "$lines" ] || fail "$what: not $lines line(s) on stderr: $(shown)"
    [ "$(head -1 "$WORK/err")" = "$program: $line" ] ||
        fail "$what: the first line is: $(head -1 "$WORK/err")"$'\n'"         expected: $program: $line"
    [ "$lines" = 1 ] || [ "$(sed -n 2p "$WORK/err")" = "Try '$program --help'." ] ||
        fail "$what: the second line: $(sed -n 2p "$WORK/err")"
}

seeds='give a whole number from 0 to 4294967295'
# A bad argument of 100 kB, and the first 120 characters of a text that long
# and "...", as a message shows it.
long=$(head -c 100000 /dev/zero | tr '\0' A)
cut() { printf '%s...' "${1:0:120}"; }
mkdir -p "$WORK/app"
echo "a file" > "$WORK/plain"
# What --where lists as valid, for each program.
classes() { case $1 in HUMANGEN) echo "Enforcer, Examiner or Scout" ;; *) echo "Enforcer, Esper, Examiner or Scout" ;; esac; }
fields() {
    local head="attributes.physical_strength, attributes.dexterity, attributes.constitution, attributes.mental_strength, attributes.intelligence, attributes.charisma, attributes.senses"
    local mutations="physical_mutations.name, physical_mutations.mp, mental_mutations.name, mental_mutations.mp, mental_mutations.mhac"
    local derived="derived.thac_melee, derived.thac_ranged, derived.ac, derived.md, derived.hit_points, derived.health, derived.use_artifacts, derived.perception, derived.stealth, derived.remain_unseen, derived.walking_speed"
    local rest="class, skills.name, skills.rating, read_write, swim, ride, $derived"
    # How it was rolled: the choices in the order made, and the roll code.
    local chosen="choices.class, choices.skill_ratings, choices.cryptic_alliance, choices.name and roll_code"
    local characteristics="human_characteristics.speech, human_characteristics.bipedal, human_characteristics.manipulate_tools, human_characteristics.size_change"
    case $1 in
    HUMANGEN) echo "$head, $rest, derived.swimming_speed, derived.robot_recognition, cryptic_alliance, choices.made_by, choices.attribute_sets_turned_down, $chosen" ;;
    ALTERGEN) echo "$head, $mutations, $rest, derived.swimming_speed, derived.robot_recognition, cryptic_alliance, choices.made_by, choices.attribute_sets_turned_down, $chosen" ;;
    BEASTGEN) echo "stock.name, stock.natural_abilities, $head, $characteristics, $mutations, $rest, derived.bipedal_speed, derived.swimming_speed, derived.robot_recognition, cryptic_alliance, choices.made_by, choices.stock, choices.attribute_sets_turned_down, choices.$(printf '%s' "$characteristics" | sed 's/, /, choices./g'), $chosen" ;;
    esac
}
for program in "$@"; do
    refused "$program" "--seed: 'abc' is not a number; $seeds" --seed abc
    refused "$program" "--seed: '0x10' is not a decimal number; $seeds in decimal digits" --seed 0x10
    refused "$program" "--seed: '1.5' is not a whole number; $seeds" --seed 1.5
    refused "$program" "--seed: '-1' is out of range; $seeds" --seed=-1
    refused "$program" "--seed: '4294967296' is out of range; $seeds" --seed 4294967296
    refused "$program" "--seed: '\\e[2J' is not a number; $seeds" --seed $'\e[2J'
    refused "$program" "--seed: '1\\n2' is not a number; $seeds" --seed $'1\n2'
    refused "$program" "--seed: '$(cut "$long")' is not a number; $seeds" --seed "$long"
    refused "$program" "--batch: 'abc' is not a number; give a whole number from 1 to 1000000" --batch abc
    refused "$program" "--batch: '0' is out of range; give a whole number from 1 to 1000000" --batch 0
    refused "$program" "--format: 'yaml' is not a format; give json, jsonl, markdown, text, csv, roster, foundry or pdf" --batch 1 --format yaml
    refused "$program" "--format: '\\x9b2J' is not a format; give json, jsonl, markdown, text, csv, roster, foundry or pdf" --batch 1 --format $'\x9b2J'
    refused "$program" "--format: '\\xc2\\x9b2J' is not a format; give json, jsonl, markdown, text, csv, roster, foundry or pdf" --batch 1 --format $'\xc2\x9b2J'
    refused "$program" "--where requires --batch" --where class=Scout
    refused "$program" "--where: 'luck' is no field of $program's records; the fields are format, version, program, program_version, genotype, made, seed, name, level, $(fields "$program")" --batch 1 --where 'luck>3'
    refused "$program" "--where: '\\e[2J' is no condition; give FIELD=VALUE, with = != < <= > or >= (such as class=Scout)" --batch 1 --where $'\e[2J'
    refused "$program" "--where: 'class=Wizard': $program gives class no 'Wizard'; give $(classes "$program")" --batch 1 --where class=Wizard
    refused "$program" "--tries needs --where or --each" --batch 1 --tries 10
    refused "$program" "--tries: '0' is out of range; give a whole number from 1 to 4294967296" --batch 1 --where class=Scout --tries 0
    refused "$program" "--output needs --format foundry" --batch 2 --output "$WORK/actors"
    refused "$program" "--format foundry: an actor is imported one file at a time: give --output DIR for 2 characters, one file each" --batch 2 --format foundry
    refused "$program" "unknown option '--frobnicate'" --frobnicate
    refused "$program" "unknown option '--\\e]0;owned\\a'" $'--\e]0;owned\a'
    refused "$program" "unknown option '$(cut "--$long")'" "--$long"
    refused "$program" "unexpected argument 'Zo\\\\\\të'" $'Zo\\\të'
    refused "$program" "unexpected arguments 'a', 'b\\r', 'c' and 2 more" a $'b\r' c d e
    refused_alone "$program" "--save: cannot create the folder $WORK/plain/\\e[2J: Not a directory" --save "$WORK/plain/"$'\e[2J'
    refused_alone "$program" "--save: cannot create the folder $(cut "$WORK/$long"): File name too long" \
        --save "$WORK/$long"

    # Leading zeros are zeros; the number means what it means on the web page.
    run "$program" --batch 010 --seed 010 --format jsonl
    [ "$status" = 0 ] && [ "$(jq -c .seed "$WORK/out" | tr '\n' ' ')" = "10 11 12 13 14 15 16 17 18 19 " ] ||
        fail "$program --batch 010 --seed 010: status $status, seeds $(jq -c .seed "$WORK/out" 2>&1 | tr '\n' ' ')"
    run "$program" --version
    [ "$status" = 0 ] && [ "$(cat "$WORK/out")" = "$program $VERSION" ] && [ ! -s "$WORK/err" ] ||
        fail "$program --version: status $status: $(cat "$WORK/out" "$WORK/err")"

    # A record that cannot be read, its name quoted.
    run "$program" --show $'\e[2J.json'
    [ "$status" = 65 ] && [ "$(cat "$WORK/err")" = "$program: \\e[2J.json: cannot be read: No such file or directory" ] ||
        fail "$program --show ESC[2J.json: status $status: $(shown)"

    # No terminal: the run cannot start, and the folder it would have made
    # is not there.
    run "$program" --save "$WORK/missing/folder"
    [ "$status" = 2 ] || fail "$program --save without a terminal: status $status"
    grep -q "^$program: no controlling terminal" "$WORK/err" || fail "$program --save without a terminal: $(cat "$WORK/err")"
    [ -e "$WORK/missing" ] && fail "$program --save without a terminal made $(cd "$WORK" && find missing)"
done

refused VORLE "unexpected argument '\\e[2J'" $'\e[2J'
refused VORLE "unknown option '--seed'" --seed
run VORLE --version
[ "$status" = 0 ] && [ "$(cat "$WORK/out")" = "VORLE $VERSION" ] || fail "VORLE --version: $(cat "$WORK/out" "$WORK/err")"

[ "$failures" = 0 ] || exit 1
echo "ok"
