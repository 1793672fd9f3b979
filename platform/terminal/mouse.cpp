#include "platform/terminal/mouse.h"

#include <algorithm>

namespace term {
namespace {

constexpr int kButtonBits = 3;
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;
constexpr int kExtraButtonBit = 128;

// Reads a decimal number up to `stop`, held to kLargestReportNumber digit by
// digit; advances past the stop character.
std::optional<int> number_until(std::string_view& s, char stop) {
    int value = 0;
    std::size_t i = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = std::min(value * 10 + (s[i] - '0'), kLargestReportNumber);
    if (i == 0 || i == s.size() || s[i] != stop) return std::nullopt;
    s.remove_prefix(i + 1);
    return value;
}

}  // namespace

std::optional<MouseReport> decode_sgr(std::string_view body) {
    if (body.empty()) return std::nullopt;
    const char final = body.back();
    if (final != 'M' && final != 'm') return std::nullopt;
    const auto b = number_until(body, ';');
    if (!b) return std::nullopt;
    const auto x = number_until(body, ';');
    if (!x) return std::nullopt;
    const auto y = number_until(body, final);
    if (!y || !body.empty() || *b < 0 || *x < 1 || *y < 1) return std::nullopt;
    return MouseReport{*b, *x, *y, final == 'm'};
}

std::optional<MouseReport> decode_x10(int b, int x, int y) {
    if (b < 32 || x < 33 || y < 33) return std::nullopt;
    const int code = b - 32;
    const bool release = (code & (kMotionBit | kWheelBit)) == 0 && (code & kButtonBits) == 3;
    return MouseReport{code, x - 32, y - 32, release};
}

void MouseTracker::move_to(int col, int row, std::vector<pc::InputEvent>& out) {
    if (placed_ && (col != col_ || row != row_))
        out.push_back(pc::InputEvent::pointer_moved(col - col_, row - row_));
    placed_ = true;
    col_ = col;
    row_ = row;
}

void MouseTracker::set_button(pc::MouseButton button, bool down, std::vector<pc::InputEvent>& out) {
    bool& state = button == pc::MouseButton::left ? left_down_ : right_down_;
    if (state == down) return;
    state = down;
    out.push_back(down ? pc::InputEvent::press(button) : pc::InputEvent::release(button));
}

void MouseTracker::release_buttons(std::vector<pc::InputEvent>& out) {
    set_button(pc::MouseButton::left, false, out);
    set_button(pc::MouseButton::right, false, out);
}

void MouseTracker::take(const MouseReport& report, std::vector<pc::InputEvent>& out) {
    move_to(report.col, report.row, out);
    if (report.code & kExtraButtonBit) return;
    const int button = report.code & kButtonBits;
    if (report.code & kWheelBit) {
        // Up and down notches only; sideways wheels have no PC meaning.
        if (button == 0) out.push_back(pc::InputEvent::wheel(-1));
        if (button == 1) out.push_back(pc::InputEvent::wheel(1));
        return;
    }
    if (report.code & kMotionBit) {
        // A drag or a move: only the position counts, but a move without a
        // button says that every button is up, whatever was reported before.
        if (button == 3) release_buttons(out);
        return;
    }
    if (button == 3) {                       // X10 does not say which button was let go
        release_buttons(out);
        return;
    }
    if (button == 1) return;                 // the PC driver has two buttons
    set_button(button == 0 ? pc::MouseButton::left : pc::MouseButton::right, !report.release, out);
}

}  // namespace term
