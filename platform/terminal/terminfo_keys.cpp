#include "platform/terminal/terminfo_keys.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace term {
namespace {

struct Capability {
    const char* name;
    TermKey key;
};

// The keypad's own keys (A1 ... C3) as the cursor keys they stand for,
// Find/Select as some terminals name Home and End, and the keys with Shift
// as the keys themselves, as the PC's keyboard gives them.
constexpr Capability kKeyCapabilities[] = {
    {"kcuu1", TermKey::up},      {"kcud1", TermKey::down},     {"kcub1", TermKey::left},
    {"kcuf1", TermKey::right},   {"kpp", TermKey::page_up},    {"knp", TermKey::page_down},
    {"khome", TermKey::home},    {"kend", TermKey::end},       {"kich1", TermKey::insert},
    {"kdch1", TermKey::del},     {"kbs", TermKey::backspace},  {"kent", TermKey::enter},
    {"kcbt", TermKey::back_tab}, {"ka1", TermKey::home},       {"ka3", TermKey::page_up},
    {"kc1", TermKey::end},       {"kc3", TermKey::page_down},  {"kfnd", TermKey::home},
    {"kslt", TermKey::end},      {"kf1", TermKey::f1},         {"kf2", TermKey::f2},
    {"kf3", TermKey::f3},        {"kf4", TermKey::f4},         {"kf5", TermKey::f5},
    {"kf6", TermKey::f6},        {"kf7", TermKey::f7},         {"kf8", TermKey::f8},
    {"kf9", TermKey::f9},        {"kf10", TermKey::f10},       {"kf11", TermKey::f11},
    {"kf12", TermKey::f12},      {"kri", TermKey::up},         {"kind", TermKey::down},
    {"kLFT", TermKey::left},     {"kRIT", TermKey::right},     {"kPRV", TermKey::page_up},
    {"kNXT", TermKey::page_down}, {"kHOM", TermKey::home},     {"kEND", TermKey::end},
    {"kIC", TermKey::insert},    {"kDC", TermKey::del},
};

// A key string of xterm's form with a modifier: ESC [ digits ; digits final.
bool xterm_modified(std::string_view s) {
    if (!s.starts_with("\x1b[")) return false;
    const std::size_t semicolon = s.find(';');
    if (semicolon == std::string_view::npos || semicolon < 3 || s.size() < semicolon + 3) return false;
    for (std::size_t i = 2; i + 1 < s.size(); ++i)
        if (i != semicolon && (s[i] < '0' || s[i] > '9')) return false;
    return true;
}

}  // namespace

InputSetup terminal_input_setup(bool utf8) {
    InputSetup setup;
    setup.utf8 = utf8;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const wint_t ch = btowc(b);
        setup.upper_half[static_cast<std::size_t>(b - 0x80)] = ch == WEOF ? 0 : static_cast<char32_t>(ch);
    }
    for (const Capability& c : kKeyCapabilities) {
        const char* s = tigetstr(c.name);
        if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0') continue;
        setup.terminal_keys.push_back({s, c.key});
    }
    setup.xterm_modifiers = std::any_of(setup.terminal_keys.begin(), setup.terminal_keys.end(),
                                        [](const KeyString& k) { return xterm_modified(k.bytes); });
    return setup;
}

}  // namespace term
