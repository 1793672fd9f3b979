"""A program in a pseudo-terminal of its own, with an emulated screen.

The bench writes keys the way a terminal would (the terminfo key strings of
the chosen TERM), reads everything the program sends, feeds it to the screen
and records when each byte arrived. With a real terminal to check against
(tmuxscreen.TmuxScreen), the screen is compared with that terminal's after
the first frame and after every key.
"""

import curses
import fcntl
import os
import select
import signal
import struct
import termios
import time

from termscreen import ByteStream, Screen, XtermScreen

ROWS, COLUMNS = 25, 80
TERM = "xterm-256color"
LOCALE = "C.UTF-8"


def key_strings(term=TERM):
    """The bytes a terminal of this type sends for the keys the bench presses."""
    fd = os.open(os.devnull, os.O_WRONLY)
    try:
        curses.setupterm(term, fd)
    finally:
        os.close(fd)

    def cap(name):
        s = curses.tigetstr(name)
        if not s:
            raise RuntimeError("terminal type %s has no %s" % (term, name))
        return s

    return {"down": cap("kcud1"), "up": cap("kcuu1"), "end": cap("kend"), "home": cap("khome"),
            "pgup": cap("kpp"), "pgdn": cap("knp"), "enter": b"\r", "escape": b"\x1b"}


class Run:
    """One program in its own pty, 80 x 25, TERM and a UTF-8 locale set."""

    def __init__(self, argv, env_extra=None, checker=None):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        # Nothing else of the bench's own environment: the programs decide
        # what the terminal does from variables such as TMUX, STY and
        # XTERM_VERSION, and here the terminal is an unknown one that says
        # it is an xterm (ESCDELAY is left out too).
        env = {k: os.environ[k] for k in ("PATH", "HOME", "USER", "TMPDIR") if k in os.environ}
        env.update(TERM=TERM, LANG=LOCALE, LC_ALL=LOCALE, LINES=str(ROWS), COLUMNS=str(COLUMNS))
        env.update(env_extra or {})
        self.started = time.perf_counter()
        pid = os.fork()
        if pid == 0:   # the child: a session of its own on the pty
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid = pid
        self.fd = master
        self.screen = Screen(COLUMNS, ROWS)
        self.stream = ByteStream(self.screen)
        # The screen as xterm would show it, only where it is checked (one
        # screen less to feed while timings are taken).
        self.meant = XtermScreen(COLUMNS, ROWS) if checker else None
        self.meant_stream = ByteStream(self.meant) if checker else None
        self.received = 0          # bytes so far
        self.last_byte_at = None   # perf_counter of the latest read
        self.first_byte_at = None
        self.exited = False
        self.status = None
        self.last_writes = None    # write calls of the latest press
        self.output = bytearray()  # everything the program has sent
        self.checker = checker     # a TmuxScreen, or None
        self.checks = 0            # screens compared with the checker's
        self.faults = []           # (what was checked, differences) where they differed
        self.last_fault = None     # the differences at the latest check, or None

    # ---- Output ----

    def _read_once(self, timeout):
        r, _, _ = select.select([self.fd], [], [], timeout)
        if not r:
            return None
        try:
            data = os.read(self.fd, 65536)
        except OSError:   # EIO: the program has closed the pty
            data = b""
        now = time.perf_counter()
        if not data:
            self.exited = True
            return b""
        if self.first_byte_at is None:
            self.first_byte_at = now
        self.last_byte_at = now
        self.received += len(data)
        self.output += data
        self.stream.feed(data)
        if self.meant_stream:
            self.meant_stream.feed(data)
        return data

    def settle(self, quiet=0.12, limit=10.0, expect=None, first_wait=None):
        """Reads until nothing has come for `quiet` seconds (and, when `expect`
        is given, until that text is on the screen). The first read may wait
        longer (`first_wait`), for a program that answers late. Returns the
        bytes read."""
        out = bytearray()
        deadline = time.perf_counter() + limit
        wait = quiet if first_wait is None else first_wait
        while time.perf_counter() < deadline:
            data = self._read_once(wait)
            wait = quiet
            if data is None:
                if expect is None or expect in self.screen.text():
                    break
                continue
            if data == b"":
                break
            out += data
        return bytes(out)

    # ---- Input ----

    def send(self, data):
        """Writes the key bytes; returns the time they went out."""
        t = time.perf_counter()
        os.write(self.fd, data)
        return t

    def press(self, data, quiet=0.12, expect=None, first_wait=None):
        """One key and its whole answer: (bytes, before, after, time to the last byte)."""
        before = self.screen.state()
        writes = self.write_calls()
        t = self.send(data)
        self.last_byte_at = None
        out = self.settle(quiet, expect=expect, first_wait=first_wait)
        after_writes = self.write_calls()
        self.last_writes = None if writes is None or after_writes is None else after_writes - writes
        answer = (self.last_byte_at - t) if self.last_byte_at is not None else None
        self.check_screen(repr(data))
        return out, before, self.screen.state(), answer

    def check_screen(self, what):
        """Compares the real terminal's screen after the whole output with
        the one the program means (xterm's) and with the emulated one, which
        must agree: the figures are taken from it (nothing without a
        checker). Returns the differences."""
        if self.checker is None:
            return None
        from tmuxscreen import differences
        self.checks += 1
        shown = self.checker.screen_after(self.output)
        found = ["against xterm's: " + d for d in differences(self.meant.state(), shown)]
        if not found:
            found = ["against the bench's own model of tmux: " + d for d in differences(self.screen.state(), shown)]
        self.last_fault = found or None
        if found:
            self.faults.append((what, found))
        return self.last_fault

    # ---- The process ----

    def cpu_seconds(self):
        """User + system time of the process so far (all its threads), from
        the scheduler's nanosecond counters where the kernel has them."""
        total = 0
        try:
            for task in os.listdir("/proc/%d/task" % self.pid):
                with open("/proc/%d/task/%s/schedstat" % (self.pid, task)) as f:
                    total += int(f.read().split()[0])
            return total / 1e9
        except (OSError, ValueError, IndexError):
            with open("/proc/%d/stat" % self.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def write_calls(self):
        """How many write system calls the process has made (None once it has gone)."""
        try:
            with open("/proc/%d/io" % self.pid) as f:
                for line in f:
                    if line.startswith("syscw:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None

    def peak_rss_kib(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def close(self):
        if not self.exited:
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.perf_counter() + 2.0
        while time.perf_counter() < deadline:
            self._read_once(0.05)   # keep the pty drained so the program can end
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
                break
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
