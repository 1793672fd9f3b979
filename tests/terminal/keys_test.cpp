/*
 * Checks the tables that turn named keys, typed characters and Alt combinations into PC key codes.
 * A key with a character gives that character's code; the others give scan code * 256, so Up is 72
 * * 256 = 18432. The character and Alt lookups can also come back empty, which means that nothing
 * is typed. Each lookup is called directly, with no parser or shared state between cases.
 */
#include <gtest/gtest.h>

#include "platform/terminal/keys.h"

namespace term {
namespace {

TEST(Keys, NamedKeysGiveTheirPcCodes) {
    const std::pair<TermKey, int> cases[] = {
        {TermKey::up, 18432},        {TermKey::down, 20480},   {TermKey::left, 19200},  {TermKey::right, 19712},
        {TermKey::page_up, 18688},   {TermKey::page_down, 20736}, {TermKey::home, 18176}, {TermKey::end, 20224},
        {TermKey::insert, 82 * 256}, {TermKey::del, 83 * 256}, {TermKey::backspace, 8}, {TermKey::enter, 13},
        {TermKey::back_tab, 15 * 256}, {TermKey::f1, 59 * 256}, {TermKey::f2, 60 * 256}, {TermKey::f10, 68 * 256},
        {TermKey::f11, 133 * 256},   {TermKey::f12, 134 * 256},
    };
    for (const auto& [key, code] : cases) EXPECT_EQ(pc_key(key), code) << static_cast<int>(key);
}

// Both line ends give Enter and both 8 and 127 give Backspace. Characters beyond ASCII give their
// code page number: é is 0x82.
TEST(Keys, TypedCharactersGiveTheirCodes) {
    const std::pair<char32_t, int> cases[] = {
        {U'a', 97},  {U'Z', 90},  {U' ', 32},  {U'~', 126}, {U'\r', 13},  {U'\n', 13},       {U'\t', 9},
        {U'\x1b', 27}, {U'\x08', 8}, {U'\x7f', 8}, {U'\x01', 1},
        {U'\u00e9', 0x82}, {U'\u00c7', 0x80}, {U'\u00df', 0xE1}, {U'\u00a3', 0x9C}, {U'\u2554', 0xC9},
    };
    for (const auto& [ch, code] : cases) EXPECT_EQ(pc_key_for_character(ch), code) << static_cast<unsigned>(ch);
}

TEST(Keys, CharactersWithoutAPcKeyAreDropped) {
    // The picture characters share their codes with control keys (the note
    // sign is 13, Enter), so typing one must not act as that key.
    for (const char32_t ch : {U'\0', U'\u266a', U'\u263a', U'\u2191', U'\u20ac', U'\u4e2d', U'\U0001F600'})
        EXPECT_FALSE(pc_key_for_character(ch)) << static_cast<unsigned>(ch);
}

// The table holds scan codes, and letter case makes no difference: Y is 21, as y would be.
TEST(Keys, AltWithAKeyGivesItsPcAltCode) {
    const std::pair<char32_t, int> cases[] = {
        {U'q', 16}, {U'p', 25}, {U'a', 30}, {U'l', 38}, {U'z', 44}, {U'm', 50}, {U'Y', 21}, {U'N', 49},
        {U'1', 120}, {U'9', 128}, {U'0', 129}, {U'-', 130}, {U'=', 131}, {U'[', 26}, {U'`', 41},
        {U'\\', 43}, {U'/', 53}, {U'\r', 28}, {U'\x7f', 14}, {U'\t', 165}, {U'\x1b', 1},
    };
    for (const auto& [ch, scan] : cases) EXPECT_EQ(pc_alt_key(ch), scan * 256) << static_cast<unsigned>(ch);
    // Alt-Space is the exception, a plain blank instead of a scan code.
    EXPECT_EQ(pc_alt_key(U' '), 32);
    for (const char32_t ch : {U'!', U'\x01', U'\u00e9'}) EXPECT_FALSE(pc_alt_key(ch)) << static_cast<unsigned>(ch);
}

}  // namespace
}  // namespace term
