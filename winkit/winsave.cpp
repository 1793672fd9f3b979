// WINSAVE: the save buffers of the windows 1 to 25.
#include <algorithm>

#include "winkit/kit.h"

namespace winkit {

namespace {
void release(std::vector<pc::Cell>& buffer) { std::vector<pc::Cell>().swap(buffer); }
}  // namespace

void Kit::MEMWIND(i16 n, i16 op) {
    if (op == 1 && n >= 1 && n <= 23) {
        // A rectangle is at most 255 cells each way, as a record can hold it;
        // this bounds what a window far off the page can ask for.
        const int width = std::clamp<int>(placed_width_, 0, 255);
        const int height = std::clamp<int>(placed_height_, 0, 255);
        pc_.read_rect(placed_row_, placed_col_, width, height, save_buffers_[static_cast<std::size_t>(n)]);
    } else if (op == 2 && n >= 1 && n <= 25) {
        release(save_buffers_[static_cast<std::size_t>(n)]);
        window_table_[static_cast<std::size_t>(n)] = WindowRecord{};
    } else if (op == -1) {
        for (auto& buffer : save_buffers_) release(buffer);
        window_table_.fill(WindowRecord{});
    }
}

}  // namespace winkit
