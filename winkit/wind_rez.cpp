// WIND_REZ: setting the kit up, making and deleting windows.
#include <algorithm>

#include "winkit/frame_tables.h"
#include "winkit/kit.h"

namespace winkit {

// The first call empties every save buffer and window record through MEMWIND's -1 operation and
// leaves no window current. Later calls skip that and only replace the settings, so windows
// already open keep their records.
void Kit::INITWIND(i16 direct_video, i16 sound_mode, i16 shadow_attr, i16 hot_scheme, i16 scroll_bar) {
    if (!set_up_) {
        MEMWIND(0, -1);
        set_up_ = true;
        current_window_ = -1;
    }
    settings_.sound_mode = sound_mode;
    // There is no retrace to wait for on this screen: every setting writes at
    // once, and the value is only kept.
    settings_.direct_video = direct_video;
    // The remainder keeps the sign of its left operand, so 128 is added and the remainder taken
    // again: -1 gives 127, 200 gives 72, and the result always lies in 0 to 127.
    settings_.shadow_attr = static_cast<i16>((shadow_attr % 128 + 128) % 128);
    settings_.hot_scheme = hot_scheme;
    settings_.scroll_bar = scroll_bar != 0 ? 1 : 0;
}

void Kit::MAKEWIND(i16 win, const std::string& caption, i16 row, i16 col, i16 width, i16 height, i16 attr,
                   i16 frame_code) {
    if (win < 0 || win >= kWindowCount) return;   // no record to keep it in
    // Status 1 makes PLACEWIND insist on at least 3 by 3 and DRAWWIND paint. PLACEWIND may change
    // it to 3 or 4, and DRAWWIND resets it to 0, so the fit has to be read between the two calls.
    status_ = 1;
    context_.frame_code = frame_code;
    context_.colour = static_cast<i16>(attr & 255);
    PLACEWIND(row, col, width, height);
    // A window that does not fit leaves the screen as it was: no frame, no
    // separator, no caption.
    const bool fits = status_ == 1;
    // The save needs the rectangle PLACEWIND has just set and must come before DRAWWIND paints
    // over those cells. Window 0 gets no save.
    if (win != 0) MEMWIND(win, 1);
    DRAWWIND(win);
    current_window_ = win;
    if (fits) {
        i16 caption_row = 0;
        if (current_has_title_area()) {
            i16 style = current_line_style();
            LINEWIND(0, style);
            caption_row = -1;
        }
        const auto colour = static_cast<std::uint8_t>(context_.colour);
        const auto cut = static_cast<std::size_t>(std::max(0, width - 2));
        print_in_window(caption.substr(0, cut), caption_row, 1, kChecksOffNoHot, colour, colour);
    }
}

// Keeps two rectangles: the frame_ fields hold the frame alone, for drawing, and the placed_
// fields hold the frame with its shadow, for saving and for the record.
void Kit::PLACEWIND(i16 row, i16 col, i16 width, i16 height) {
    int r = row, c = col, w = width, h = height;
    const auto leave = [&](i16 status) {
        status_ = status;
        placed_row_ = static_cast<i16>(r);
        placed_col_ = static_cast<i16>(c);
        placed_width_ = static_cast<i16>(w);
        placed_height_ = static_cast<i16>(h);
    };
    if (r < 1 || c < 1 || (status_ == 1 && (h < 3 || w < 3))) return leave(4);
    const int columns = pc_.columns();
    if (r == 100) r = h <= 23 ? (25 - h) / 2 + 1 : 1;
    if (c == 100) c = w + 1 < columns ? (columns - w) / 2 + 1 : 1;
    frame_row_ = static_cast<i16>(r);
    frame_col_ = static_cast<i16>(c);
    frame_width_ = static_cast<i16>(w);
    frame_height_ = static_cast<i16>(h);
    if (r + h > 26 || c + w - 1 > columns) return leave(4);
    const i16 shadow = current_shadow_position();
    if (shadow == 0) return leave(status_);
    // The shadow adds two columns and one line; on the left or above it also moves the origin. A
    // 20 by 5 frame at row 10, column 10 with shadow 3 becomes 22 by 6 at row 9, column 8.
    w += 2;
    h += 1;
    if (shadow == 2 || shadow == 3) c -= 2;
    if (shadow == 3 || shadow == 4) r -= 1;
    const bool shadow_fits = c >= 1 && r >= 1 && r + h <= 26 && c + w - 1 <= columns;
    // A shadow off the screen gives status 3, which keeps DRAWWIND from painting the frame as
    // well.
    leave(shadow_fits ? status_ : i16{3});
}

void Kit::DRAWWIND(i16 win) {
    const int title_rows = current_has_title_area() ? 2 : 0;
    context_.origin_row = static_cast<i16>(frame_row_ + title_rows);
    context_.left_col = frame_col_;
    context_.width = frame_width_;
    context_.usable_height = static_cast<i16>(frame_height_ - title_rows);
    context_.frame_colour = context_.colour;
    if (status_ == 1) {
        draw_frame();
        draw_shadow();
    }
    // The index is not checked here, so the caller must pass a number inside the table, as
    // MAKEWIND does.
    WindowRecord& rec = window_table_[static_cast<std::size_t>(win)];
    rec.row = static_cast<std::uint8_t>(placed_row_);
    rec.col = static_cast<std::uint8_t>(placed_col_);
    rec.width = static_cast<std::uint8_t>(placed_width_);
    rec.height = static_cast<std::uint8_t>(placed_height_);
    rec.colour = static_cast<std::uint8_t>(context_.colour);
    rec.state = static_cast<std::uint16_t>(context_.frame_colour & 255);
    rec.frame = static_cast<std::uint8_t>(context_.frame_code);
    rec.shadow = static_cast<std::uint8_t>(current_shadow_position());
    status_ = 0;
}

void Kit::draw_frame() {
    const FrameCharacters& f = kFrameCharacters[current_line_style()];
    const auto attr = static_cast<std::uint8_t>(context_.colour);
    const int w = frame_width_;
    const auto build = [&](std::uint8_t left, std::uint8_t fill, std::uint8_t right) {
        line_buffer_[0] = {left, attr};
        for (int i = 1; i < w - 1; ++i) line_buffer_[static_cast<std::size_t>(i)] = {fill, attr};
        line_buffer_[static_cast<std::size_t>(w - 1)] = {right, attr};
    };
    build(f.top_left, f.horizontal, f.top_right);
    put_line(frame_row_, frame_col_, w);
    build(f.vertical, ' ', f.vertical);
    for (int r = frame_row_ + 1; r < frame_row_ + frame_height_ - 1; ++r) put_line(r, frame_col_, w);
    build(f.bottom_left, f.horizontal, f.bottom_right);
    put_line(frame_row_ + frame_height_ - 1, frame_col_, w);
}

// Only the attributes change: what lies under the shadow stays readable.
void Kit::draw_shadow() {
    const i16 shadow = current_shadow_position();
    if (shadow == 0) return;
    const ShadowPlace& place = kShadowPlaces[shadow];
    const auto attr = static_cast<std::uint8_t>(settings_.shadow_attr);
    const int r0 = frame_row_, c0 = frame_col_, w = frame_width_, h = frame_height_;
    const int strip_col = place.right ? c0 + w : c0 - 2;
    const int strip_top = place.below ? r0 + 1 : r0;
    for (int r = strip_top; r < strip_top + h - 1; ++r) pc_.set_attributes(r, strip_col, 2, attr);
    pc_.set_attributes(place.below ? r0 + h : r0 - 1, place.right ? c0 + 2 : c0 - 2, w, attr);
}

// Frees the buffer and clears the record without touching the screen. If the window was current,
// none is afterwards, and SCROLL then returns at once with exit key 27.
void Kit::KILLWIND(i16 win) {
    MEMWIND(win, 2);
    if (win == current_window_) current_window_ = -1;
}

}  // namespace winkit
