// The text-window kit: framed, shadowed windows written straight into the text
// page (WIND_REZ), the save buffers (WINSAVE), the pick list (SCROLL), the
// signal sound and the keyboard and mouse reading (GETKEY). One library, the
// same in all three programs. All of its state lives in one Kit object.
//
// Arguments that the kit changes for its caller are references; the others are
// taken by value. Rows and columns are 1-based; 100 as a row or column means
// "centred on that axis".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace winkit {

using i16 = std::int16_t;

struct WindowRecord {
    std::uint8_t row = 0;      // top row of the full rectangle (frame + shadow); 0 = free
    std::uint8_t col = 0;
    std::uint8_t width = 0;    // of the full rectangle
    std::uint8_t height = 0;
    std::uint8_t colour = 0;
    std::uint16_t state = 0;   // low byte: the frame's attribute
    std::uint8_t frame = 0;    // frame code
    std::uint8_t shadow = 0;   // shadow position 0..4
    friend bool operator==(const WindowRecord&, const WindowRecord&) = default;
};

struct KitSettings {
    i16 direct_video = 0;
    i16 sound_mode = 0;
    i16 shadow_attr = 7;
    i16 hot_scheme = 0;
    i16 scroll_bar = 0;
};

// The context of the current window, used by PRINTWIND, LINEWIND and SCROLL.
struct WindowContext {
    i16 origin_row = 0;    // text origin row (frame top, + 2 with a title area)
    i16 left_col = 0;      // frame's left column
    i16 width = 0;         // frame width
    i16 usable_height = 0; // frame height, - 2 with a title area
    i16 colour = 0;
    i16 frame_colour = 0;
    i16 frame_code = 0;
};

inline constexpr int kWindowCount = 26;   // window numbers 0..25

// The window colour of every list in the programs: yellow (14) on blue (1).
inline constexpr i16 kYellowOnBlue = 30;
// Frame code: a title area (1..), the shadow below right (.1.), double lines (..2).
inline constexpr i16 kTitledDoubleFrame = 112;

class Kit {
public:
    explicit Kit(pc::Pc& pc);

    // ---- WIND_REZ ----
    void INITWIND(i16 direct_video, i16 sound_mode, i16 shadow_attr, i16 hot_scheme, i16 scroll_bar);
    void MAKEWIND(i16 win, const std::string& caption, i16 row, i16 col, i16 width, i16 height, i16 attr,
                  i16 frame_code);
    void KILLWIND(i16 win);
    // Writes text into the current window at window row r, column c (100:
    // centred). With range checks on, a text that does not fit writes nothing
    // and sets r to 1000. Callers outside the kit always have range checks on
    // and no hot letter.
    void PRINTWIND(const std::string& text, i16& r, i16 c);
    // Draws a separator line across the current window at row r; a style other
    // than 0 or 2 becomes 1 (also in the caller's variable).
    void LINEWIND(i16 r, i16& style);
    // WINSAVE: op 1 save, 2 release, -1 reset (with n = 0).
    void MEMWIND(i16 n, i16 op);
    // The signal sound of the current sound mode.
    void KEYSOUND();

    // ---- SCROLL ----
    // items[0] is item 1. Runs the pick list in the current window; on return
    // choice is the item under the bar and exitkey 13 or 27.
    void SCROLL(const std::vector<std::string>& items, const std::vector<std::string>& helps,
                const std::string& heading, i16 count, const std::string& options, i16& choice, i16& exitkey,
                i16 hotcolor);

    // ---- Keyboard and mouse ----
    std::uint16_t GETKEY();
    void MOUSEMODE(i16 mode);
    void MOUSEKEYS(i16 left_key, i16 right_key);
    void MOUSERESET();
    bool key_from_mouse() const { return key_from_mouse_; }

    pc::Pc& pc() const { return pc_; }

    // ---- State, for the kit's own use and for tests ----
    i16 status() const { return status_; }
    const KitSettings& settings() const { return settings_; }
    const WindowRecord& record(int win) const { return window_table_[static_cast<std::size_t>(win)]; }
    const std::vector<pc::Cell>& save_buffer(int win) const { return save_buffers_[static_cast<std::size_t>(win)]; }
    int current_window() const { return current_window_; }   // -1: none
    const WindowContext& context() const { return context_; }
    i16 mouse_mode() const { return mouse_mode_; }
    bool mouse_present() const { return mouse_present_; }

private:
    // The working state of one pick list (scroll.cpp).
    struct PickList;

    // As hot_position: range checks off and no character in the hot colour
    // (a position past any line the kit can build).
    static constexpr i16 kChecksOffNoHot = pc::kColumns + 1;

    // Internal pieces of MAKEWIND.
    void PLACEWIND(i16 row, i16 col, i16 width, i16 height);
    void DRAWWIND(i16 win);
    void draw_frame();
    void draw_shadow();
    // PRINTWIND with the kit-internal hot position: range checks are off when
    // hot_position > 0, and the character at hot_position (1-based) gets
    // hot_attr (a position past the text: no hot letter). Every other
    // character gets attr.
    void print_in_window(const std::string& text, i16& r, i16 c, i16 hot_position, std::uint8_t attr,
                         std::uint8_t hot_attr);
    // Copies the first `count` cells of line_buffer_ to the page; cells that
    // would lie outside the page are dropped.
    void put_line(int row, int col, int count);
    // What the current window's frame code says (for an invalid code: no
    // lines, no title area, no shadow).
    i16 current_line_style() const;
    bool current_has_title_area() const;
    i16 current_shadow_position() const;   // 0..4
    // One look at the mouse inside GETKEY: adds the movement to the sums and
    // returns the key it gives, if any yet.
    std::optional<std::uint16_t> mouse_key(int& vertical, int& horizontal);

    pc::Pc& pc_;
    KitSettings settings_;
    bool set_up_ = false;
    i16 status_ = 0;
    std::array<WindowRecord, kWindowCount> window_table_{};
    std::array<std::vector<pc::Cell>, kWindowCount> save_buffers_{};
    int current_window_ = -1;
    WindowContext context_;

    // The rectangle PLACEWIND left: the full one (frame + shadow), used by the
    // save and the record, and the frame alone, used for drawing.
    i16 placed_row_ = 0, placed_col_ = 0, placed_width_ = 0, placed_height_ = 0;
    i16 frame_row_ = 0, frame_col_ = 0, frame_width_ = 0, frame_height_ = 0;

    std::array<pc::Cell, pc::kColumns> line_buffer_{};

    // Mouse state.
    bool mouse_reset_done_ = false;
    bool mouse_present_ = false;
    i16 mouse_mode_ = 1;
    i16 left_key_ = 13;
    i16 right_key_ = 27;
    bool key_from_mouse_ = false;
};

}  // namespace winkit
