#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: its control fields, that
# it holds the same files as an install into /usr (the record schema among
# them), and that every shared library the programs load comes from a package
# it depends on.
# Usage: debian_package.sh BUILD_DIR PROGRAM_DIR CMAKE CPACK VERSION PROGRAM...
set -u
build=$1 program_dir=$2 cmake=$3 cpack=$4 version=$5
shift 5
programs=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/chargen-deb.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && "$cpack" -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = chargen ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
field Recommends | tr ',' '\n' | grep -q '^ *cups-client\b' || fail "cups-client is not recommended"
# The names in Depends, alternatives included, one a line.
field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sort -u >"$tmp/depends"

dpkg -x "$deb" "$tmp/root" || fail "dpkg -x failed"
"$cmake" --install "$build" --prefix "$tmp/reference/usr" >/dev/null || fail "cmake --install failed"
(cd "$tmp/root" && find . -type f | sort) >"$tmp/packaged"
(cd "$tmp/reference" && find . -type f | sort) >"$tmp/installed"
diff -u "$tmp/installed" "$tmp/packaged" >&2 || fail "the package holds other files than an install"
grep -qxF ./usr/share/chargen/character.schema.json "$tmp/packaged" || fail "the package has no record schema"

# The package is the file of the dpkg database that holds a library; the
# database may name it with or without the /usr of a merged /usr.
package_of() {
    local path=$1 found
    for candidate in "$path" "${path#/usr}" "/usr$path"; do
        found=$(dpkg -S "$candidate" 2>/dev/null | head -n 1) && [ -n "$found" ] && { echo "${found%%:*}"; return; }
    done
    return 1
}

[ ${#programs[@]} -gt 0 ] || fail "no programs named"
for name in "${programs[@]}"; do
    program=$tmp/root/usr/$program_dir/$name
    [ -f "$program" ] && [ -x "$program" ] || fail "the package has no program $program_dir/$name"
    lower=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
    [ "$(readlink "$tmp/root/usr/$program_dir/$lower")" = "$name" ] || fail "the package has no link $lower -> $name"
    [ -e "$tmp/root/usr/share/man/man6/$lower.6.gz" ] || [ -e "$tmp/root/usr/share/man/man6/$lower.6" ] ||
        fail "the package has no page $lower.6"
    ldd "$program" >"$tmp/ldd" || fail "ldd $name failed"
    for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        # A library is listed as "name => path"; the program loader by its path alone.
        path=$(awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3; exit }
                                  substr($1, length($1) - length(lib)) == "/" lib { print $1; exit }' "$tmp/ldd")
        [ -n "$path" ] || fail "$name needs $lib, which is not found"
        package=$(package_of "$path") || fail "no package holds $path"
        grep -qxF "$package" "$tmp/depends" || fail "$name needs $lib from $package, which Depends lacks"
    done
done
echo "checked $(basename "$deb")"
