// The glyphs of the 256 codes of code page 437, and the plain substitutes used
// where the terminal cannot show them.
#pragma once

#include <array>

#include "platform/cp437.h"

namespace pc {

// The index is the code itself, so order and count both matter: 0xC4 gives U+2500 and 0xC9 gives
// U+2554. A dropped entry still compiles, because the array fills its end with zeros, but every
// later code then shows its neighbour's glyph; one entry too many does not compile. The blank
// stands at 0, 32 and 255, while the other glyphs appear once. A lookup from glyph to code
// therefore has to leave out 0 and 255, as the range 1 to 254 of unicode_to_cp437 does, for a
// space to come back as 32.
inline constexpr std::array<char32_t, 256> kCp437Glyphs = {
    // 0x00: the picture characters
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 0x20 to 0x7E: ASCII
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    // 0x80: accented letters and currency
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0: shades and box drawing
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0: Greek and mathematics
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};

// Substitutes where the locale is not UTF-8: {line-drawing letter or 0, ASCII}.
// Double lines become single ones (the line-drawing set has none), shades and
// blocks the checker board and the block, the rest the nearest plain letter.
inline constexpr std::array<Substitute, 32> kLowSubstitutes = {{
    {0, ' '}, {0, 'o'}, {0, 'o'}, {0, '*'}, {'`', '*'}, {0, '*'}, {0, '*'}, {'~', '*'},   // 0x00
    {'0', '#'}, {0, 'o'}, {'0', '#'}, {0, '?'}, {0, '?'}, {0, '?'}, {0, '?'}, {0, '*'},
    {'+', '>'}, {',', '<'}, {0, '|'}, {0, '!'}, {0, 'P'}, {0, 'S'}, {0, '-'}, {0, '|'},  // 0x10
    {'-', '^'}, {'.', 'v'}, {'+', '>'}, {',', '<'}, {0, 'L'}, {0, '-'}, {'-', '^'}, {'.', 'v'},
}};

// 0x7F has its own constant because it lies between the two tables: kLowSubstitutes ends at 0x1F
// and kHighSubstitutes starts at 0x80. The codes between, 0x20 to 0x7E, are printable ASCII and
// need no substitute. Its glyph, U+2302, is not ASCII, and the 0 says that no line-drawing letter
// stands for it.
inline constexpr Substitute kHouseSubstitute = {0, '^'};   // 0x7F

// The index is the code minus 0x80, eight entries to a row. Code 0xC9, a double upper left corner,
// is entry 73 and gives 'l', the VT100 letter of the single upper left corner, with '+' as its
// ASCII form. Code 0x9C is entry 28 and gives '}', the VT100 pound sign, or a plain 'L'. In ASCII,
// corners and junctions become '+', vertical lines '|' and horizontal lines '-'. Many codes share
// one substitute, so a code cannot be recovered from what was shown; the table serves display
// only.
inline constexpr std::array<Substitute, 128> kHighSubstitutes = {{
    {0, 'C'}, {0, 'u'}, {0, 'e'}, {0, 'a'}, {0, 'a'}, {0, 'a'}, {0, 'a'}, {0, 'c'},      // 0x80
    {0, 'e'}, {0, 'e'}, {0, 'e'}, {0, 'i'}, {0, 'i'}, {0, 'i'}, {0, 'A'}, {0, 'A'},
    {0, 'E'}, {0, 'a'}, {0, 'A'}, {0, 'o'}, {0, 'o'}, {0, 'o'}, {0, 'u'}, {0, 'u'},      // 0x90
    {0, 'y'}, {0, 'O'}, {0, 'U'}, {0, 'c'}, {'}', 'L'}, {0, 'Y'}, {0, 'P'}, {0, 'f'},
    {0, 'a'}, {0, 'i'}, {0, 'o'}, {0, 'u'}, {0, 'n'}, {0, 'N'}, {0, 'a'}, {0, 'o'},      // 0xA0
    {0, '?'}, {0, '-'}, {0, '-'}, {0, '?'}, {0, '?'}, {0, '!'}, {0, '<'}, {0, '>'},
    {'a', '#'}, {'a', '#'}, {'a', '#'}, {'x', '|'}, {'u', '+'}, {'u', '+'}, {'u', '+'}, {'k', '+'},  // 0xB0
    {'k', '+'}, {'u', '+'}, {'x', '|'}, {'k', '+'}, {'j', '+'}, {'j', '+'}, {'j', '+'}, {'k', '+'},
    {'m', '+'}, {'v', '+'}, {'w', '+'}, {'t', '+'}, {'q', '-'}, {'n', '+'}, {'t', '+'}, {'t', '+'},  // 0xC0
    {'m', '+'}, {'l', '+'}, {'v', '+'}, {'w', '+'}, {'t', '+'}, {'q', '-'}, {'n', '+'}, {'v', '+'},
    {'v', '+'}, {'w', '+'}, {'w', '+'}, {'m', '+'}, {'m', '+'}, {'l', '+'}, {'l', '+'}, {'n', '+'},  // 0xD0
    {'n', '+'}, {'j', '+'}, {'l', '+'}, {'0', '#'}, {'0', '#'}, {'0', '#'}, {'0', '#'}, {'0', '#'},
    {0, 'a'}, {0, 'B'}, {0, 'G'}, {'{', 'p'}, {0, 'S'}, {0, 's'}, {0, 'u'}, {0, 't'},    // 0xE0
    {0, 'F'}, {0, 'O'}, {0, 'O'}, {0, 'd'}, {0, '8'}, {0, 'f'}, {0, 'e'}, {0, 'n'},
    {0, '='}, {'g', '#'}, {'z', '>'}, {'y', '<'}, {0, '|'}, {0, '|'}, {0, '/'}, {0, '~'},  // 0xF0
    {'f', 'o'}, {'~', '.'}, {'~', '.'}, {0, 'v'}, {0, 'n'}, {0, '2'}, {'0', '#'}, {0, ' '},
}};

}  // namespace pc
