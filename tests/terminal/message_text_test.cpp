// Outside text as a one-line message shows it.
#include <gtest/gtest.h>

#include "platform/terminal/message_text.h"
#include "platform/terminal/terminfo_check.h"

namespace term {
namespace {

TEST(MessageText, ControlCodesEscapedLettersKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain/path.json", "plain/path.json"},
        {"Zo\xc3\xab \xc3\x85sa", "Zo\xc3\xab \xc3\x85sa"},         // Zoë Åsa
        {"\x1b[2J", "\\e[2J"},
        {"1\n2\r3\t4", "1\\n2\\r3\\t4"},
        {"\a\b\v\f", "\\a\\b\\v\\f"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},                          // CSI as a C1 control in UTF-8
        {"\x9b" "2J", "\\x9b2J"},                                   // and as a byte of no UTF-8
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xe2\x82", "\\xe2\\x82"},                                 // a character cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                                 // an overlong "/"
        {"back\\slash", "back\\\\slash"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(escaped_for_message(text), shown) << text;
}

TEST(MessageText, LongTextCutAfterItsCharacters) {
    EXPECT_EQ(escaped_for_message(std::string(kLongestShown, 'a')), std::string(kLongestShown, 'a'));
    EXPECT_EQ(escaped_for_message(std::string(kLongestShown + 1, 'a')), std::string(kLongestShown, 'a') + "...");
    EXPECT_EQ(escaped_for_message(std::string(100000, '\n')).size(), 2 * kLongestShown + 3);
    EXPECT_EQ(escaped_for_message("abc\x1b", 3), "abc...");
    EXPECT_EQ(escaped_for_message("\xc3\xab\xc3\xab\xc3\xab", 2), "\xc3\xab\xc3\xab...");   // whole letters
    const std::string path(5000, 'p');
    EXPECT_EQ(escaped_for_message(path, std::string::npos), path);
}

// The terminal type named in a refusal is the environment's TERM, escaped.
TEST(MessageText, AnUnknownTerminalTypeIsQuoted) {
    const char* type = "x\x1b]0;owned\a\n";
    const std::string reason = terminfo::unusable_reason(type, escaped_for_message(type), 1);
    EXPECT_NE(reason.find("'x\\e]0;owned\\a\\n' (TERM)"), std::string::npos) << reason;
    EXPECT_EQ(reason.find_first_of("\x1b\a\n"), std::string::npos) << reason;
}

}  // namespace
}  // namespace term
