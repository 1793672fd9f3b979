# Shared by ./play and ./run-tests: installs the Debian packages that are
# missing, then configures and builds in build/. Sourced, not run.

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
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || [ -t 0 ]; then
            apt=(sudo apt-get)
        else
            echo "Please install the missing packages first:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    # A fresh machine has no package lists yet.
    "${apt[@]}" update -qq >&2 || true
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}" >&2 || {
        echo "Could not install: ${missing[*]}" >&2
        echo "  Run: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    }
}

BUILD_PACKAGES=(cmake make g++ pkg-config libncurses-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev tmux man-db dpkg-dev)
# The sanitizer and fuzzing build (clang and its runtimes) and memcheck.
TEST_PACKAGES+=(clang libclang-rt-14-dev valgrind)
# The web pages: Emscripten, the screen font and its subsetter, and node
# (with npm) where the machine has none; Chromium for the browser tests.
WEB_PACKAGES=(emscripten fonts-dejavu-core python3-fonttools python3-brotli)
command -v node >/dev/null 2>&1 || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)
BROWSER_PACKAGES=(chromium)

build_all() {
    local top=$1; shift
    cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || exit 1
    cmake --build "$top/build" -j "$(nproc)" -- --no-print-directory || exit 1
}
