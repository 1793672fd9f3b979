// The kit's screen access and the current window's frame properties.
#include "winkit/kit.h"

#include <algorithm>
#include <span>

#include "winkit/frame_tables.h"

namespace winkit {

Kit::Kit(pc::Pc& pc) : pc_(pc) {}

void Kit::put_line(int row, int col, int count) {
    if (row < 1 || row > pc::kRows) return;
    // Skips the cells left of the page: with col = -1, first is 2 and that cell lands in column 1.
    const int first = col < 1 ? 1 - col : 0;
    const int end = std::min({count, static_cast<int>(line_buffer_.size()), pc_.columns() - col + 1});
    if (first >= end) return;
    pc_.write_cells(row, col + first,
                    std::span<const pc::Cell>(line_buffer_.data() + first, static_cast<std::size_t>(end - first)));
}

i16 Kit::current_line_style() const {
    return frame_code_valid(context_.frame_code) ? static_cast<i16>(context_.frame_code % 10) : i16{0};
}

bool Kit::current_has_title_area() const {
    // Codes without the hundreds digit are valid too, since "12*" occurs inside "112*"; they
    // simply have no title area.
    return frame_code_valid(context_.frame_code) && context_.frame_code > 99;
}

i16 Kit::current_shadow_position() const {
    // The tens digit: 112 % 100 is 12, and 12 / 10 gives 1.
    return frame_code_valid(context_.frame_code) ? static_cast<i16>(context_.frame_code % 100 / 10) : i16{0};
}

}  // namespace winkit
