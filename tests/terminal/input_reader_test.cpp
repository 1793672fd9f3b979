// The reader between the terminal and the parser: it blocks without a time
// limit when nothing is pending, waits only as long as the escape or paste
// wait while a sequence or a paste is open, and lets go of the buttons when
// the window's size changes.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc.h"
#include "platform/terminal/input_reader.h"

namespace term {
namespace {

using pc::InputEvent;

struct ScriptedSource final : InputSource {
    std::deque<std::pair<Got, std::string>> script;
    std::vector<int> timeouts;   // what each read was asked to wait

    Got read(int timeout_ms, std::string& bytes) override {
        timeouts.push_back(timeout_ms);
        if (script.empty()) return Got::nothing;
        auto [got, text] = script.front();
        script.pop_front();
        bytes += text;
        return got;
    }
};

TEST(InputReader, BlocksUnlessASequenceIsOpen) {
    ScriptedSource source;
    source.script = {{InputSource::Got::bytes, "a\x1b"}, {InputSource::Got::nothing, ""}};
    InputReader reader(source, InputSetup{}, 25);
    std::vector<InputEvent> out;
    EXPECT_EQ(reader.read(-1, out), InputReader::Got::input);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, 'a');
    reader.read(-1, out);   // Escape is held: this read waits at most the escape wait
    ASSERT_EQ(source.timeouts.size(), 2u);
    EXPECT_EQ(source.timeouts[0], -1);
    EXPECT_GE(source.timeouts[1], 0);
    EXPECT_LE(source.timeouts[1], 25);
    EXPECT_EQ(reader.read(0, out), InputReader::Got::nothing);   // a poll stays a poll
    EXPECT_EQ(source.timeouts.back(), 0);
}

TEST(InputReader, ALoneEscapeOnceTheWaitHasRunOut) {
    ScriptedSource source;
    source.script = {{InputSource::Got::bytes, "\x1b"}};
    InputReader reader(source, InputSetup{}, 0);
    std::vector<InputEvent> out;
    reader.read(-1, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(reader.read(-1, out), InputReader::Got::input);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, pc::key::escape);
    reader.read(-1, out);   // nothing held now: no time limit again
    EXPECT_EQ(source.timeouts.back(), -1);
}

TEST(InputReader, APasteWaitsLongerThanASequence) {
    ScriptedSource source;
    source.script = {{InputSource::Got::bytes, "\x1b[200~ab"}};
    InputReader reader(source, InputSetup{}, 25);
    std::vector<InputEvent> out;
    reader.read(-1, out);
    reader.read(-1, out);
    EXPECT_GT(source.timeouts.back(), 25);
    EXPECT_LE(source.timeouts.back(), InputReader::kPasteWait);
}

TEST(InputReader, AResizeLetsGoOfTheButtons) {
    ScriptedSource source;
    source.script = {{InputSource::Got::bytes, "\x1b[<0;10;5M"}, {InputSource::Got::resize, ""}};
    InputReader reader(source, InputSetup{}, 25);
    std::vector<InputEvent> out;
    reader.read(-1, out);
    ASSERT_EQ(out.size(), 1u);
    out.clear();
    EXPECT_EQ(reader.read(-1, out), InputReader::Got::resize);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::mouse_release);
}

}  // namespace
}  // namespace term
