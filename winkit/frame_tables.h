// The characters and codes the window kit draws its frames with (code page 437).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace winkit {

// A frame code is valid when its decimal text followed by "*" occurs here.
inline constexpr std::string_view kValidFrameCodes = "140*141*142*130*131*132*120*121*122*110*111*112*100*101*102*";

inline bool frame_code_valid(int code) {
    return kValidFrameCodes.find(std::to_string(code) + "*") != std::string_view::npos;
}

struct FrameCharacters {
    std::uint8_t top_left, top_right, horizontal, vertical, bottom_left, bottom_right;
};

// By line style: 0 blanks, 1 single lines, 2 double lines.
inline constexpr FrameCharacters kFrameCharacters[3] = {
    {32, 32, 32, 32, 32, 32},
    {218, 191, 196, 179, 192, 217},
    {201, 187, 205, 186, 200, 188},
};

// Separator lines: left end, fill, right end for the window's line style s and
// the separator's style t, starting at position s * 9 + t * 3 + 1.
inline constexpr std::string_view kJunctions =
    "   " " \xC4 " " \xCD "             // s = 0: t = 0, 1, 2
    "\xB3 \xB3" "\xC3\xC4\xB4" "\xC6\xCD\xB5"   // s = 1
    "\xBA \xBA" "\xC7\xC4\xB6" "\xCC\xCD\xB9";  // s = 2
static_assert(kJunctions.size() == 27);

// The list's position mark on its right frame line: at the first entry only
// down, at the last only up, between them both ways.
struct ScrollMarks {
    std::uint8_t first, last, between;
};
inline constexpr ScrollMarks kScrollMarks = {25, 24, 18};

// Where the shadow of each position lies: the two-column strip on the right
// or on the left of the frame, and the one-row strip below or above it.
struct ShadowPlace {
    bool right;
    bool below;
};
inline constexpr ShadowPlace kShadowPlaces[5] = {
    {false, false},   // 0: no shadow
    {true, true},     // 1: below right
    {false, true},    // 2: below left
    {false, false},   // 3: above left
    {true, false},    // 4: above right
};

}  // namespace winkit
