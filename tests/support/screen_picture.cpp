/*
 * Draws a rectangle of the page as lines of text, either its characters as UTF-8 glyphs or its
 * attributes as legend letters. Both pictures check the rectangle before they read a cell, and
 * both give one string per row.
 */
#include "tests/support/screen_picture.h"

#include <ostream>
#include <set>
#include <stdexcept>

// The glyph table of the terminal host (header only).
#include "platform/cp437.h"
#include "platform/cp437_table.h"

namespace gen::testing {
namespace {

// Rows and columns count from 1, hence the - 1: row 25 with height 1 ends on 25 and passes, height
// 2 ends on 26 and throws. A width or height of 0 is accepted and gives empty lines or no lines.
void check_inside(Rect rect) {
    if (rect.width < 0 || rect.height < 0 || rect.row < 1 || rect.col < 1 || rect.row + rect.height - 1 > pc::kRows ||
        rect.col + rect.width - 1 > pc::kColumns)
        throw std::out_of_range("picture rectangle " + std::to_string(rect.row) + "," + std::to_string(rect.col) +
                                " size " + std::to_string(rect.width) + "x" + std::to_string(rect.height) +
                                " leaves the page");
}

}  // namespace

std::string glyph(std::uint8_t code) {
    char32_t ch = pc::kCp437Glyphs[code];
    if (code == 0) ch = U'\u2400';
    if (code == 255) ch = U'\u00A0';
    std::string s;
    pc::append_utf8(s, ch);
    return s;
}

Picture screen_picture(const pc::Screen& page, Rect rect) {
    check_inside(rect);
    Picture picture;
    for (int r = rect.row; r < rect.row + rect.height; ++r) {
        std::string& line = picture.emplace_back();
        for (int c = rect.col; c < rect.col + rect.width; ++c) line += glyph(page.at(r, c).ch);
    }
    return picture;
}

Picture attribute_picture(const pc::Screen& page, Rect rect, const Legend& legend) {
    check_inside(rect);
    std::set<char> letters;
    // The legend is checked before drawing, so a bad one throws even if the rectangle never uses
    // the letter. insert().second is false for a letter already seen.
    for (const auto& [attr, letter] : legend)
        if (letter == '?' || !letters.insert(letter).second)
            throw std::invalid_argument(std::string("legend letter '") + letter + "' is '?' or given twice");
    Picture picture;
    for (int r = rect.row; r < rect.row + rect.height; ++r) {
        std::string& line = picture.emplace_back();
        for (int c = rect.col; c < rect.col + rect.width; ++c) {
            const auto found = legend.find(page.at(r, c).attr);
            line.push_back(found == legend.end() ? '?' : found->second);
        }
    }
    return picture;
}

// GoogleTest finds this overload by argument-dependent lookup, which works because Picture is a
// type of this namespace and not a plain vector.
void PrintTo(const Picture& picture, std::ostream* out) {
    *out << "Picture{";
    for (const std::string& line : picture) *out << "\n    \"" << line << "\"";
    *out << "}";
}

}  // namespace gen::testing
