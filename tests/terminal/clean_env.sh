# Shared by the tests that run the programs: each test starts from an empty
# environment, so that nothing of the machine's user reaches the programs (a
# PRINTER, LPDEST or CUPS_SERVER, a locale, a TERM, a TMUX, NO_COLOR, XDG
# folders, the files of HOME). Sourced first thing.
#
# The script runs once more under `env -i`, keeping only the PATH that finds
# the test's own tools, TMPDIR, the tests' DEADLINE (seconds to wait for a
# screen) and the sanitizers' options of a sanitized build. The programs
# themselves get less still: the PATH of system_bin below.
if [ "${CHARGEN_CLEAN_ENV:-}" != 1 ]; then
    kept=(CHARGEN_CLEAN_ENV=1 "PATH=$PATH")
    for name in TMPDIR DEADLINE ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -n "${!name+set}" ] && kept+=("$name=${!name}")
    done
    exec env -i "${kept[@]}" bash "$0" "$@"
fi
unset CHARGEN_CLEAN_ENV
export LC_ALL=C.UTF-8

# The tools a program's shell line or a test's fake programs may use, no
# more: no lp, no lpstat, no VORLE or generator installed on the machine.
SYSTEM_TOOLS=(sh bash env cat sleep stty touch head tail tr cut rm mkdir cp mv chmod ls sed grep wc od printf
    echo test true false id kill timeout tty yes dd jq)

# system_bin DIR: DIR made to hold links to SYSTEM_TOOLS, found on the
# test's PATH; DIR is then the whole PATH a program needs.
system_bin() {
    local tool found
    mkdir -p "$1"
    for tool in "${SYSTEM_TOOLS[@]}"; do
        found=$(type -P "$tool") && ln -sf "$found" "$1/$tool"
    done
}

# The sanitizers' options, for an `env -i` command line.
sanitizer_settings() {
    local name
    for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -n "${!name+set}" ] && printf '%s\n' "$name=${!name}"
    done
    return 0
}
