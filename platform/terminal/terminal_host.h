// The host of the emulated PC in a real terminal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/terminal/input_reader.h"
#include "platform/terminal/page_view.h"
#include "platform/terminal/printer_spooler.h"
#include "platform/terminal/tty_input.h"
#include "platform/terminal/tty_session.h"

namespace term {

// What is said on standard error once the terminal is restored, however the
// program ends (but by a signal, which writes only what was made ready with
// say_if_ended_by_signal): how each print went, then the program's own
// messages.
class LeavingMessages {
public:
    explicit LeavingMessages(std::function<void()> program_messages = {});
    // "printed on PRINTER as request-id 12", "printing failed: ..."
    void printer_outcome(const std::string& line);
    // Says it all, once; later calls say nothing.
    void say();

private:
    std::vector<std::string> printer_;
    std::function<void()> program_messages_;
    bool said_ = false;
};

class TerminalHost final : public pc::Host {
public:
    TerminalHost(TtySession& tty, LeavingMessages& leaving);

    std::vector<pc::InputEvent> wait_event(const pc::Screen& screen) override;
    std::vector<pc::InputEvent> poll_events() override;
    bool mouse_present() override { return tty_.facts().mouse; }
    // A terminal has one sound: both ring its bell.
    void tone(const pc::Screen& screen, int frequency_hz, int duration_ms) override;
    void beep(const pc::Screen& screen) override;
    double time_of_day() override;
    bool print(const pc::Screen& screen, std::string_view bytes) override;
    [[noreturn]] void start_program(std::string_view file_name) override;

private:
    void present(const pc::Screen& screen);
    void present_again();
    void resume_if_continued();
    void printer_job(pid_t pid);
    std::vector<pc::InputEvent> collect(bool block);
    void ring(const pc::Screen& screen);
    void check_hangup(int& failed_reads);

    TtySession& tty_;
    PageView view_;
    TtyInput source_;
    InputReader input_;
    PrinterSpooler spooler_;
    LeavingMessages& leaving_;
    const pc::Screen* screen_ = nullptr;   // the page last shown, for redrawing it
};

}  // namespace term
