#include "platform/terminal/curses_keys.h"

#include <array>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace term {
namespace {

struct CursesKey {
    int code;
    TermKey key;
};

// The keypad's own keys (A1 ... C3) as the cursor keys they stand for,
// Find/Select as some terminals name Home and End, and the cursor keys with
// Shift as the keys themselves, as the PC's keyboard gives them.
constexpr std::array<CursesKey, 41> kCursesKeys = {{
    {KEY_UP, TermKey::up},           {KEY_DOWN, TermKey::down},       {KEY_LEFT, TermKey::left},
    {KEY_RIGHT, TermKey::right},     {KEY_PPAGE, TermKey::page_up},   {KEY_NPAGE, TermKey::page_down},
    {KEY_HOME, TermKey::home},       {KEY_END, TermKey::end},         {KEY_IC, TermKey::insert},
    {KEY_DC, TermKey::del},          {KEY_BACKSPACE, TermKey::backspace}, {KEY_ENTER, TermKey::enter},
    {KEY_BTAB, TermKey::back_tab},   {KEY_A1, TermKey::home},         {KEY_A3, TermKey::page_up},
    {KEY_C1, TermKey::end},          {KEY_C3, TermKey::page_down},    {KEY_FIND, TermKey::home},
    {KEY_SELECT, TermKey::end},      {KEY_F(1), TermKey::f1},         {KEY_F(2), TermKey::f2},
    {KEY_F(3), TermKey::f3},         {KEY_F(4), TermKey::f4},         {KEY_F(5), TermKey::f5},
    {KEY_F(6), TermKey::f6},         {KEY_F(7), TermKey::f7},         {KEY_F(8), TermKey::f8},
    {KEY_F(9), TermKey::f9},         {KEY_F(10), TermKey::f10},       {KEY_F(11), TermKey::f11},
    {KEY_F(12), TermKey::f12},
    {KEY_SR, TermKey::up},           {KEY_SF, TermKey::down},         {KEY_SLEFT, TermKey::left},
    {KEY_SRIGHT, TermKey::right},    {KEY_SPREVIOUS, TermKey::page_up}, {KEY_SNEXT, TermKey::page_down},
    {KEY_SHOME, TermKey::home},      {KEY_SEND, TermKey::end},        {KEY_SIC, TermKey::insert},
    {KEY_SDC, TermKey::del},
}};

}  // namespace

std::optional<TermKey> named_key(int curses_code) {
    for (const CursesKey& k : kCursesKeys)
        if (k.code == curses_code) return k.key;
    return std::nullopt;
}

}  // namespace term
