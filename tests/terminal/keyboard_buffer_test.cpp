// The PC's keyboard buffer as a terminal fills it: a flood of keys (a paste)
// keeps the first ones, up to the buffer's size, and drops the rest with one
// beep, not one per key; a new flood after the buffer was read empty beeps
// again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"
#include "tests/support/test_host.h"

namespace pc {
namespace {

std::vector<InputEvent> keys(char first, std::size_t count) {
    std::vector<InputEvent> events;
    for (std::size_t i = 0; i < count; ++i) events.push_back(InputEvent::key_code(static_cast<std::uint16_t>(first + i % 26)));
    return events;
}

std::size_t read_all(Pc& pc) {
    std::size_t n = 0;
    while (pc.key_waiting()) {
        pc.read_key();
        ++n;
    }
    return n;
}

TEST(KeyboardBuffer, AFloodKeepsTheFirstKeysAndBeepsOnce) {
    TestHost host;
    Pc pc(host);
    host.together(keys('a', Pc::kKeyBufferSize + 500)).together(keys('a', 50)).together(keys('a', Pc::kKeyBufferSize + 1));
    pc.idle();
    pc.idle();   // more while the buffer is still full: no second beep
    EXPECT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(pc.read_key(), 'a');
    EXPECT_EQ(read_all(pc), Pc::kKeyBufferSize - 1);
    pc.idle();   // read empty, then another flood: one beep more
    EXPECT_EQ(host.sounds.size(), 2u);
    EXPECT_EQ(read_all(pc), Pc::kKeyBufferSize);
}

TEST(KeyboardBuffer, ANameOrARowOfDigitsFitsWhole) {
    TestHost host;
    Pc pc(host);
    host.together(keys('0', 80));
    pc.idle();
    EXPECT_EQ(read_all(pc), 80u);
    EXPECT_TRUE(host.sounds.empty());
}

}  // namespace
}  // namespace pc
