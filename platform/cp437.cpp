#include "platform/cp437.h"

#include "platform/cp437_table.h"

namespace pc {
namespace {

void append_utf8(std::string& out, char32_t ch) {
    const auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
    if (ch < 0x80) {
        byte(ch);
    } else if (ch < 0x800) {
        byte(0xC0 | (ch >> 6));
        byte(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        byte(0xE0 | (ch >> 12));
        byte(0x80 | ((ch >> 6) & 0x3F));
        byte(0x80 | (ch & 0x3F));
    } else {
        byte(0xF0 | (ch >> 18));
        byte(0x80 | ((ch >> 12) & 0x3F));
        byte(0x80 | ((ch >> 6) & 0x3F));
        byte(0x80 | (ch & 0x3F));
    }
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t code) { return kCp437Glyphs[code]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint8_t>(ch);
    for (int code = 1; code < 255; ++code)
        if (kCp437Glyphs[static_cast<std::size_t>(code)] == ch && ch != U' ') return static_cast<std::uint8_t>(code);
    return std::nullopt;
}

Substitute cp437_substitute(std::uint8_t code) {
    if (code < 0x20) return kLowSubstitutes[code];
    if (code < 0x7F) return {0, static_cast<char>(code)};
    if (code == 0x7F) return kHouseSubstitute;
    return kHighSubstitutes[code - 0x80];
}

std::string sheet_to_utf8(std::string_view cp437_bytes) {
    std::string out;
    out.reserve(cp437_bytes.size() + cp437_bytes.size() / 4);
    for (const char c : cp437_bytes) {
        const auto code = static_cast<std::uint8_t>(c);
        // Only the three layout codes pass; any other control code is shown
        // as its glyph, so nothing on the page can steer the printer.
        if (code == '\r' || code == '\n' || code == '\f')
            out.push_back(c);
        else
            append_utf8(out, cp437_to_unicode(code));
    }
    return out;
}

}  // namespace pc
