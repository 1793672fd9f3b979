/*
 * Checks the code page 437 tables from code to glyph and back, and the substitutes in line-drawing
 * letters and plain ASCII. Loops over the code range test general rules, and tables of chosen
 * codes pin exact values. The last tests run whole strings through sheet_to_utf8 and
 * utf8_to_cp437. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace pc {
namespace {

TEST(Cp437, EveryCodeWithAGlyphComesBackFromIt) {
    // Codes 0 and 255 stay out of the round trip: both show as a space, which has to come back as
    // 32.
    for (int code = 1; code < 255; ++code) {
        const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
        EXPECT_EQ(unicode_to_cp437(glyph), code) << code;
    }
}

TEST(Cp437, GlyphsAreWhatThePcShowed) {
    const std::pair<int, char32_t> cases[] = {
        {0x00, U' '},      {0xFF, U' '},      {0x01, U'\u263A'}, {0x0D, U'\u266A'}, {0x18, U'\u2191'},
        {0x19, U'\u2193'}, {0x12, U'\u2195'}, {0x7F, U'\u2302'}, {0x41, U'A'},      {0x82, U'\u00E9'},
        {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xBC, U'\u255D'},
        {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xFE, U'\u25A0'},
    };
    for (const auto& [code, glyph] : cases) EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(code)), glyph) << code;
}

TEST(Cp437, NoCodeShowsAsAControlCharacter) {
    for (int code = 0; code < 256; ++code) {
        const char32_t g = cp437_to_unicode(static_cast<std::uint8_t>(code));
        // The two ranges are the controls below 0x20, and DEL with the C1 controls, 0x7F to 0x9F.
        EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << code;
    }
}

TEST(Cp437, CharactersWithoutACodeHaveNone) {
    // U+0000 and U+001B must not map to the codes of the same number, which show as a space and a
    // left arrow. An optional holding 0 would count as a value here.
    for (const char32_t ch : {U'\u20AC', U'\u4E2D', U'\u00A0', U'\0', U'\x1B', U'\u2603'})
        EXPECT_FALSE(unicode_to_cp437(ch)) << static_cast<unsigned>(ch);
}

TEST(Cp437, SubstitutesUseLineDrawingForBoxesAndPlainLettersElsewhere) {
    struct Case {
        int code;
        char acs;
        char ascii;
    };
    // An acs of 0 means there is no line-drawing letter and only the ASCII form exists. Double and
    // single corners share a letter: 0xC9 and 0xDA both give 'l'.
    const Case cases[] = {
        {0xC9, 'l', '+'}, {0xBB, 'k', '+'}, {0xC8, 'm', '+'}, {0xBC, 'j', '+'}, {0xCD, 'q', '-'},
        {0xBA, 'x', '|'}, {0xDA, 'l', '+'}, {0xC4, 'q', '-'}, {0xCC, 't', '+'}, {0xB9, 'u', '+'},
        {0xCE, 'n', '+'}, {0x18, '-', '^'}, {0x19, '.', 'v'}, {0xB0, 'a', '#'}, {0xDB, '0', '#'},
        {0x82, 0, 'e'},   {0x12, 0, '|'},   {'A', 0, 'A'},    {0x00, 0, ' '},   {0xFF, 0, ' '},
    };
    for (const Case& c : cases) {
        const Substitute s = cp437_substitute(static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(s.acs, c.acs) << c.code;
        EXPECT_EQ(s.ascii, c.ascii) << c.code;
    }
}

TEST(Cp437, EverySubstituteIsPlainAscii) {
    const std::string acs_letters = "`afgjklmnopqrstuvwxyz{|}~,+.-0hi";
    for (int code = 0; code < 256; ++code) {
        const Substitute s = cp437_substitute(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(s.ascii >= 0x20 && s.ascii < 0x7F) << code;
        EXPECT_TRUE(s.acs == 0 || acs_letters.find(s.acs) != std::string::npos) << code;
    }
}

TEST(Cp437, SheetKeepsLineEndsAndFormFeedAndShowsOtherControlCodes) {
    EXPECT_EQ(sheet_to_utf8("Name: Ren\x82\r\n\f\r\n"), "Name: Ren\u00e9\r\n\f\r\n");
    // An escape or a bell from the page never reaches the printer as such.
    EXPECT_EQ(sheet_to_utf8("\x1b" "E\x07\t\xc9\xcd"), "\u2190E\u2022\u25cb\u2554\u2550");
    // The explicit length keeps the NUL inside the string; it and 0xFF both come out as spaces.
    EXPECT_EQ(sheet_to_utf8(std::string("a\0b\xff", 4)), "a b ");
}

// Text from a file: strict UTF-8, and only what the code page has.
TEST(Cp437, Utf8TextInTheCodePage) {
    // Empty text converts to an empty string, while nullopt means the whole text was refused.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Ren\u00e9e", "Ren\x82" "e"},
        {"\u2554\u2550\u2557", "\xc9\xcd\xbb"},
        {"plain ASCII ~", "plain ASCII ~"},
        {"", ""},
        {"\u4e2d", std::nullopt},             // not in the code page
        {"\xe9", std::nullopt},               // Latin-1, not UTF-8
        {"\xc3", std::nullopt},               // cut short
        {"\xc0\xaf", std::nullopt},          // overlong "/"
        {"\xed\xa0\x80", std::nullopt},     // a surrogate
        {"\xf4\x90\x80\x80", std::nullopt},  // past U+10FFFF
    };
    for (const auto& [utf8, cp437] : cases) EXPECT_EQ(utf8_to_cp437(utf8), cp437) << utf8;
}

}  // namespace
}  // namespace pc
