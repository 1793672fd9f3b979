#include <gtest/gtest.h>

#include "platform/terminal/colours.h"

namespace term {
namespace {

TEST(Colours, PcColoursBecomeTerminalColoursWithRedAndBlueSwapped) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminal_colour(pc), expected[pc]) << pc;
}

TEST(Colours, ModeFollowsWhatTheTerminalOffers) {
    EXPECT_EQ(colour_mode_for(256, 65536), ColourMode::sixteen);
    EXPECT_EQ(colour_mode_for(16, 256), ColourMode::sixteen);
    EXPECT_EQ(colour_mode_for(16, 128), ColourMode::eight);   // one pair short of 128 + pair 0
    EXPECT_EQ(colour_mode_for(8, 64), ColourMode::eight);
    EXPECT_EQ(colour_mode_for(0, 0), ColourMode::none);
    EXPECT_EQ(colour_mode_for(2, 2), ColourMode::none);
}

// For every attribute byte: the pair it is drawn with holds its colours, and
// bright and blink come out as the mode says.
TEST(Colours, EveryAttributeIsShownInItsOwnColours) {
    for (int attr = 0; attr < 256; ++attr) {
        const int fg = attr & 15;
        const int bg = (attr >> 4) & 7;
        const bool blink = (attr & 0x80) != 0;

        const CellLook sixteen = cell_look(static_cast<std::uint8_t>(attr), ColourMode::sixteen);
        ASSERT_GE(sixteen.pair, 1);
        ASSERT_LE(sixteen.pair, pair_count(ColourMode::sixteen));
        const PairColours s = pair_colours(sixteen.pair, ColourMode::sixteen);
        EXPECT_EQ(s.foreground, terminal_colour(fg)) << attr;
        EXPECT_EQ(s.background, terminal_colour(bg)) << attr;
        EXPECT_EQ(sixteen, (CellLook{sixteen.pair, false, blink, false})) << attr;

        const CellLook eight = cell_look(static_cast<std::uint8_t>(attr), ColourMode::eight);
        ASSERT_GE(eight.pair, 0);
        ASSERT_LE(eight.pair, pair_count(ColourMode::eight));
        const PairColours e = pair_colours(eight.pair, ColourMode::eight);
        EXPECT_EQ(e.foreground, terminal_colour(fg & 7)) << attr;
        EXPECT_EQ(e.background, terminal_colour(bg)) << attr;
        EXPECT_EQ(eight, (CellLook{eight.pair, fg >= 8, blink, false})) << attr;
    }
}

TEST(Colours, EightColourModeDrawsGreyOnBlackInThePairTheTerminalStartsWith) {
    EXPECT_EQ(cell_look(0x07, ColourMode::eight).pair, 0);
    EXPECT_EQ(cell_look(0x00, ColourMode::eight).pair, 7);
    EXPECT_EQ(cell_look(0x1E, ColourMode::eight), (CellLook{14, true, false, false}));   // yellow on blue
    EXPECT_EQ(cell_look(0x1E, ColourMode::sixteen).pair, 1 + 16 + 14);
}

TEST(Colours, WithoutColourDarkOnLightIsReverseVideo) {
    EXPECT_EQ(cell_look(0x70, ColourMode::none), (CellLook{0, false, false, true}));   // black on grey
    EXPECT_EQ(cell_look(0x61, ColourMode::none), (CellLook{0, false, false, true}));   // the bar: blue on brown
    EXPECT_EQ(cell_look(0x1E, ColourMode::none), (CellLook{0, true, false, false}));   // a window: yellow on blue
    EXPECT_EQ(cell_look(0x07, ColourMode::none), (CellLook{0, false, false, false}));  // a shadow
    EXPECT_EQ(cell_look(0x0F, ColourMode::none), (CellLook{0, true, false, false}));
    EXPECT_EQ(cell_look(0x87, ColourMode::none), (CellLook{0, false, true, false}));
    EXPECT_EQ(cell_look(0x00, ColourMode::none), (CellLook{0, false, false, false}));
}

}  // namespace
}  // namespace term
