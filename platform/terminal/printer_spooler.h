// The printer: each sheet becomes one job of the system's print spooler (`lp`
// found on PATH, started without a shell, in a process group of its own). The bytes sent (code page 437, CR LF
// line ends, a form feed ending the sheet) reach the spooler's standard input
// as UTF-8; the job ends at the form feed. Free of ncurses.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace term {

struct SpoolerSettings {
    std::string command = "lp";
    int timeout_ms = 30000;                 // longest wait on the spooler, per output
    std::optional<std::string> path{};      // directories to search; none: PATH
    std::function<void(pid_t)> on_job;      // told the job's process id, and -1 when it ends
    std::function<void()> on_signal;        // a signal came while waiting on the spooler
};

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

    SpoolerSettings settings_;
    pid_t pid_ = -1;
    int pipe_ = -1;
    // The pipe's reading end, kept open here too: once the spooler has ended,
    // the bytes it left unread show that it did not take the whole sheet.
    int pipe_reader_ = -1;
    bool after_form_feed_ = false;
};

}  // namespace term
