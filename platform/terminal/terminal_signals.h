// Signals while the terminal is in the program's hands. Ctrl-C and every
// other signal whose default would end the process (TERM, HUP, QUIT, PIPE
// sent from outside, USR1, USR2, ALRM, XCPU, XFSZ, VTALRM, PROF, and as well
// as can be SEGV, BUS, FPE, ILL, ABRT) restore the terminal at once (from the
// handler, with async-signal-safe calls only, never waiting long on a
// terminal that does not read) and end the process by the same signal, so
// its exit status is 128 + the signal number. A SIGPIPE raised by a write of
// the program's own is that write's error (EPIPE) and nothing more, and so
// is a SIGXFSZ raised by one past the file size limit (EFBIG). Ctrl-Z
// restores the terminal, stops, and on `fg` asks the host to draw the page
// again.
//
// The handlers need what they restore at hand, so this file keeps it in one
// place of its own; nothing else in the program uses it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>

namespace term::signals {

// Installs the handlers (before ncurses starts, so that it keeps its own off).
void install();

// What a handler restores: the terminal's settings from before the program,
// and the bytes that undo the program's modes (mouse, cursor, keypad, screen).
// `program_mode` is put back after a stop.
void arm(int tty_fd, const termios& shell_mode, const termios& program_mode, const std::string& restore_bytes);
// After the terminal has been restored normally: the handlers leave it alone.
void disarm();

// What standard error is told should a signal end the program, written once
// the terminal is restored (a handler can only write bytes made ready
// beforehand); empty: nothing.
void set_note(const std::string& text);

// The print spooler's process, the leader of its own process group, which is
// killed when a signal ends the program (-1: none).
void set_printer_job(pid_t pid);

// True once after the program was stopped and continued.
bool take_resumed();

// Handlers back to the default (before starting another program).
void uninstall();

// Holds the signals off while ncurses writes, so a restore never lands in the
// middle of an escape sequence.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    sigset_t before_;
};

}  // namespace term::signals
