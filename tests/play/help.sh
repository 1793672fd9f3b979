#!/usr/bin/env bash
# ./play --help (and -h) says what ./play does and its forms, on stdout with
# status 0; an option or program it does not know is one line on stderr with
# status 2. Neither installs nor builds anything: ./play runs here from a
# copy with nothing to build, in an environment of its own.
set -u
SOURCE=${1:?usage: $0 SOURCE_DIR}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/chargen-play.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$WORK/copy/scripts" "$WORK/home"
cp "$SOURCE/play" "$WORK/copy/"
cp "$SOURCE/scripts/setup.sh" "$WORK/copy/scripts/"
run() {
    (cd "$WORK/home" && env -i PATH=/usr/bin:/bin HOME="$WORK/home" LC_ALL=C.UTF-8 \
        bash "$WORK/copy/play" "$@" < /dev/null > "$WORK/out" 2> "$WORK/err")
    status=$?
}

for help in --help -h; do
    run "$help"
    [ "$status" = 0 ] || fail "./play $help: status $status: $(cat "$WORK/err")"
    [ -s "$WORK/err" ] && fail "./play $help: wrote to stderr: $(cat "$WORK/err")"
    head -1 "$WORK/out" | grep -q '^Usage: ./play ' || fail "./play $help: no usage line: $(head -3 "$WORK/out")"
    for form in "./play   " "./play PROGRAM [OPTION]..." "./play web [--port N]" HUMANGEN ALTERGEN BEASTGEN VORLE \
        "./play HUMANGEN --help"; do
        grep -qF -- "$form" "$WORK/out" || fail "./play $help does not show '$form'"
    done
done

# What it does not know: one line naming it, escaped, and the way to help.
cases=(
    "--version|./play: unknown option --version "
    "-x|./play: unknown option -x "
    "NOSUCH|./play: unknown program NOSUCH;"
    $'\e[2J|./play: unknown program $\'\\E[2J\';'
    $'web\t--bogus|./play web: unknown option --bogus '
    $'web\t--port\t1\n2|./play web: --port $\'1\\n2\' is not a port number'
)
for case in "${cases[@]}"; do
    IFS=$'\t' read -r -d '' -a args < <(printf '%s\0' "${case%%|*}")
    words=${case#*|}
    run "${args[@]}"
    what="./play $(printf '%q ' "${args[@]}")"
    [ "$status" = 2 ] || fail "$what: status $status"
    [ -s "$WORK/out" ] && fail "$what: wrote to stdout"
    [ "$(wc -l < "$WORK/err")" = 1 ] || fail "$what: not one line: $(od -c "$WORK/err" | head -5)"
    LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$WORK/err" && fail "$what: a control code on stderr"
    grep -qF -- "$words" "$WORK/err" || fail "$what: $(cat "$WORK/err")"$'\n'"    expected: $words"
    grep -qF -- "./play --help" "$WORK/err" || [[ $what == *web* ]] || fail "$what: no way to help: $(cat "$WORK/err")"
done
[ -e "$WORK/copy/build" ] || [ -e "$WORK/copy/build-web" ] && fail "./play built something"

[ "$failures" = 0 ] || exit 1
echo "ok"
