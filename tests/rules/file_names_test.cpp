// The names of the files a character is kept in.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "rules/file_names.h"

namespace gen {
namespace {

bool plain_ascii_letters(const std::string& text) {
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return !text.empty();
}

TEST(FileNames, TheNamePart) {
    // Names in code page 437, as the programs keep them.
    const std::pair<const char*, const char*> cases[] = {
        {"\x8fsa \x99" "berg", "Asa-Oberg"},           // Åsa Öberg
        {"Zo\x89", "Zoe"},                              // Zoë
        {"Ren\x82" "e *the* |Bold|", "Renee-the-Bold"},
        {"Stra\xe1" "e \x92ther", "Strasse-AEther"},   // Straße Æther
        {"Thorn Ironhand", "Thorn-Ironhand"},
        {"Zyx Mutant Longname ", "Zyx-Mutant-Longname"},
        {"  Leading blanks", "Leading-blanks"},
        {"../../etc/passwd", "etc-passwd"},
        {"a/b", "a-b"},
        {"a - b--c", "a-b-c"},
        {"x-y_z9", "x-y_z9"},
        {"\xe0\xe2 Alpha", "Alpha"},                     // Greek letters have no Latin base
        {"Bo \xab Bo", "Bo-Bo"},                        // ½ is no letter
        {"a\x1b[2Jb", "a-2Jb"},
        {"", "ALTERGEN"},
        {"..", "ALTERGEN"},
        {" ", "ALTERGEN"},
        {"\xe0\xe3", "ALTERGEN"},
    };
    for (const auto& [name, part] : cases) EXPECT_EQ(file_name_part(name, "ALTERGEN"), part) << name;
}

// Every letter of the code page's upper half that is a Latin letter (the
// Latin-1 letters and ƒ) has a base in plain letters; every other code
// leaves nothing.
TEST(FileNames, EveryLatinLetterOfTheCodePageHasItsBase) {
    for (int code = 0x80; code <= 0xff; ++code) {
        const char32_t glyph = pc::cp437_to_unicode(static_cast<std::uint8_t>(code));
        const bool latin = (glyph >= 0xc0 && glyph <= 0xff && glyph != 0xd7 && glyph != 0xf7) || glyph == 0x192;
        const std::string part = file_name_part(std::string(1, static_cast<char>(code)), "");
        if (latin)
            EXPECT_TRUE(plain_ascii_letters(part)) << std::hex << code << ": " << part;
        else
            EXPECT_EQ(part, "") << std::hex << code;
    }
}

TEST(FileNames, TheStem) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 3;
    local.tm_hour = 4;
    local.tm_min = 5;
    local.tm_sec = 6;
    EXPECT_EQ(file_stem("\x8fsa \x99" "berg", "HUMANGEN", local), "Asa-Oberg-20260103-040506");
    EXPECT_EQ(file_stem("", "HUMANGEN", local), "HUMANGEN-20260103-040506");
}

}  // namespace
}  // namespace gen
