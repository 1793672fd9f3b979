/*
 * Converts text between code page 437 and UTF-8. Going in, utf8_to_cp437 takes one character at a
 * time from first_utf8, moves on by its length and looks its code up in the glyph table. Going
 * out, sheet_to_utf8 maps each byte to its glyph and append_utf8 encodes it.
 */
#include "platform/cp437.h"

#include "platform/cp437_table.h"

namespace pc {

// The lead byte carries the top bits and each later byte six more: U+2554 becomes E2 95 94.
void append_utf8(std::string& out, char32_t ch) {
    const auto u = static_cast<std::uint32_t>(ch);
    if (u < 0x80) {
        out += static_cast<char>(u);
        return;
    }
    // The bytes of a longer form go out in one append.
    char bytes[4];
    std::size_t n = 0;
    if (u < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (u >> 6));
    } else if (u < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (u >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (u >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    bytes[n++] = static_cast<char>(0x80 | (u & 0x3F));
    out.append(bytes, n);
}

// Incomplete means the bytes ran out while still well formed, so more input could finish the
// character: E2 95 gives incomplete with length 2. Invalid counts only the bytes before the
// offending one: E2 41 gives length 1, so 41 can be read again as a character of its own.
Utf8Character first_utf8(std::string_view bytes) {
    using Kind = Utf8Character::Kind;
    if (bytes.empty()) return {Kind::incomplete, 0, 0};
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {Kind::character, lead, 1};
    std::size_t length = 0;
    char32_t scalar = 0;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        scalar = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        scalar = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        scalar = lead & 0x07;
    } else {
        return {Kind::invalid, 0, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k == bytes.size()) return {Kind::incomplete, 0, k};
        const unsigned c = byte(k);
        // The second byte's range also keeps out the overlong forms (E0, F0),
        // the surrogates (ED) and what lies past U+10FFFF (F4).
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (k == 1 && lead == 0xE0) low = 0xA0;
        if (k == 1 && lead == 0xED) high = 0x9F;
        if (k == 1 && lead == 0xF0) low = 0x90;
        if (k == 1 && lead == 0xF4) high = 0x8F;
        if (c < low || c > high) return {Kind::invalid, 0, k};
        scalar = (scalar << 6) | (c & 0x3F);
    }
    return {Kind::character, scalar, length};
}

// All or nothing: one malformed, cut-off or unmappable character gives nullopt, while empty input
// gives an empty string.
std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character c = first_utf8(utf8.substr(at));
        if (c.kind != Utf8Character::Kind::character) return std::nullopt;
        at += c.length;
        // Control codes pass as they are here, since unicode_to_cp437 takes only 0x20 to 0x7E
        // directly and searches the glyphs for the rest.
        if (c.scalar < 0x80) {
            out.push_back(static_cast<char>(c.scalar));
            continue;
        }
        const std::optional<std::uint8_t> code = unicode_to_cp437(c.scalar);
        if (!code) return std::nullopt;
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

char32_t cp437_to_unicode(std::uint8_t code) { return kCp437Glyphs[code]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint8_t>(ch);
    // Codes 0 and 255 stay out of the search, and the lowest matching code wins.
    for (int code = 1; code < 255; ++code)
        if (kCp437Glyphs[static_cast<std::size_t>(code)] == ch && ch != U' ') return static_cast<std::uint8_t>(code);
    return std::nullopt;
}

Substitute cp437_substitute(std::uint8_t code) {
    if (code < 0x20) return kLowSubstitutes[code];
    if (code < 0x7F) return {0, static_cast<char>(code)};
    if (code == 0x7F) return kHouseSubstitute;
    // The high table starts at code 0x80, so 0x80 reads entry 0 and 0xFF entry 127.
    return kHighSubstitutes[code - 0x80];
}

std::string sheet_to_utf8(std::string_view cp437_bytes) {
    std::string out;
    // The extra quarter is only a first guess, as a glyph can take up to three bytes or more; the
    // string still grows when needed.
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
