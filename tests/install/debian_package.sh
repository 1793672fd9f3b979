#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: its control fields, that
# it holds the same files as an install into /usr (the record schema among
# them; the programs in the package's own folder), its manual pages and notes
# in Debian's forms, that every shared library the programs load comes from a
# package it depends on, that its VORLE starts the generators beside it, and
# that lintian finds neither an error nor a warning. Where lintian or tmux is
# missing, the checks they need are skipped (status 77) after all the others.
# Usage: debian_package.sh BUILD_DIR PROGRAM_DIR PACKAGE_PROGRAM_DIR CMAKE CPACK VERSION PROGRAM...
set -u
build=$1 program_dir=$2 package_dir=$3 cmake=$4 cpack=$5 version=$6
shift 6
programs=("$@")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
skipped=()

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
# The files and links, the install's programs moved to the package's folder;
# lintian's notes are the package's alone.
(cd "$tmp/root" && find . ! -type d | grep -v '^\./usr/share/lintian/overrides/' | sort) >"$tmp/packaged"
(cd "$tmp/reference" && find . ! -type d | sed "s|^\./usr/$program_dir/|./usr/$package_dir/|" | sort) >"$tmp/installed"
diff -u "$tmp/installed" "$tmp/packaged" >&2 || fail "the package holds other files than an install"
grep -qxF ./usr/share/chargen/character.schema.json "$tmp/packaged" || fail "the package has no record schema"

# Debian's forms: the manual pages and the changelog compressed at the highest
# level, without a name or time of their own; the copyright machine-readable.
is_debian_gzip() {
    local file=$1 header
    gzip -t "$file" 2>/dev/null || return 1
    # Flags 0 (no name), time 0, extra flags 2 (the highest level).
    header=$(od -An -tx1 -N10 "$file" | tr -d ' \n')
    [ "${header:6:12}" = 000000000002 ]
}
doc=$tmp/root/usr/share/doc/chargen
[ -f "$doc/changelog.gz" ] && [ ! -L "$doc/changelog.gz" ] || fail "the package has no changelog.gz"
is_debian_gzip "$doc/changelog.gz" || fail "changelog.gz is not compressed as gzip -9n does"
gzip -dc "$doc/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is $(dpkg-parsechangelog -l "$tmp/changelog" -S Version), not $version"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Maintainer)" = "$(field Maintainer)" ] ||
    fail "the changelog's latest entry is not signed by the Maintainer, $(field Maintainer)"
head -n 1 "$doc/copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable form"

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
    program=$tmp/root/usr/$package_dir/$name
    [ -f "$program" ] && [ -x "$program" ] || fail "the package has no program $package_dir/$name"
    lower=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
    [ "$(readlink "$tmp/root/usr/$package_dir/$lower")" = "$name" ] || fail "the package has no link $lower -> $name"
    man6=$tmp/root/usr/share/man/man6
    [ -f "$man6/$name.6.gz" ] || fail "the package has no page $name.6.gz"
    is_debian_gzip "$man6/$name.6.gz" || fail "$name.6.gz is not compressed as gzip -9n does"
    [ "$(readlink "$man6/$lower.6.gz")" = "$name.6.gz" ] || fail "the package has no link $lower.6.gz -> $name.6.gz"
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

# The package's VORLE finds the generators beside it, in the package's folder
# (the PATH it is started with does not name that folder).
bash "$here/../terminal/vorle_loop.sh" "$tmp/root/usr/$package_dir" >"$tmp/vorle.log" 2>&1
case $? in
0) ;;
77) skipped+=("VORLE's start of the generators (tmux is not installed)") ;;
*) cat "$tmp/vorle.log" >&2; fail "the package's VORLE does not run the generators" ;;
esac

# lintian, with none of the machine's or the user's settings.
if lintian=$(command -v lintian); then
    mkdir "$tmp/home"
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$tmp/home" LC_ALL=C.UTF-8 \
        "$lintian" --no-cfg --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 ||
        { cat "$tmp/lintian.log" >&2; fail "lintian finds errors or warnings in $(basename "$deb")"; }
else
    skipped+=("lintian (it is not installed; Debian: lintian)")
fi

echo "checked $(basename "$deb")"
if [ ${#skipped[@]} -gt 0 ]; then
    printf 'SKIPPED: %s\n' "${skipped[@]}" >&2
    exit 77
fi
