#include "platform/cp437.h"

#include "platform/cp437_table.h"

namespace pc {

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

namespace {

// One scalar from `text` at `at`, strictly: no overlong forms, no surrogates,
// nothing past U+10FFFF. nullopt for a fault.
std::optional<char32_t> next_scalar(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    int extra = 0;
    char32_t scalar = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        scalar = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        scalar = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        scalar = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() - at <= static_cast<std::size_t>(extra)) return std::nullopt;   // cut short
    for (int i = 1; i <= extra; ++i) {
        const std::uint8_t b = byte(at + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        scalar = (scalar << 6) | (b & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    const char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (scalar < lowest[extra] || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) return std::nullopt;
    return scalar;
}

}  // namespace

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> scalar = next_scalar(utf8, at);
        if (!scalar) return std::nullopt;
        if (*scalar < 0x80) {
            out.push_back(static_cast<char>(*scalar));
            continue;
        }
        const std::optional<std::uint8_t> code = unicode_to_cp437(*scalar);
        if (!code) return std::nullopt;
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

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
