// Terminal keys as PC key codes: the input parser names the
// keys it decodes (input_parser.cpp) and this file gives their PC codes.
#pragma once

#include <cstdint>
#include <optional>

namespace term {

enum class TermKey : std::uint8_t {
    up, down, left, right, page_up, page_down, home, end, insert, del,
    backspace, enter, back_tab,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

// The PC code of a named key.
std::uint16_t pc_key(TermKey key);

// A modifier held with a named key, as a terminal reports it.
enum class Modifier : std::uint8_t { none, shift, ctrl, alt };

// The PC code of a named key with a modifier, as the PC's keyboard gives it:
// Shift or Ctrl with a cursor or editing key is that key, Alt with one is its
// Alt code; the function keys have a code of their own with each modifier.
std::uint16_t pc_key(TermKey key, Modifier modifier);

// The PC code of a typed character (a Unicode scalar from the terminal):
// ASCII as itself (DEL as Backspace, line feed as Enter, NUL none), any
// other character its code page 437 code from 128 up, or none.
std::optional<std::uint16_t> pc_key_for_character(char32_t ch);

// The PC code of Alt with the key whose character is `ch` (a terminal sends
// Alt as Escape followed at once by the key): the Alt codes of the letters,
// digits and punctuation keys, Enter, Backspace, Tab and Escape; none for
// characters the PC has no Alt code for.
std::optional<std::uint16_t> pc_alt_key(char32_t ch);

}  // namespace term
