// Terminal input as PC input events: keys through ncurses (wget_wch, which
// blocks, so an idle program uses no processor time) and mouse reports read
// and decoded here.
#pragma once

#include <vector>

#include "platform/host.h"
#include "platform/terminal/mouse.h"
#include "platform/terminal/tty_session.h"

namespace term {

class InputReader {
public:
    explicit InputReader(WINDOW* win) : win_(win) {}

    enum class Got { nothing, input, resize };
    // Reads one key or mouse report, waiting up to timeout_ms (-1: until one
    // comes or a signal interrupts). Its events, if any, are appended to out.
    Got read(int timeout_ms, std::vector<pc::InputEvent>& out);

private:
    void read_sgr_report(std::vector<pc::InputEvent>& out);
    void read_x10_report(std::vector<pc::InputEvent>& out);
    Got read_after_escape(std::vector<pc::InputEvent>& out);
    bool skip_key_sequence(wint_t introducer);

    WINDOW* win_;
    MouseTracker mouse_;
};

}  // namespace term
