# Shared by ./play, ./run-tests and scripts/sanitize.sh: installs the Debian
# packages that are missing, and configures and builds through a preset of
# CMakePresets.json. Sourced, not run.

# The locks that apt and dpkg hold while they change the installed packages,
# and how long to wait for another install to let go of them (seconds).
APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)
APT_LOCK_WAIT=600

# The program that holds one of apt's locks, as "NAME (process PID)"; fails
# when none is held. Read from /proc/locks, which any user may read (apt's
# lock files are root's to open); a lock there is named by its file's device
# (major:minor in hex) and inode.
apt_lock_holder() {
    local lock dev id pid name
    for lock in "${APT_LOCKS[@]}"; do
        dev=$(stat -c %d "$lock" 2>/dev/null) || continue
        id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$(stat -c %i "$lock")")
        # "1: POSIX  ADVISORY  WRITE PID DEVICE:INODE START END"; a waiter's
        # line has "->" after the number.
        pid=$(awk -v id="$id" '$2 != "->" && $6 == id && $5 > 0 { print $5; exit }' /proc/locks 2>/dev/null)
        [ -n "$pid" ] || continue
        name=$(cat "/proc/$pid/comm" 2>/dev/null) || name="a program"
        printf '%s (process %s)\n' "$name" "$pid"
        return 0
    done
    return 1
}

# How this user can install packages: root, sudo (sudo is installed and lets
# this user in without a password, or the user is in a group that Debian's
# sudoers admits) or su (as root, with root's password).
install_role() {
    if [ "$(id -u)" -eq 0 ]; then
        echo root
        return
    fi
    if command -v sudo >/dev/null 2>&1; then
        if sudo -n true 2>/dev/null; then
            echo sudo
            return
        fi
        case " $(id -nG 2>/dev/null) " in
        *" sudo "* | *" admin "* | *" wheel "*) echo sudo; return ;;
        esac
    fi
    echo su
}

# The command that installs the packages, for this user to type:
# install_advice ROLE PACKAGE...
install_advice() {
    local role=$1; shift
    case "$role" in
    root) echo "apt-get install -y $*" ;;
    sudo) echo "sudo apt-get install -y $*" ;;
    *) echo "su -c 'apt-get update && apt-get install -y $*'" ;;
    esac
}

need_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local role can
    role=$(install_role)
    can=$role
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$APT_LOCK_WAIT")
    case "$role" in
    root) ;;
    # sudo only where it can work: without asking, or asking on this terminal.
    sudo) if sudo -n true 2>/dev/null || [ -t 0 ]; then apt=(sudo "${apt[@]}"); else can=; fi ;;
    *) can= ;;
    esac
    if [ -z "$can" ]; then
        echo "These packages are missing: ${missing[*]}" >&2
        echo "Please install them first, as root:" >&2
        echo "  $(install_advice "$role" "${missing[@]}")" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}" >&2
    # apt-get waits for dpkg's locks (DPkg::Lock::Timeout) but not for the
    # lock of its package lists, which another apt-get update holds.
    local holder waited=0
    if holder=$(apt_lock_holder); then
        echo "Waiting for another package install to finish: $holder holds apt's lock (for up to $((APT_LOCK_WAIT / 60)) min) ..." >&2
        while [ $waited -lt "$APT_LOCK_WAIT" ] && apt_lock_holder >/dev/null; do
            sleep 1
            waited=$((waited + 1))
        done
    fi
    # A fresh machine has no package lists yet.
    "${apt[@]}" update -qq >&2 || true
    "${apt[@]}" install -y -qq "${missing[@]}" >&2 || {
        echo "Could not install: ${missing[*]}" >&2
        if holder=$(apt_lock_holder); then
            echo "  $holder still holds apt's lock; once it has finished, run this again, or:" >&2
        else
            echo "  To install them by hand:" >&2
        fi
        echo "  $(install_advice "$role" "${missing[@]}")" >&2
        exit 1
    }
}

BUILD_PACKAGES=(cmake make g++ pkg-config libncurses-dev libcli11-dev nlohmann-json3-dev libpodofo-dev fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev libgmock-dev tmux man-db dpkg-dev jq procps)
# The Debian package against Debian's policy (tests/install/debian_package.sh).
TEST_PACKAGES+=(lintian)
# The xterm screenshots: a virtual X server, xterm with its bitmap font, keys
# typed into it, the window dump and its pixels.
TEST_PACKAGES+=(xvfb xterm xfonts-base xdotool x11-apps netpbm)
# Printing through CUPS' own lp and lpstat, against a scheduler the test
# starts for itself (tests/terminal/cups_printing.sh).
TEST_PACKAGES+=(cups-client cups-daemon)
# The programs in other terminal programs: GNU screen, rxvt-unicode and a
# VTE terminal (sakura, with its own session bus).
TEST_PACKAGES+=(python3 screen rxvt-unicode sakura dbus-daemon)
# The bench's smoke test reads the programs' output through pyte.
TEST_PACKAGES+=(python3-pyte)
# The record files against their JSON Schema, and the Markdown sheets through
# a GitHub-flavoured Markdown parser (tests/records/).
TEST_PACKAGES+=(python3-jsonschema cmark-gfm)
# The PDF sheets read back: poppler's text, boxes and fonts, qpdf's view of
# the form, and a second tool that fills a field (tests/forms/).
TEST_PACKAGES+=(poppler-utils qpdf pdftk-java)
# The sanitizer and fuzzing build (clang and its runtimes) and memcheck.
TEST_PACKAGES+=(clang libclang-rt-14-dev valgrind)
# The web pages: Emscripten, binaryen's wasm-split (the program cut in two
# at its first wait), the screen font and its subsetter, esbuild (the pages'
# scripts bundled), and node (with npm) where the machine has none; Chromium
# for the browser tests.
WEB_PACKAGES=(emscripten binaryen nlohmann-json3-dev fonts-dejavu-core python3-fonttools python3-brotli esbuild)
command -v node >/dev/null 2>&1 || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)
BROWSER_PACKAGES=(chromium)
# bench/run: the peers it measures against (dialog, whiptail), Google
# Benchmark for the session bench, GNU time for the batches' memory, pyte and
# tmux for the screens.
BENCH_PACKAGES=(dialog whiptail libbenchmark-dev time python3-pyte tmux)
# The same walks in WebKit (WebKitGTK's MiniBrowser and WebDriver, under a
# virtual X server) and in Firefox ESR.
BROWSER_PACKAGES+=(webkit2gtk-driver xvfb firefox-esr)

# Configures and builds with a preset: build_preset TOP PRESET [cmake
# arguments for the configure step]. The configure step is shown only when
# it fails.
build_preset() {
    local top=$1 preset=$2; shift 2
    local log
    log=$(cd "$top" && cmake --preset "$preset" "$@" 2>&1) || { printf '%s\n' "$log" >&2; exit 1; }
    (cd "$top" && cmake --build --preset "$preset" -j "$(nproc)" -- --no-print-directory) || exit 1
}

# The same without its output, which is shown in full only when the build
# fails; a build that takes longer than a second says in one line that it is
# under way: quiet_build_preset TOP PRESET DIR (the preset's folder) [cmake
# arguments].
quiet_build_preset() {
    local top=$1 preset=$2 dir=$3; shift 3
    local what="the programs"
    [ "$preset" = web ] && what="the web pages"
    local first=
    [ -f "$dir/CMakeCache.txt" ] || first=" (the first time takes a minute or two)"
    { sleep 1; echo "Building $what in ${dir#"$top"/}/$first ..." >&2; } &
    local notice=$!
    local log status
    log=$( (build_preset "$top" "$preset" "$@") 2>&1)
    status=$?
    kill "$notice" 2>/dev/null
    wait "$notice" 2>/dev/null
    [ $status -eq 0 ] || { printf '%s\n' "$log" >&2; echo "The build failed; its output is above." >&2; exit 1; }
}
