// The pictures the screen tests are spelled in: a picture that drew two codes
// alike, or showed the wrong cells, would let every such test pass wrongly.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "tests/support/screen_picture.h"

namespace gen::testing {
namespace {

// The set reaches 256 only if no two codes share a glyph. The other tests draw a small frame into
// a page and compare its characters and attributes with literal pictures, then ask for rectangles
// and legends that must throw.
TEST(ScreenPicture, TellsEveryCodeApart) {
    std::set<std::string> glyphs;
    for (int code = 0; code < 256; ++code) glyphs.insert(glyph(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(glyphs.size(), 256u);
    EXPECT_EQ(glyph(' '), " ");
}

TEST(ScreenPicture, DrawsTheRectangleRowByRow) {
    pc::Screen page;
    const std::uint8_t frame[3][5] = {{201, 205, 205, 205, 187}, {186, ' ', 'A', 176, 186}, {200, 205, 205, 205, 188}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) page.at(23 + r, 76 + c) = {frame[r][c], static_cast<std::uint8_t>(c == 2 ? 0x1E : 7)};
    // Row, column, width, height: 6 wide and 4 high from row 22, column 75. That adds one blank
    // row and column to the frame and ends on the page's last cell, row 25, column 80.
    EXPECT_EQ(screen_picture(page, {22, 75, 6, 4}), (Picture{"      ", " ╔═══╗", " ║ A░║", " ╚═══╝"}));
    EXPECT_EQ(attribute_picture(page, {23, 76, 5, 3}, {{7, '.'}, {0x1E, 'w'}}), (Picture{"..w..", "..w..", "..w.."}));
    // Column 78 holds 0x1E, which this legend lacks, so it is drawn as '?'; a legend that used '?'
    // itself would be ambiguous.
    EXPECT_EQ(attribute_picture(page, {23, 77, 2, 1}, {{7, '.'}}), (Picture{".?"}));
    EXPECT_EQ(screen_picture(page, {1, 1, 0, 0}), Picture{});
}

TEST(ScreenPicture, RefusesRectanglesOffThePageAndAmbiguousLegends) {
    const pc::Screen page;
    for (const Rect rect : {Rect{0, 1, 1, 1}, Rect{1, 0, 1, 1}, Rect{25, 1, 1, 2}, Rect{1, 80, 2, 1}, Rect{1, 1, -1, 1}})
        EXPECT_THROW(screen_picture(page, rect), std::out_of_range) << rect.row << "," << rect.col;
    EXPECT_THROW(attribute_picture(page, {1, 1, 1, 1}, {{7, 'a'}, {8, 'a'}}), std::invalid_argument);
    EXPECT_THROW(attribute_picture(page, {1, 1, 1, 1}, {{7, '?'}}), std::invalid_argument);
}

}  // namespace
}  // namespace gen::testing
