// Terminal mouse reports and the PC mouse driver's view of them: the host
// reads the report bytes itself and hands them here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace term {

// One report: the button code with its modifier, motion and wheel bits as the
// terminal sends them (X10 without its offset of 32), and the pointer's cell
// (1-based).
struct MouseReport {
    int code = 0;
    int col = 0;
    int row = 0;
    bool release = false;   // SGR's final 'm'; X10 says release with button bits 3
    friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// The part of an SGR report after "ESC [ <": "b;x;yM" or "b;x;ym". Numbers
// are held to kLargestReportNumber as they are read, so no report can make the
// movement arithmetic overflow.
std::optional<MouseReport> decode_sgr(std::string_view body);
inline constexpr int kLargestReportNumber = 9999;
// The three bytes after "ESC [ M".
std::optional<MouseReport> decode_x10(int b, int x, int y);

// Turns reports into the mouse driver's events: the change of the pointer's
// cell, the wheel's notches, the buttons from press and release (the PC's
// driver makes its own units of the cells and notches).
//
// A release the terminal never reports (the button let go while Shift made
// xterm keep the mouse to itself, or outside the window) must not leave a
// button held for good: motion without a button lets go of both, and so
// does release_buttons, which the parser calls when the window's size or
// focus changes and when a key comes while a button is held.
class MouseTracker {
public:
    void take(const MouseReport& report, std::vector<pc::InputEvent>& out);
    void release_buttons(std::vector<pc::InputEvent>& out);

private:
    void move_to(int col, int row, std::vector<pc::InputEvent>& out);
    void set_button(pc::MouseButton button, bool down, std::vector<pc::InputEvent>& out);

    bool placed_ = false;   // no position is known before the first report
    int col_ = 0;
    int row_ = 0;
    bool left_down_ = false;
    bool right_down_ = false;
};

}  // namespace term
