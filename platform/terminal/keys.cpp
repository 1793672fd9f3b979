#include "platform/terminal/keys.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/pc.h"
#include "platform/cp437.h"

namespace term {
namespace {

struct KeyCode {
    TermKey key;
    std::uint16_t pc;
};

constexpr std::array<KeyCode, 25> kKeyCodes = {{
    {TermKey::up, pc::key::up},
    {TermKey::down, pc::key::down},
    {TermKey::left, pc::key::left},
    {TermKey::right, pc::key::right},
    {TermKey::page_up, pc::key::page_up},
    {TermKey::page_down, pc::key::page_down},
    {TermKey::home, pc::key::home},
    {TermKey::end, pc::key::end},
    {TermKey::insert, pc::key::insert},
    {TermKey::del, pc::key::del},
    {TermKey::backspace, pc::key::backspace},
    {TermKey::enter, pc::key::enter},
    {TermKey::back_tab, 15 * 256},   // Shift-Tab: scan code 15, no character
    {TermKey::f1, pc::key::function(1)},
    {TermKey::f2, pc::key::function(2)},
    {TermKey::f3, pc::key::function(3)},
    {TermKey::f4, pc::key::function(4)},
    {TermKey::f5, pc::key::function(5)},
    {TermKey::f6, pc::key::function(6)},
    {TermKey::f7, pc::key::function(7)},
    {TermKey::f8, pc::key::function(8)},
    {TermKey::f9, pc::key::function(9)},
    {TermKey::f10, pc::key::function(10)},
    {TermKey::f11, pc::key::function(11)},
    {TermKey::f12, pc::key::function(12)},
}};

// The scan codes of the keys that give an Alt code, by the character the key
// types without Shift. Digits and "-" and "=" have their own codes from 120.
constexpr std::string_view kAltRows[] = {
    "qwertyuiop[]",   // scan codes 16 to 27
    "asdfghjkl;'`",   // 30 to 41
    "\\zxcvbnm,./",    // 43 to 53
};
constexpr int kAltRowStart[] = {16, 30, 43};
constexpr std::string_view kAltTopRow = "1234567890-=";   // 120 to 131

// Alt with the cursor and editing keys: the enhanced keyboard's scan codes.
constexpr std::array<std::pair<TermKey, int>, 10> kAltScanCodes = {{
    {TermKey::home, 151}, {TermKey::up, 152},       {TermKey::page_up, 153}, {TermKey::left, 155},
    {TermKey::right, 157}, {TermKey::end, 159},     {TermKey::down, 160},    {TermKey::page_down, 161},
    {TermKey::insert, 162}, {TermKey::del, 163},
}};

// F1..F10 with Shift, Ctrl and Alt: three runs of ten scan codes from 84;
// F11 and F12 come after the plain ones, from 135.
std::uint16_t function_key(int n, Modifier modifier) {
    const int step = static_cast<int>(modifier);   // none 0, shift 1, ctrl 2, alt 3
    const int scan = n <= 10 ? (step == 0 ? 58 + n : 73 + 10 * step + n) : 122 + n + 2 * step;
    return static_cast<std::uint16_t>(scan * 256);
}

}  // namespace

std::uint16_t pc_key(TermKey key) {
    for (const KeyCode& k : kKeyCodes)
        if (k.key == key) return k.pc;
    return 0;
}

std::uint16_t pc_key(TermKey key, Modifier modifier) {
    if (key >= TermKey::f1 && key <= TermKey::f12)
        return function_key(static_cast<int>(key) - static_cast<int>(TermKey::f1) + 1, modifier);
    if (modifier != Modifier::alt) return pc_key(key);
    for (const auto& [named, scan] : kAltScanCodes)
        if (named == key) return static_cast<std::uint16_t>(scan * 256);
    if (key == TermKey::enter) return *pc_alt_key(U'\r');
    if (key == TermKey::backspace) return *pc_alt_key(U'\x7f');
    return pc_key(key);
}

std::optional<std::uint16_t> pc_key_for_character(char32_t ch) {
    if (ch == 0) return std::nullopt;
    // Terminals send DEL for Backspace; the keypad's Enter comes as a line feed.
    if (ch == 0x7F) return pc::key::backspace;
    if (ch == '\n') return pc::key::enter;
    if (ch < 0x80) return static_cast<std::uint16_t>(ch);
    // Only the code page's upper half: a typed picture character such as the
    // note sign must not turn into the control key that shares its code.
    const std::optional<std::uint8_t> code = pc::unicode_to_cp437(ch);
    if (code && *code >= 0x80) return *code;
    return std::nullopt;
}

std::optional<std::uint16_t> pc_alt_key(char32_t ch) {
    const auto scan = [](int code) { return std::optional<std::uint16_t>(static_cast<std::uint16_t>(code * 256)); };
    if (ch >= U'A' && ch <= U'Z') ch = ch - U'A' + U'a';
    if (ch == U'\r' || ch == U'\n') return scan(28);
    if (ch == 0x7F || ch == U'\b') return scan(14);
    if (ch == U'\t') return scan(165);
    if (ch == 0x1B) return scan(1);
    if (ch == U' ') return static_cast<std::uint16_t>(' ');   // Alt-Space types a blank
    if (ch >= 0x80 || ch < 0x20) return std::nullopt;
    const char c = static_cast<char>(ch);
    if (const auto at = kAltTopRow.find(c); at != std::string_view::npos) return scan(120 + static_cast<int>(at));
    for (std::size_t row = 0; row < 3; ++row)
        if (const auto at = kAltRows[row].find(c); at != std::string_view::npos)
            return scan(kAltRowStart[row] + static_cast<int>(at));
    return std::nullopt;
}

}  // namespace term
