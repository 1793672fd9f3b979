#include "platform/terminal/keys.h"

#include <array>

#include "platform/pc.h"
#include "platform/terminal/cp437.h"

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

}  // namespace

std::uint16_t pc_key(TermKey key) {
    for (const KeyCode& k : kKeyCodes)
        if (k.key == key) return k.pc;
    return 0;
}

std::optional<std::uint16_t> pc_key_for_character(char32_t ch) {
    if (ch == 0) return std::nullopt;
    // Terminals send DEL for Backspace; the keypad's Enter comes as a line feed.
    if (ch == 0x7F) return pc::key::backspace;
    if (ch == '\n') return pc::key::enter;
    if (ch < 0x80) return static_cast<std::uint16_t>(ch);
    // Only the code page's upper half: a typed picture character such as the
    // note sign must not turn into the control key that shares its code.
    const std::optional<std::uint8_t> code = unicode_to_cp437(ch);
    if (code && *code >= 0x80) return *code;
    return std::nullopt;
}

}  // namespace term
