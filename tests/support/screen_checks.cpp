/*
 * Turns cells of the page into strings, so that a failed comparison prints something readable.
 */
#include "tests/support/screen_checks.h"

#include "tests/support/test_host.h"

namespace gen::testing {

std::string padded(const std::string& text, std::size_t width) {
    std::string s = text;
    // Text already at or beyond the width comes back unchanged; it is never cut.
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string page_dump(const pc::Screen& screen) {
    std::string s;
    for (int r = 1; r <= pc::kRows; ++r) s += pc::row_text(screen, r) + "|\n";
    return s;
}

std::string row_attributes(const pc::Screen& screen, int row, int col, int count) {
    std::string s;
    // The run stops at column 80, so the result is shorter than count when the run would leave the
    // row.
    for (int c = col; c < col + count && c <= pc::kColumns; ++c) s.push_back(static_cast<char>(screen.at(row, c).attr));
    return s;
}

std::string page_differences(const pc::Screen& a, const pc::Screen& b) {
    std::string d;
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kColumns; ++c)
            if (!(a.at(r, c) == b.at(r, c))) d += std::to_string(r) + "," + std::to_string(c) + " ";
    return d;
}

}  // namespace gen::testing
