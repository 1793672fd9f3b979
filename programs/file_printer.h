// A printer that is a file: every sheet appended to it exactly as the
// printer spooler would receive it (UTF-8, CR LF line ends, the sheet ending
// at its form feed). Everything else goes to the host underneath. Why a
// print failed is told as one line of printable text, as the spooler's
// outcomes are.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/host.h"

namespace gen {

class FilePrinterHost final : public pc::Host {
public:
    // on_failure: "printing failed: " and the reason.
    FilePrinterHost(pc::Host& host, std::string path, std::function<void(const std::string&)> on_failure = {})
        : host_(host), path_(std::move(path)), on_failure_(std::move(on_failure)) {}

    std::vector<pc::InputEvent> wait_event(const pc::Screen& screen) override { return host_.wait_event(screen); }
    std::vector<pc::InputEvent> poll_events() override { return host_.poll_events(); }
    bool mouse_present() override { return host_.mouse_present(); }
    void tone(const pc::Screen& screen, int frequency_hz, int duration_ms) override {
        host_.tone(screen, frequency_hz, duration_ms);
    }
    void beep(const pc::Screen& screen) override { host_.beep(screen); }
    double time_of_day() override { return host_.time_of_day(); }
    // Opens the file for appending (making it if needed), writes, closes;
    // false when any of it fails, which the program shows as a printer error
    // (and on_failure is told why).
    bool print(const pc::Screen& screen, std::string_view bytes) override;
    [[noreturn]] void start_program(std::string_view file_name) override {
        host_.start_program(file_name);
        std::abort();   // the host underneath never returns either
    }

private:
    bool failed(const std::string& what, int error);

    pc::Host& host_;
    std::string path_;
    std::function<void(const std::string&)> on_failure_;
    // The PC ends a sheet with a form feed and a line end; a spooled sheet
    // ends at the form feed, so the line end after it is not written.
    bool after_form_feed_ = false;
};

}  // namespace gen
