// The surroundings of the window kit in its tests: a scripted test host, the
// emulated PC on it and a kit set up the way the generators set it up.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_picture.h"
#include "tests/support/test_host.h"
#include "winkit/kit.h"

namespace winkit::testing {

// The attribute of the patterned page the tests start from: it differs from
// every colour the kit uses, so any cell the kit touches shows.
inline constexpr std::uint8_t kBackground = 0x47;

struct KitFixture {
    KitFixture() {
        kit.INITWIND(1, 1, 7, 0, 1);
        kit.MOUSEMODE(1);
        kit.MOUSEKEYS(13, 27);
    }

    pc::TestHost host;
    pc::Pc pc{host};
    Kit kit{pc};
    std::vector<pc::Screen> shots;   // the page at every wait for input, when recorded

    // Fills the page with letters in kBackground.
    void fill_background() {
        for (int r = 1; r <= pc::kRows; ++r)
            for (int c = 1; c <= pc::kColumns; ++c) {
                const pc::Cell cell{static_cast<std::uint8_t>('a' + (r + c) % 26), kBackground};
                pc.write_cells(r, c, {&cell, 1});
            }
    }
    void record_waits() {
        host.on_wait = [this](const pc::Screen& s) { shots.push_back(s); };
    }

    const pc::Cell& at(int r, int c) const { return pc.cell(r, c); }
    std::string text(int r, int c, int n) const { return pc::cells_text(pc.screen(), r, c, n); }
    std::string attrs(int r, int c, int n) const {
        std::string s;
        for (int i = c; i < c + n; ++i) s.push_back(static_cast<char>(at(r, i).attr));
        return s;
    }
};

// `n` times the character `ch`.
inline std::string repeat(int ch, int n) { return std::string(static_cast<std::size_t>(n), static_cast<char>(ch)); }

using gen::testing::attribute_picture;
using gen::testing::page_differences;
using gen::testing::Picture;
using gen::testing::Rect;
using gen::testing::screen_picture;

// The cells outside `rect` where two pages differ (as page_differences).
inline std::string differences_outside(const pc::Screen& a, const pc::Screen& b, Rect rect) {
    pc::Screen b_outside = b;
    for (int r = rect.row; r < rect.row + rect.height; ++r)
        for (int c = rect.col; c < rect.col + rect.width; ++c) b_outside.at(r, c) = a.at(r, c);
    return page_differences(a, b_outside);
}

// The letters of the kit's attributes in attribute pictures: the patterned
// page, grey on black (the shadow), the window (30), the bar (97) and the hot
// letter on the bar (110).
inline const gen::testing::Legend kKitColours = {{kBackground, '.'}, {7, 's'}, {30, 'w'}, {97, 'B'}, {110, 'H'}};

}  // namespace winkit::testing
