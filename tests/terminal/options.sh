#!/usr/bin/env bash
# The command line of each program (the arguments after BIN_DIR: the version,
# then the programs). A bad option, a missing or bad value, options that do
# not go together: two lines on stderr, the first naming the option, the
# second "Try 'PROGRAM --help'.", status 2, and not a byte to the terminal.
# --help and --version: on stdout, status 0, the terminal untouched too.
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/quiet_lib.sh"
VERSION=${2:?usage: $0 BIN_DIR VERSION PROGRAM...}
shift 2
[ $# -gt 0 ] || fail "no programs given"

# The arguments, and what the first line must name.
cases=(
    "--frobnicate|--frobnicate"
    "-x|-x"
    "stray|stray"
    "--seed|--seed"
    "--seed x|--seed"
    "--seed -1|--seed"
    "--seed 1.5|--seed"
    "--seed 4294967296|--seed"
    "--batch 0|--batch"
    "--batch -1|--batch"
    "--batch x|--batch"
    "--batch 1000001|--batch"
    "--batch 1 --format yaml|--format"
    "--batch 1 --format 2|--format"
    "--format json|--format"
    "--format markdown --seed 3|--format"
    "--batch 2 --save saved|--save"
    "--batch 2 --print-to sheets|--print-to"
    "--batch 2 --show saved.json|--show"
    "--show saved.json --seed 3|--seed"
    "--show saved.json --save saved|--save"
    "--save|--save"
    "--print-to|--print-to"
    "--show|--show"
    "--seed 1 --seed 2|--seed"
    "--batch 2 --per-page 2|--per-page"
    "--batch 2 --format markdown --per-page 4|--per-page"
    "--batch 2 --format pdf --per-page 3|--per-page"
    "--batch 2 --format pdf --per-page x|--per-page"
)

for program in "$@"; do
    runs=()
    for case in "${cases[@]}"; do runs+=("$BIN_DIR/$program ${case%%|*}"); done
    runs+=("$BIN_DIR/$program --help" "$BIN_DIR/$program --version")
    quiet_runs "${runs[@]}"

    n=0
    for case in "${cases[@]}"; do
        n=$((n + 1))
        what="$program ${case%%|*}"
        [ "$(quiet_status $n)" = 2 ] || fail "$what: status $(quiet_status $n)"
        [ -s "$WORK/quiet.$n.out" ] && fail "$what: wrote to stdout: $(quiet_out $n)"
        [ "$(wc -l < "$WORK/quiet.$n.err")" = 2 ] || fail "$what: not two lines on stderr: $(quiet_err $n)"
        first=$(head -1 "$WORK/quiet.$n.err")
        case $first in
            "$program: "*"${case#*|}"*) ;;
            *) fail "$what: the first line does not name ${case#*|}: $first" ;;
        esac
        [ "$(sed -n 2p "$WORK/quiet.$n.err")" = "Try '$program --help'." ] || fail "$what: $(quiet_err $n)"
    done

    help=$((n + 1)) version=$((n + 2))
    [ "$(quiet_status $help)" = 0 ] || fail "$program --help: status $(quiet_status $help)"
    [ -s "$WORK/quiet.$help.err" ] && fail "$program --help: wrote to stderr: $(quiet_err $help)"
    grep -q "^Usage: $program " "$WORK/quiet.$help.out" || fail "$program --help: no usage line"
    # Every option is described, and every one but --help and --version
    # shown in an example.
    for option in --help --version --seed --save --print-to --show --batch --format; do
        grep -q -- "^ .*$option" "$WORK/quiet.$help.out" || fail "$program --help does not describe $option"
    done
    for example in "--seed 1234" "--save ~/characters" "--print-to " "--show " "--batch 10 --format markdown > npcs.md"; do
        grep -qF -- "  $program $example" "$WORK/quiet.$help.out" || fail "$program --help has no example '$program $example'"
    done
    [ "$(quiet_status $version)" = 0 ] || fail "$program --version: status $(quiet_status $version)"
    [ -s "$WORK/quiet.$version.err" ] && fail "$program --version: wrote to stderr: $(quiet_err $version)"
    grep -qx "\($program \)\?$VERSION" "$WORK/quiet.$version.out" || fail "$program --version: $(quiet_out $version)"
done
echo "ok"
