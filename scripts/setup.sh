# Shared by ./play, ./run-tests and scripts/sanitize.sh: installs the Debian
# packages that are missing, and configures and builds through a preset of
# CMakePresets.json. Sourced, not run.

need_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        # sudo only where there is one, and only where it can work: without
        # asking, or asking on this terminal.
        if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
            apt=(sudo apt-get)
        else
            echo "Please install the missing packages first, as root:" >&2
            if command -v sudo >/dev/null 2>&1; then
                echo "  sudo apt-get install -y ${missing[*]}" >&2
            else
                echo "  su -c 'apt-get update && apt-get install -y ${missing[*]}'" >&2
            fi
            exit 1
        fi
    fi
    # A fresh machine has no package lists yet.
    "${apt[@]}" update -qq >&2 || true
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}" >&2 || {
        echo "Could not install: ${missing[*]}" >&2
        echo "  Run as root: apt-get install -y ${missing[*]}" >&2
        exit 1
    }
}

BUILD_PACKAGES=(cmake make g++ pkg-config libncurses-dev libcli11-dev nlohmann-json3-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev tmux man-db dpkg-dev jq procps)
# The xterm screenshots: a virtual X server, xterm with its bitmap font, keys
# typed into it, the window dump and its pixels.
TEST_PACKAGES+=(xvfb xterm xfonts-base xdotool x11-apps netpbm)
# The programs in other terminal programs: GNU screen, rxvt-unicode and a
# VTE terminal (sakura, with its own session bus).
TEST_PACKAGES+=(python3 screen rxvt-unicode sakura dbus-daemon)
# The bench's smoke test reads the programs' output through pyte.
TEST_PACKAGES+=(python3-pyte)
# The record files against their JSON Schema, and the Markdown sheets through
# a GitHub-flavoured Markdown parser (tests/records/).
TEST_PACKAGES+=(python3-jsonschema cmark-gfm)
# The sanitizer and fuzzing build (clang and its runtimes) and memcheck.
TEST_PACKAGES+=(clang libclang-rt-14-dev valgrind)
# The web pages: Emscripten, the screen font and its subsetter, and node
# (with npm) where the machine has none; Chromium for the browser tests.
WEB_PACKAGES=(emscripten nlohmann-json3-dev fonts-dejavu-core python3-fonttools python3-brotli)
command -v node >/dev/null 2>&1 || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)
BROWSER_PACKAGES=(chromium)

# Configures and builds with a preset (CMakePresets.json): build_preset NAME
# [cmake arguments for the configure step]. Only a failure is shown.
build_preset() {
    local top=$1 preset=$2; shift 2
    local log
    log=$(cd "$top" && cmake --preset "$preset" "$@" 2>&1) || { printf '%s\n' "$log" >&2; exit 1; }
    (cd "$top" && cmake --build --preset "$preset" -j "$(nproc)" -- --no-print-directory) || exit 1
}

# The same without its output, which is shown in full only when the build
# fails; a first build says in one line that it is under way.
quiet_build_preset() {
    local top=$1 preset=$2 dir=$3; shift 3
    [ -f "$dir/CMakeCache.txt" ] || echo "Building the programs in $dir (the first time takes a minute or two) ..." >&2
    local log
    log=$( (build_preset "$top" "$preset" "$@") 2>&1) || { printf '%s\n' "$log" >&2; echo "The build failed; its output is above." >&2; exit 1; }
}
