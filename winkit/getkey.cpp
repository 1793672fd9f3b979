// Keys from the keyboard and, when one is there, from the mouse.
#include "winkit/kit.h"

namespace winkit {

std::uint16_t Kit::GETKEY() {
    key_from_mouse_ = false;
    // One click gives one key: a button still held from before must go up first.
    if (mouse_present_)
        while (pc_.mouse_buttons() != 0) pc_.idle();
    int vertical = 0;
    int horizontal = 0;
    if (!mouse_reset_done_) MOUSERESET();
    for (;;) {
        if (const auto key = pc_.key_waiting()) {
            pc_.flush_keys();   // keys typed ahead are dropped
            return *key;
        }
        if (mouse_present_ && mouse_mode_ != 0) {
            if (const auto code = mouse_key(vertical, horizontal)) {
                key_from_mouse_ = true;
                return *code;
            }
        }
        pc_.idle();
    }
}

std::optional<std::uint16_t> Kit::mouse_key(int& vertical, int& horizontal) {
    int dx = 0;
    int dy = 0;
    pc_.mouse_motion(dx, dy);
    horizontal += dx;
    vertical += dy;
    const int buttons = pc_.mouse_buttons();
    if (buttons & 1) return static_cast<std::uint16_t>(left_key_);
    if (buttons & 2) return static_cast<std::uint16_t>(right_key_);
    if (mouse_mode_ == 2) return std::nullopt;
    // Up and down come first: a diagonal move steps through a list.
    if (vertical < -17) return pc::key::up;
    if (vertical > 17) return pc::key::down;
    if (horizontal < -34) return pc::key::left;
    if (horizontal > 34) return pc::key::right;
    return std::nullopt;
}

void Kit::MOUSEMODE(i16 mode) { mouse_mode_ = (mode >= 0 && mode <= 2) ? mode : i16{1}; }

void Kit::MOUSEKEYS(i16 left_key, i16 right_key) {
    left_key_ = static_cast<i16>(left_key & 255);
    right_key_ = static_cast<i16>(right_key & 255);
}

void Kit::MOUSERESET() {
    mouse_reset_done_ = true;
    mouse_present_ = pc_.mouse_reset();
}

}  // namespace winkit
