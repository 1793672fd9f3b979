// The printer: each sheet becomes one job of the system's print spooler (`lp`
// found on PATH, started without a shell, in a process group of its own). The bytes sent (code page 437, CR LF
// line ends, a form feed ending the sheet) reach the spooler's standard input
// as UTF-8; the job ends at the form feed. What the spooler says is kept off
// the screen; each job's outcome comes back as one line of text instead
// (the request id it was given, or why it failed). Free of ncurses.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace term {

// The longest a printer may keep the program waiting: the spooler, per
// output, and a printer that is a file (a pipe that nobody reads).
inline constexpr int kPrinterTimeLimitMs = 30000;

struct SpoolerSettings {
    std::string command = "lp";
    int timeout_ms = kPrinterTimeLimitMs;   // longest wait on the spooler, per output
    std::optional<std::string> path{};      // directories to search; none: PATH
    std::function<void(pid_t)> on_job;      // told the job's process id, and -1 when it ends
    std::function<void()> on_signal;        // a signal came while waiting on the spooler
    // How each job ended, one line of printable text: "printed on PRINTER as
    // request-id 12", or "printing failed: " and the reason (no spooler,
    // the spooler's own message, its status, the time limit).
    std::function<void(const std::string&)> on_outcome;
};

// A time limit as the outcome states it: "1 second", "30 seconds", "200 ms".
std::string duration_text(int ms);
// The line for a job that went out, from what lp wrote on its standard
// output ("request id is PRINTER-12 (1 file(s))").
std::string printed_note(std::string_view lp_output);
// Why the spooler `command`, ended with `wait_status`, failed, with what it
// wrote on its standard error; empty if it did not fail.
std::string failure_reason(std::string_view command, int wait_status, std::string_view lp_errors, bool left_unread);
// Text from outside made safe for a terminal: control characters in caret
// form (ESC as ^[), bytes that are not a printable character of the locale
// as '?', runs of line ends and blanks as one blank.
std::string printable_text(std::string_view text);

class PrinterSpooler {
public:
    explicit PrinterSpooler(SpoolerSettings settings = {});
    ~PrinterSpooler();
    PrinterSpooler(const PrinterSpooler&) = delete;
    PrinterSpooler& operator=(const PrinterSpooler&) = delete;

    // One output. False when it failed: no spooler, it could not be started,
    // it stopped reading or ended early, it ended the job with a non-zero
    // status, left part of its sheet unread, or it did not answer within the
    // timeout. A failed job is
    // dropped; the next output starts a new one.
    bool send(std::string_view bytes);

    // Drops an unfinished job (its spooler's process group is killed).
    void abandon();

private:
    bool start_job();
    bool write_part(std::string_view cp437_part);
    bool finish_job();
    bool ended_early();
    void drop_line_end(std::string_view& bytes);
    void forget_job();
    bool failed(const std::string& reason);
    std::string time_limit() const;
    std::string read_output(int& fd);


    SpoolerSettings settings_;
    pid_t pid_ = -1;
    int pipe_ = -1;
    // The pipe's reading end, kept open here too: once the spooler has ended,
    // the bytes it left unread show that it did not take the whole sheet.
    int pipe_reader_ = -1;
    // The spooler's standard output and error, kept in memory of bounded size.
    int output_ = -1;
    int errors_ = -1;
    bool after_form_feed_ = false;
};

}  // namespace term
