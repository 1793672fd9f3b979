// A printer that is a file: every sheet appended to it exactly as the
// printer spooler would receive it (UTF-8, CR LF line ends, the sheet ending
// at its form feed). The file may be a pipe (a FIFO): it waits for a reader
// and for the reader to take the sheet no longer than the spooler's time
// limit. Everything else goes to the host underneath.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/terminal/printer_spooler.h"

namespace gen {

class FilePrinterHost final : public pc::Host {
public:
    // `on_failure` is told why each print that failed did ("cannot write
    // FILE: File too large").
    FilePrinterHost(pc::Host& host, std::string path, std::function<void(const std::string&)> on_failure = {},
                    int time_limit_ms = term::kPrinterTimeLimitMs)
        : host_(host), path_(std::move(path)), on_failure_(std::move(on_failure)), time_limit_ms_(time_limit_ms) {}
    ~FilePrinterHost() override;
    FilePrinterHost(const FilePrinterHost&) = delete;
    FilePrinterHost& operator=(const FilePrinterHost&) = delete;

    std::vector<pc::InputEvent> wait_event(const pc::Screen& screen) override { return host_.wait_event(screen); }
    std::vector<pc::InputEvent> poll_events() override { return host_.poll_events(); }
    bool mouse_present() override { return host_.mouse_present(); }
    void tone(const pc::Screen& screen, int frequency_hz, int duration_ms) override {
        host_.tone(screen, frequency_hz, duration_ms);
    }
    void beep(const pc::Screen& screen) override { host_.beep(screen); }
    double time_of_day() override { return host_.time_of_day(); }
    // Appends to the file (made if needed; opened at the start of a sheet and
    // closed at its form feed); false when that fails or takes longer than
    // the time limit, which the program shows as a printer error. A file
    // keeps no part of a sheet that failed.
    bool print(const pc::Screen& screen, std::string_view bytes) override;
    [[noreturn]] void start_program(std::string_view file_name) override {
        host_.start_program(file_name);
        std::abort();   // the host underneath never returns either
    }

private:
    using Clock = std::chrono::steady_clock;
    bool open_sheet(Clock::time_point deadline, std::string& reason);
    std::string time_limit() const;
    bool failed(const std::string& reason);

    pc::Host& host_;
    std::string path_;
    std::function<void(const std::string&)> on_failure_;
    int time_limit_ms_;
    int fd_ = -1;              // the file, while a sheet is being printed
    off_t sheet_start_ = -1;   // its size before the sheet (a file, not a pipe)
    // The PC ends a sheet with a form feed and a line end; a spooled sheet
    // ends at the form feed, so the line end after it is not written.
    bool after_form_feed_ = false;
};

}  // namespace gen
