#!/usr/bin/env bash
# Installs the build into a scratch prefix, then checks that each program is
# there and starts from it, that its manual page (compressed, as man reads it)
# renders cleanly, and that the record files' JSON Schema is installed beside
# them.
# Usage: install_into_prefix.sh BUILD_DIR PROGRAM_DIR CMAKE PROGRAM...
set -u
build=$1 program_dir=$2 cmake=$3
shift 3
programs=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v man >/dev/null && command -v lexgrog >/dev/null || fail "man-db is not installed"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/chargen-install.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 \
    || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }

# Words each page must have and must not have, so that a page made from the
# wrong step texts shows (lists are comma-separated, "-" for none).
check_words() {
    local text=$1 word
    for word in ${2//,/ }; do grep -q -- "$word" "$text" || fail "$text lacks '$word'"; done
    for word in ${3//,/ }; do
        [ "$word" = - ] || ! grep -q -- "$word" "$text" || fail "$text has '$word'"
    done
}

# Each program's words: its own and another's.
words=$(cat <<'TABLE'
VORLE    HUMANGEN,ALTERGEN,BEASTGEN,Quit Esper,stock
HUMANGEN Attributes,Class       Esper,utation,stock
ALTERGEN Esper,Mutations        stock,Humanoid,Bipedal
BEASTGEN stock,Humanoid,Bipedal,Mutations,Esper -
TABLE
)
[ ${#programs[@]} -gt 0 ] || fail "no programs named"
for name in "${programs[@]}"; do
    row=$(awk -v name="$name" '$1 == name' <<<"$words")
    [ -n "$row" ] || fail "the table of words has no row for $name"
    read -r _ present absent <<<"$row"
    program=$prefix/$program_dir/$name
    page=$prefix/share/man/man6/$name.6.gz
    [ -f "$program" ] && [ -x "$program" ] || fail "$program is not installed"
    [ -f "$page" ] || fail "$page is not installed"

    text=$tmp/$name.txt
    LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat \
        man --warnings -l "$page" >"$text" 2>"$tmp/$name.warnings"
    [ ! -s "$tmp/$name.warnings" ] || { cat "$tmp/$name.warnings" >&2; fail "$page renders with warnings"; }
    [ "$(LC_ALL=C.UTF-8 wc -L <"$text")" -le 80 ] || fail "$page renders wider than 80 columns"
    head -n 1 "$text" | grep -q "^$name(6) " || fail "$page is not the page of $name"
    lexgrog "$page" | grep -q "\"$name - " || fail "$page has no whatis line for $name"
    check_words "$text" "$present" "$absent"

    # The name a shell user types, and its page.
    lower=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
    [ "$(readlink "$prefix/$program_dir/$lower")" = "$name" ] || fail "$lower is not a link to $name"
    [ "$(readlink "$prefix/share/man/man6/$lower.6.gz")" = "$name.6.gz" ] || fail "$lower.6.gz is not a link to $name.6.gz"

    # Started without a terminal, the installed program says so and exits 2.
    setsid -w "$program" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" -eq 2 ] || fail "$name without a terminal exited with $status, not 2"
    [ -s "$tmp/err" ] || fail "$name without a terminal gave no message"
done
schema=$prefix/share/chargen/character.schema.json
source_schema=$(dirname "$0")/../../share/character.schema.json
[ -f "$schema" ] || fail "$schema is not installed"
cmp -s "$schema" "$source_schema" || fail "$schema is not share/character.schema.json"
echo "installed and checked in $prefix"
