// Code page 437, the PC's character set, as Unicode: the glyph of every one of
// the 256 codes, the way back for typed characters, and the plain substitutes
// for terminals that cannot show Unicode. Shared by both hosts: the web pages'
// own copy of the glyphs is written from this table when they are built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The glyph of a code: 1 to 31 and 127 are the PC's picture characters (smiley,
// card suits, arrows, ...); 0 and 255 show as a blank.
char32_t cp437_to_unicode(std::uint8_t code);

// The code whose glyph is `ch`, for codes 1 to 254; none for anything else.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

// How a cell is shown where the locale is not UTF-8: either a letter of the
// terminal's line-drawing set (`acs`, the VT100 letter that ncurses' ACS table
// is indexed by) or a plain ASCII character.
struct Substitute {
    char acs = 0;      // 0: no line-drawing form
    char ascii = '?';  // printable ASCII
};
Substitute cp437_substitute(std::uint8_t code);

// A printed sheet as UTF-8: every code as its glyph, except that carriage
// return, line feed and form feed stay as they are (they shape the paper).
std::string sheet_to_utf8(std::string_view cp437_bytes);

// Appends the UTF-8 form of one Unicode scalar.
void append_utf8(std::string& out, char32_t ch);

// The first UTF-8 character of `bytes`, strictly: no overlong forms, no
// surrogates, nothing past U+10FFFF. Where the bytes cannot begin one,
// `length` is how many of them to drop: the lead and the continuation bytes
// that fitted it. Where they end before the character does, `length` is all of
// them (more may follow).
struct Utf8Character {
    enum class Kind { character, invalid, incomplete };
    Kind kind;
    char32_t scalar;      // with Kind::character
    std::size_t length;   // at least 1, except for an empty `bytes`
};
Utf8Character first_utf8(std::string_view bytes);

// A whole UTF-8 text in code page 437: ASCII as itself, every other character
// its code from the upper half. nullopt for text that is not strict UTF-8
// (overlong forms, surrogates, a sequence cut short) or a character the code
// page does not have.
std::optional<std::string> utf8_to_cp437(std::string_view utf8);

}  // namespace pc

