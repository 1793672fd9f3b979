// WIND_REZ: writing texts and separator lines into the current window.
#include <algorithm>

#include "winkit/frame_tables.h"
#include "winkit/kit.h"

namespace winkit {

void Kit::PRINTWIND(const std::string& text, i16& r, i16 c) {
    const auto colour = static_cast<std::uint8_t>(context_.colour);
    // Hot position 0 keeps the range checks on and matches no character, as positions count from
    // 1.
    print_in_window(text, r, c, 0, colour, colour);
}

void Kit::print_in_window(const std::string& text, i16& r, i16 c, i16 hot_position, std::uint8_t attr,
                          std::uint8_t hot_attr) {
    if (text.empty()) return;
    const bool checks = hot_position <= 0;
    const int length = static_cast<int>(text.size());
    const int width = context_.width;
    // Without a current window no text fits anywhere.
    if (current_window_ < 0 || (checks && (r < 1 || r > context_.usable_height - 1))) {
        if (checks) r = 1000;
        return;
    }
    int col = c;
    // Centres between the side borders: width 40 and length 10 give 1 + 28 / 2 = 15. Longer texts
    // start at column 1.
    if (col == 100) col = length < width - 3 ? 1 + (width - 2 - length) / 2 : 1;
    // Column 0 is the left border and width - 1 the right, so checked text must stay within 1 to
    // width - 2.
    if (checks && (col < 1 || col + length - 1 > width - 2)) {
        r = 1000;
        return;
    }
    const int n = std::min(length, static_cast<int>(line_buffer_.size()));
    for (int i = 0; i < n; ++i)
        line_buffer_[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]),
                                                     i + 1 == hot_position ? hot_attr : attr};
    put_line(context_.origin_row + r, context_.left_col + col, n);
}

void Kit::LINEWIND(i16 r, i16& style) {
    if (style != 0 && style != 2) style = 1;
    // Window style 2 with separator style 1 gives 21, the left end of its triple. Forcing style to
    // 0..2 above keeps the index inside the table.
    const auto at = static_cast<std::size_t>(current_line_style() * 9 + style * 3);
    std::string line(1, kJunctions[at]);
    line.append(static_cast<std::size_t>(std::max(0, context_.width - 2)), kJunctions[at + 1]);
    line.push_back(kJunctions[at + 2]);
    const auto colour = static_cast<std::uint8_t>(context_.colour);
    // Column 0 lets the line's ends replace the border characters, which the range checks would
    // refuse; hence the hot position that turns them off.
    print_in_window(line, r, 0, kChecksOffNoHot, colour, colour);
}

}  // namespace winkit
