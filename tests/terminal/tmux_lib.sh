# Shared by the terminal tests: a private tmux server per test, a pane running
# a program, and ways to wait for, read and type at its screen. Sourced.
#
# Every wait polls the pane until what it looks for appears, up to a deadline,
# so the tests do not depend on how fast the machine is.

# The environment is built from nothing (clean_env.sh): the programs in the
# panes see a PATH of the test's own fakes (where the test puts them first)
# and of a few system tools ($SYSTEM_BIN), a HOME of their own, a fixed
# locale, tmux's TERM, and nothing else of the machine's user.
. "$(dirname "${BASH_SOURCE[0]}")/clean_env.sh"
set -u

WORK=$(mktemp -d "${TMPDIR:-/tmp}/chargen-term.XXXXXX")
export HOME="$WORK/home"
mkdir -p "$HOME"
SYSTEM_BIN="$WORK/system-bin"
system_bin "$SYSTEM_BIN"
SOCKET=$(basename "$WORK")
SOCKET_FILE="/tmp/tmux-$(id -u)/$SOCKET"   # tmux leaves it behind
printf 'set -s exit-empty off\nset -g status off\nset -g default-terminal tmux-256color\n' > "$WORK/tmux.conf"
TMUX_PROGRAM=$(type -P tmux)
mapfile -t PANE_ENV < <(sanitizer_settings)
# The panes' shell is bash, whatever the user's own shell is (tmux runs
# each pane's command with $SHELL -c).
PANE_ENV+=("PATH=$SYSTEM_BIN" "HOME=$HOME" "SHELL=$(type -P bash)" "LC_ALL=C.UTF-8")
# The server takes the environment of the client that starts it; every
# client is started with the panes' environment alone.
T() { env -i "${PANE_ENV[@]}" "$TMUX_PROGRAM" -L "$SOCKET" -f "$WORK/tmux.conf" "$@"; }
# Should the test itself be killed (a CTest timeout), the watchdog still ends
# the server (which outlives its sessions) once the test's shell is gone.
TEST_SHELL=$$
(while kill -0 "$TEST_SHELL"; do sleep 1; done; T kill-server; rm -rf "$WORK" "$SOCKET_FILE") \
    >/dev/null 2>&1 < /dev/null &
cleanup() {
    T kill-server >/dev/null 2>&1
    rm -rf "$WORK" "$SOCKET_FILE"
}
trap cleanup EXIT

DEADLINE=${DEADLINE:-15}

# within_deadline COMMAND...: runs COMMAND every 0.05 s until it succeeds;
# false when it has not succeeded by the deadline.
within_deadline() {
    local end=$((SECONDS + DEADLINE))
    until "$@"; do
        [ $SECONDS -le $end ] || return 1
        sleep 0.05
    done
}

fail() {
    echo "FAIL: $*" >&2
    if T has-session -t s 2>/dev/null; then
        echo "---- screen ----" >&2
        T capture-pane -p -t s >&2
        echo "----------------" >&2
    fi
    exit 1
}

# stop: ends the session, so that the next start opens a fresh one.
session_gone() { ! T has-session -t s 2>/dev/null; }
stop() {
    T kill-session -t s >/dev/null 2>&1
    within_deadline session_gone || fail "the session does not end"
}

# start COLUMNS ROWS COMMAND: a detached session "s" whose pane runs COMMAND
# (through sh) in $WORK, with the given size. The programs keep the
# terminal's own 16 colours there (CHARGEN_COLOURS=terminal), so that the
# colours read back are tmux's 16-colour numbers, unless PANE_COLOURS names
# another choice (PANE_COLOURS=pc: the PC's colours in the 256-colour palette;
# colours.sh checks those).
start() {
    local cols=$1 rows=$2
    shift 2
    T new-session -d -s s -x "$cols" -y "$rows" -c "$WORK" -e LC_ALL="${PANE_LC_ALL:-C.UTF-8}" \
        -e CHARGEN_COLOURS="${PANE_COLOURS:-terminal}" "$*" \
        || fail "cannot start tmux"
}

screen_text() { T capture-pane -p -t s 2>/dev/null; }
screen_sgr() { T capture-pane -p -e -N -t s 2>/dev/null; }

# shows TEXT, shows_any TEXT: whether the screen shows TEXT (a fixed string),
# exactly or in either case.
shows() { screen_text | grep -qF -- "$1"; }
shows_any() { screen_text | grep -qiF -- "$1"; }
hides() { ! shows "$1"; }

# wait_for TEXT: until the screen shows TEXT.
wait_for() { within_deadline shows "$1" || fail "the screen never showed: $1"; }

# wait_for_any TEXT: the same, in either case.
wait_for_any() { within_deadline shows_any "$1" || fail "the screen never showed (in any case): $1"; }

# wait_gone TEXT: until the screen no longer shows TEXT.
wait_gone() { within_deadline hides "$1" || fail "the screen kept showing: $1"; }

# wait_file PATH: until the file exists and is not empty.
wait_file() { within_deadline test -s "$1" || fail "never written: $1"; }

keys() { T send-keys -t s "$@"; }
type_text() { T send-keys -t s -l "$1"; }

# mouse_sgr BUTTON COLUMN ROW [M|m]: one SGR mouse report (1-based cell).
mouse_sgr() {
    T send-keys -t s -H $(printf '\033[<%d;%d;%d%s' "$1" "$2" "$3" "${4:-M}" | od -An -tx1)
}

# mouse_x10 BUTTON COLUMN ROW: one X10 mouse report.
mouse_x10() {
    T send-keys -t s -H $(printf '%02x ' 27 91 77 $((32 + $1)) $((32 + $2)) $((32 + $3)))
}

# row N: the text of screen row N (1-based).
row() { screen_text | sed -n "${1}p"; }

expect_row() {   # expect_row N TEXT: row N starts with TEXT
    local got
    got=$(row "$1")
    case "$got" in
        "$2"*) ;;
        *) fail "row $1 is '$got', expected it to start with '$2'" ;;
    esac
}

# colours ROW COLUMN COUNT: the colours of a run of cells as tmux reports
# them, in runs: "fg/bg*n" (tmux's SGR numbers: 30-37 and 90-97 foreground,
# 40-47 background, 39/49 default; a colour of the 256-colour palette as
# "38;5;N" or "48;5;N"), "+1" for bold, "+5" for blink and "+7" for reverse
# video. The SGR state carries over from cell to cell and line to line, as
# capture-pane writes it only where it changes.
colours() {
    screen_sgr | awk -v want_row="$1" -v want_col="$2" -v count="$3" '
    BEGIN { fg = 39; bg = 49; bold = ""; blink = ""; reverse = ""; out = ""; last = ""; n = 0 }
    function sgr(params,   k, p, parts) {
        if (params == "") params = "0"
        split(params, parts, ";")
        for (k = 1; k in parts; k++) {
            p = parts[k] + 0
            if (p == 0) { fg = 39; bg = 49; bold = ""; blink = ""; reverse = "" }
            else if (p == 1) bold = "+1"
            else if (p == 5) blink = "+5"
            else if (p == 7) reverse = "+7"
            else if (p == 22) bold = ""
            else if (p == 25) blink = ""
            else if (p == 27) reverse = ""
            else if ((p == 38 || p == 48) && parts[k + 1] == 5 && (k + 2) in parts) {
                if (p == 38) fg = "38;5;" parts[k + 2]; else bg = "48;5;" parts[k + 2]
                k += 2
            }
            else if ((p >= 30 && p <= 37) || p == 39 || (p >= 90 && p <= 97)) fg = p
            else if ((p >= 40 && p <= 47) || p == 49 || (p >= 100 && p <= 107)) bg = p
        }
    }
    function cell(   look) {
        col++
        if (NR != want_row || col < want_col || col >= want_col + count) return
        look = fg "/" bg bold blink reverse
        if (look == last) { n++; return }
        if (last != "") out = out (out == "" ? "" : " ") last "*" n
        last = look; n = 1
    }
    {
        line = $0; col = 0
        while (length(line) > 0) {
            c = substr(line, 1, 1)
            if (c == "\033" && substr(line, 2, 1) == "[") {
                m = match(line, /^\033\[[0-9;]*m/)
                if (m) { sgr(substr(line, 3, RLENGTH - 3)); line = substr(line, RLENGTH + 1); continue }
            }
            if (c == "\016" || c == "\017") { line = substr(line, 2); continue }   # line-drawing set on/off
            # A UTF-8 character is one cell: skip its continuation bytes.
            if (c >= "\200" && c < "\300") { line = substr(line, 2); continue }
            cell(); line = substr(line, 2)
        }
    }
    END { if (last != "") out = out (out == "" ? "" : " ") last "*" n; print out }'
}

expect_colours() {   # expect_colours ROW COL COUNT RUNS [what]
    local got
    got=$(LC_ALL=C colours "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "${5:-cells} at row $1, column $2 (+$3): colours '$got', expected '$4'"
}

# The pane's terminal settings are compared with `stty -a` taken in the pane
# before and after the program.
expect_same_stty() {
    wait_file "$WORK/stty.after"
    diff "$WORK/stty.before" "$WORK/stty.after" >&2 || fail "the terminal settings changed"
}

pane_flags() { T display -p -t s "$1"; }

# ---- The programs ----

BIN_DIR=${1:?usage: $0 BIN_DIR}
[ -n "$TMUX_PROGRAM" ] || { echo "tmux is not installed" >&2; exit 77; }

BAR="34/43"      # the pick list's bar: blue on brown
WINDOW="93/44"   # the windows: yellow on blue
SHADOW="37/40"   # grey on black

# The pane's command: the terminal settings before and after, the program's
# status and its error output kept in $WORK; the pane stays open afterwards.
run_line() {   # run_line PROGRAM_PATH
    printf 'stty -a > stty.before; %s 2> stderr; echo $? > status; stty -a > stty.after; exec sleep 600' "$1"
}

# wait_status: until the program has ended; prints its exit status.
wait_status() {
    wait_file "$WORK/status"
    cat "$WORK/status"
}

# wait_colours ROW COL COUNT RUNS: until those cells have those colours.
has_colours() { [ "$(LC_ALL=C colours "$1" "$2" "$3")" = "$4" ]; }
wait_colours() {
    within_deadline has_colours "$@" ||
        fail "row $1, column $2 (+$3) never had colours $4 (has '$(LC_ALL=C colours "$1" "$2" "$3")')"
}

# row_of TEXT: the number of the first screen row that shows TEXT.
row_of() { screen_text | grep -nF -- "$1" | head -1 | cut -d: -f1; }

# wait_bar TEXT: until the bar is on the entry that shows TEXT (the bar
# starts one blank before the entry's text). Row, column and colours are read
# again on every try: a page that is being drawn again (after lp wrote to the
# terminal, after fg) may move or hide the entry for a moment.
bar_on() {
    local r line before
    r=$(row_of "$1")
    [ -n "$r" ] || return 1
    line=$(row "$r")
    before=${line%%"$1"*}
    [ "$before" != "$line" ] || return 1
    has_colours "$r" "${#before}" $((${#1} + 1)) "$BAR*$((${#1} + 1))"
}
wait_bar() {
    wait_for "$1"
    within_deadline bar_on "$1" && return 0
    local r line before
    r=$(row_of "$1")
    line=$(row "${r:-1}")
    before=${line%%"$1"*}
    fail "row $r, column ${#before} (+$((${#1} + 1))) never had colours $BAR*$((${#1} + 1)) (has '$(LC_ALL=C colours "${r:-1}" "${#before}" $((${#1} + 1)))')"
}

# A pick list drops keys typed ahead, so each key waits for the last one's effect.
# A key that shows none (one the list ignores) waits for the program to take it:

# program_waits: the pane's program (the pane's process, or the command
# line's child) sleeps in poll: it has taken every byte sent so far and waits
# for the next.
program_waits() {
    local pid children state wchan
    pid=$(T display -p -t s '#{pane_pid}')
    children=$(<"/proc/$pid/task/$pid/children") 2>/dev/null || return 1
    [ -n "$children" ] && pid=${children%% *}
    read -r _ _ state _ <"/proc/$pid/stat" 2>/dev/null || return 1
    wchan=$(<"/proc/$pid/wchan") 2>/dev/null || return 1
    [ "$state" = S ] && [ "$wchan" = do_sys_poll ]
}
wait_taken() { within_deadline program_waits || fail "the program did not come back to wait for a key"; }

# skills_all_4: four points on every skill (right for every class: 3 skills
# and 12 points, 4 and 16, 5 and 20), then keeps them.
skills_all_4() {
    wait_for "points to distribute among them."
    local line count points i
    line=$(screen_text | grep -F "points to distribute among them.")
    count=$(echo "$line" | sed 's/^You have *\([0-9]*\) skills.*/\1/')
    points=$(echo "$line" | sed 's/.*you have *\([0-9]*\) points.*/\1/')
    for ((i = 1; i <= count; i++)); do
        keys 4
        wait_for "Points Left:  $((points - 4 * i))"
    done
    wait_for "Would you like to keep this assignment? (Y/N)"
    keys y
}

# to_name PROGRAM NAME: from the first screen to just after the name, as an
# Enforcer of the first alliance (BEASTGEN: an elephant without human
# characteristics); to_menu PROGRAM NAME: on to the final menu.
to_name() {
    case $1 in
    BEASTGEN)
        wait_for "CHOOSE A BASIC STOCK"
        wait_bar "Alligator"
        keys e                           # the first stock with that letter
        wait_for "Mutated Elephant"
        wait_for "Keep These Statistics (Y/N)"
        keys y
        for question in "Humanoid Speech" "Bipedal Stance" "Manipulate Tools/Objects" "Size Change"; do
            wait_for "$question (Y/N)"
            keys n
        done
        ;;
    *)
        wait_for "Keep These Statistics (Y/N)"
        keys y
        if [ "$1" = ALTERGEN ]; then
            wait_for "Press Any Key to Continue"
            keys Space
        fi
        ;;
    esac
    wait_for "CHOOSE A CLASS"
    keys Home
    wait_bar "Enforcer"
    keys Enter
    skills_all_4
    wait_for "CHOOSE A CRYPTIC ALLIANCE"
    keys Enter
    wait_for "Enter a name for your character"
    type_text "$2"
    keys Enter
    wait_for "Press Any Key to Continue"
}
to_menu() {
    to_name "$@"
    keys Space
    wait_for "WHAT NOW?"
    wait_bar "View $2 on the Screen"
}

humangen_to_menu() { to_menu HUMANGEN "$1"; }

screen_differs_from() { [ "$(screen_text)" != "$1" ]; }

# view_sheet: shows the sheet from the final menu, page by page, back to the
# menu; the pages are kept in $WORK/page1, page2, ...
view_sheet() {
    menu_choose 1
    wait_for "Genotype: "
    local page=0 before
    while ! screen_text | grep -qF "WHAT NOW?"; do
        page=$((page + 1))
        [ $page -le 5 ] || fail "more sheet pages than there can be"
        wait_for_any "Press any key to "
        before=$(screen_text)
        echo "$before" > "$WORK/page$page"
        keys Space
        within_deadline screen_differs_from "$before" || fail "the sheet page stayed"
    done
    PAGES=$page
}

# menu_choose N: moves the final menu's bar from the first entry to entry N
# (rows 12 to 14) and takes it.
menu_choose() {
    local i
    wait_colours 12 17 48 "$BAR*48"
    for ((i = 1; i < $1; i++)); do
        keys Down
        wait_colours $((12 + i)) 17 48 "$BAR*48"
    done
    keys Enter
}
