#!/usr/bin/env bash
# need_packages of scripts/setup.sh, for each kind of user: whether it runs
# apt-get (as root or through sudo) with a wait for apt's lock, says that it
# waits while another process holds the lock, and, where it cannot install,
# advises the command that this user can run. id, sudo, dpkg-query and
# apt-get are fakes on a PATH of the test's own; the lock is a file of the
# test's, held by another process as apt holds its lock.
#
#   need_packages.sh SETUP_SH PYTHON3
set -u
setup=$1 python=$2

tmp=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$tmp"' EXIT

# The few real tools that setup.sh and the fakes use.
mkdir "$tmp/tools" "$tmp/fakes" "$tmp/sudo" "$tmp/home"
for tool in bash env grep awk sed stat cat true sleep; do
    real=$(type -P "$tool") || { echo "FAIL: no $tool on this machine"; exit 1; }
    ln -s "$real" "$tmp/tools/$tool"
done

# FAKE_UID and FAKE_GROUPS are the user.
cat >"$tmp/fakes/id" <<'EOF'
#!/bin/sh
case "$1" in
-u) echo "$FAKE_UID" ;;
-nG) echo "$FAKE_GROUPS" ;;
*) exit 1 ;;
esac
EOF
# Only the package "present" is installed.
cat >"$tmp/fakes/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
[ "$last" = present ] && printf 'install ok installed'
exit 0
EOF
# Notes each call, as run (through sudo or not), and the calls made before
# the test let go of the lock; an install fails with FAKE_APT_ERROR where it
# is set.
cat >"$tmp/fakes/apt-get" <<'EOF'
#!/bin/sh
echo "${SUDO_RAN:+sudo }apt-get [${DEBIAN_FRONTEND:-}] $*" >>"$CALLS"
[ -e "$CALLS.released" ] || echo "apt-get ran while the lock was held: $*" >>"$CALLS.early"
case " $* " in
*" install "*) [ -z "$FAKE_APT_ERROR" ] || { echo "E: $FAKE_APT_ERROR" >&2; exit 100; } ;;
esac
exit 0
EOF
# sudo -n succeeds only for FAKE_SUDO=nopasswd (otherwise it would ask).
cat >"$tmp/sudo/sudo" <<'EOF'
#!/bin/sh
if [ "$1" = -n ]; then
    shift
    [ "$FAKE_SUDO" = nopasswd ] || { echo "sudo: a password is required" >&2; exit 1; }
fi
exec env SUDO_RAN=1 "$@"
EOF
chmod +x "$tmp/fakes/"* "$tmp/sudo/sudo"

# apt's lock: a file of the test's, held by another process the way apt
# holds its lock (fcntl), which says when it has the lock.
lock=$tmp/lock-frontend
: >"$lock"
"$python" -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(3600)
' "$lock" "$tmp/locked" &
holder=$!
for _ in $(seq 600); do
    [ -e "$tmp/locked" ] || ! kill -0 "$holder" 2>/dev/null && break
    sleep 0.1
done
[ -e "$tmp/locked" ] || { echo "FAIL: the lock holder never took the lock"; exit 1; }
free_lock=$tmp/free-lock
: >"$free_lock"

failures=0
# check NAME UID GROUPS SUDO LOCK APT_ERROR PACKAGES STATUS STDERR RUN
#   SUDO: none (not installed), asks (a password), nopasswd
#   LOCK: free; held (for longer than need_packages waits, a second here);
#     released (the holder ends once need_packages says that it waits)
#   STDERR: texts that stderr must hold, separated by |
#   RUN: the install as run ("apt-get", "sudo apt-get"), or "none"
check() {
    local name=$1 uid=$2 groups=$3 sudo=$4 lockstate=$5 apt_error=$6 packages=$7
    local want_status=$8 want_stderr=$9 want_run=${10}
    local path=$tmp/fakes:$tmp/tools
    [ "$sudo" = none ] || path=$tmp/sudo:$path
    local use_lock=$lock wait=600
    case "$lockstate" in
    free) use_lock=$free_lock ;;
    held) wait=1 ;;
    esac
    : >"$tmp/calls"
    : >"$tmp/err"
    rm -f "$tmp/calls.early" "$tmp/calls.released"
    env -i PATH="$path" HOME="$tmp/home" LC_ALL=C CALLS="$tmp/calls" \
        FAKE_UID="$uid" FAKE_GROUPS="$groups" FAKE_SUDO="$sudo" FAKE_APT_ERROR="$apt_error" \
        bash -c '. "$1"; APT_LOCKS=("$2"); APT_LOCK_WAIT=$3; shift 3; need_packages "$@"' \
        sh "$setup" "$use_lock" "$wait" $packages </dev/null >"$tmp/out" 2>"$tmp/err" &
    local run=$!
    if [ "$lockstate" = released ]; then
        for _ in $(seq 600); do
            grep -q "Waiting" "$tmp/err" || ! kill -0 "$run" 2>/dev/null && break
            sleep 0.1
        done
        : >"$tmp/calls.released"
        kill "$holder"
        wait "$holder" 2>/dev/null
        holder=
    fi
    wait "$run"
    local status=$?
    local fault=
    [ "$lockstate" != released ] || [ ! -e "$tmp/calls.early" ] || fault+=" $(cat "$tmp/calls.early");"
    [ "$status" -eq "$want_status" ] || fault+=" exit status $status, not $want_status;"
    local text
    IFS='|' read -ra texts <<<"$want_stderr"
    for text in "${texts[@]}"; do
        grep -qF -- "$text" "$tmp/err" || fault+=" stderr lacks \"$text\";"
    done
    local install
    install=$(grep ' install ' "$tmp/calls")
    if [ "$want_run" = none ]; then
        [ ! -s "$tmp/calls" ] || fault+=" apt-get ran: $(cat "$tmp/calls");"
    else
        local want="$want_run [noninteractive] -o DPkg::Lock::Timeout="
        case "$install" in
        "$want"[1-9]*" install -y -qq ${packages#present }") ;;
        *) fault+=" the install ran as \"$install\", not \"$want... install -y -qq ${packages#present }\";" ;;
        esac
        grep -q " update " "$tmp/calls" || fault+=" no apt-get update;"
    fi
    if [ -n "$fault" ]; then
        echo "FAIL: $name:$fault"
        sed 's/^/    stderr: /' "$tmp/err"
        failures=$((failures + 1))
    fi
}

holder_name="python3 (process $holder)"
sudo_advice="sudo apt-get install -y gone other"
su_advice="su -c 'apt-get update && apt-get install -y gone other'"

check "all installed"              1000 users       none     free ""         "present"            0 ""                                              none
check "root installs"              0    root        none     free ""         "present gone other" 0 "Installing: gone other"                        "apt-get"
check "root, the install fails"    0    root        none     free "Broken"   "gone other"         1 "E: Broken|Could not install: gone other|  apt-get install -y gone other" "apt-get"
# Root's advice never says sudo or su.
if grep -qE 'sudo|su -c' "$tmp/err"; then
    echo "FAIL: root is advised: $(cat "$tmp/err")"
    failures=$((failures + 1))
fi
check "sudo without a password"    1000 users       nopasswd free ""         "gone other"         0 "Installing: gone other"                        "sudo apt-get"
check "sudo, the install fails"    1000 users       nopasswd free "Broken"   "gone other"         1 "Could not install: gone other|$sudo_advice"   "sudo apt-get"
check "a sudoer with no terminal"  1000 "users sudo" asks    free ""         "gone other"         1 "as root:|$sudo_advice"                        none
check "sudo, not a sudoer"         1000 users       asks     free ""         "gone other"         1 "as root:|$su_advice"                          none
check "no sudo on the machine"     1000 "users sudo" none    free ""         "gone other"         1 "as root:|$su_advice"                          none
check "root, the lock stays held"  0    root        none     held "Timeout"  "gone other"         1 "Waiting for another package install to finish: $holder_name holds apt's lock|$holder_name still holds apt's lock; once it has finished|  apt-get install -y gone other" "apt-get"
check "root waits for the lock"    0    root        none     released ""     "gone other"         0 "Waiting for another package install to finish: $holder_name holds apt's lock" "apt-get"

[ "$failures" -eq 0 ] && echo "need_packages: every case as expected"
exit $((failures > 0))
