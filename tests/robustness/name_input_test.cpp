// A name that arrives with control codes, an escape sequence, a letter of
// the upper half of the code page and 10,000 pasted characters in one
// wake-up: the record keeps 20 printable characters, and neither the page's
// name line nor the printer gets a control code.
#include <gtest/gtest.h>

#include "programs/driver.h"
#include "tests/support/forced_draws.h"
#include "tests/support/test_host.h"

namespace {

TEST(NameInput, ControlCodesAndALongPasteLeaveTwentyPrintableCharacters) {
    pc::TestHost host;
    pc::Pc pc(host);
    gen::testing::ForcedDraws draws;
    gen::Character ch;
    std::vector<pc::InputEvent> typed;
    for (const int k : {27, int{'['}, int{'3'}, int{'1'}, int{'m'}, int{'Z'}, 137})
        typed.push_back(pc::InputEvent::key_code(static_cast<std::uint16_t>(k)));
    for (std::uint16_t k = 1; k < 32; ++k)
        if (k != pc::key::backspace && k != pc::key::enter) typed.push_back(pc::InputEvent::key_code(static_cast<std::uint16_t>(k)));
    typed.push_back(pc::InputEvent::key_code(127));
    for (int i = 0; i < 10000; ++i) typed.push_back(pc::InputEvent::key_code(static_cast<std::uint16_t>('a' + i % 26)));

    host.keys("Y").key(13).keys("444Y").key(13);
    host.together(typed).key(13);
    std::string called;
    host.on_wait = [&](const pc::Screen& s) {
        if (pc::row_text(s, 21).rfind("Then you shall be called ", 0) == 0) called = pc::row_text(s, 21);
    };
    host.key(' ').keys({pc::key::down, 13}).keys({pc::key::end, 13}).keys("Y");
    EXPECT_THROW(gen::run_generator(gen::humangen_profile(), pc, draws, ch), pc::ProgramStarted);

    const std::string name = "[31mZ\x89" "abcdefghijklmn";
    EXPECT_EQ(ch.character_name, name);
    EXPECT_EQ(called, ("Then you shall be called " + name).append(80 - 25 - 20, ' '));
    ASSERT_NE(host.printed.find("Name: " + name), std::string::npos);
    for (const char c : host.printed) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE((b >= 32 && b != 127) || b == '\r' || b == '\n' || b == '\f') << "byte " << int{b};
    }
}

}  // namespace
