/*
 * Checks how PC attribute bytes become terminal colours, from single colours through the choice of
 * a mode to the look of a whole cell. The environment yields a ColourChoice, that choice and the
 * terminal's colour and pair counts yield a ColourMode, and the mode decides which pair and flags
 * cell_look returns. Expected palette entries are computed here independently, and pairs are
 * mostly checked by looking their colours up again with pair_colours.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/terminal/colours.h"

namespace term {
namespace {

TEST(Colours, PcColoursBecomeTerminalColoursWithRedAndBlueSwapped) {
    // The PC has blue in bit 0 and red in bit 2, the terminal the other way round, so 1 becomes 4
    // and 3 becomes 6, while 5, with both bits set, stays 5. The bright bit, 8, is kept: 9 becomes
    // 12.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminal_colour(pc), expected[pc]) << pc;
}

// The xterm palette beyond its first 16 entries, worked out here from its
// definition: a 6 x 6 x 6 cube with the levels 0, 95, 135, 175, 215, 255,
// then 24 greys from 8 in steps of 10.
Rgb xterm_entry(int index) {
    // The greys run from 8 at index 232 to 238 at index 255.
    if (index >= 232) {
        const int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    const int levels[6] = {0, 95, 135, 175, 215, 255};
    // The index without its offset is a three-digit number in base 6, red first. For 130, n is
    // 114, whose digits are 3, 1 and 0, giving 175, 95, 0.
    const int n = index - 16;
    return {levels[n / 36], levels[n / 6 % 6], levels[n % 6]};
}

TEST(Colours, EachPcColourIsTheNearestEntryOfThePaletteBeyondTheTerminalsOwnSixteen) {
    for (int pc = 0; pc < 16; ++pc) {
        const Rgb want = kVgaColours[static_cast<std::size_t>(pc)];
        int nearest = -1;
        int best = INT_MAX;
        for (int index = 16; index < 256; ++index) {
            const Rgb got = xterm_entry(index);
            const int d = (got.red - want.red) * (got.red - want.red) +
                          (got.green - want.green) * (got.green - want.green) +
                          (got.blue - want.blue) * (got.blue - want.blue);
            // The strict comparison keeps the lowest index when two entries are equally near, so
            // palette_colour has to settle ties the same way.
            if (d < best) {
                best = d;
                nearest = index;
            }
        }
        EXPECT_EQ(palette_colour(pc), nearest) << "PC colour " << pc;
    }
    EXPECT_EQ(palette_colour(6), 130);   // brown: 175, 95, 0
    EXPECT_EQ(xterm_entry(130), (Rgb{175, 95, 0}));
    EXPECT_EQ(kVgaColours[6], (Rgb{170, 85, 0}));
    EXPECT_EQ(kVgaColours[14], (Rgb{255, 255, 85}));
}

TEST(Colours, TheEnvironmentChoosesTheColours) {
    struct Case {
        const char* no_color;
        const char* chargen_colours;
        std::optional<ColourChoice> choice;
    };
    // An empty variable counts as unset. A non-empty NO_COLOR wins before the other variable is
    // judged, so even "rainbow" gives no error beside it. Names are matched by exact case, which
    // is why "Terminal" is refused.
    const Case cases[] = {
        {nullptr, nullptr, ColourChoice::pc},
        {"", "", ColourChoice::pc},
        {nullptr, "pc", ColourChoice::pc},
        {nullptr, "terminal", ColourChoice::terminal},
        {"1", nullptr, ColourChoice::none},
        {"0", "terminal", ColourChoice::none},   // any value but the empty one
        {"", "terminal", ColourChoice::terminal},
        {"yes", "rainbow", ColourChoice::none},
        {nullptr, "rainbow", std::nullopt},
        {nullptr, "Terminal", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string what = std::string("NO_COLOR=") + (c.no_color ? c.no_color : "(unset)") +
                                 " CHARGEN_COLOURS=" + (c.chargen_colours ? c.chargen_colours : "(unset)");
        EXPECT_EQ(colour_choice(c.no_color, c.chargen_colours, error), c.choice) << what;
        // The error text is filled exactly when no choice comes back.
        EXPECT_EQ(error.empty(), c.choice.has_value()) << what << ": " << error;
        if (!c.choice) {
            EXPECT_NE(error.find("CHARGEN_COLOURS"), std::string::npos) << error;
            EXPECT_NE(error.find("'terminal'"), std::string::npos) << error;
        }
    }
}

// Sixteen foregrounds on eight backgrounds need 128 pairs, and with pair 0 left alone the terminal
// must offer 129. With 128 the mode drops to eight, which needs only 8 x 8 = 64. The 88-colour
// terminal has pairs enough but not the 256-colour palette, so it gets sixteen.
TEST(Colours, ModeFollowsWhatTheTerminalOffers) {
    EXPECT_EQ(colour_mode_for(256, 65536), ColourMode::pc_palette);
    EXPECT_EQ(colour_mode_for(256, 129), ColourMode::pc_palette);
    EXPECT_EQ(colour_mode_for(256, 128), ColourMode::eight);
    EXPECT_EQ(colour_mode_for(88, 7744), ColourMode::sixteen);
    EXPECT_EQ(colour_mode_for(256, 65536, ColourChoice::terminal), ColourMode::sixteen);
    EXPECT_EQ(colour_mode_for(16, 256), ColourMode::sixteen);
    EXPECT_EQ(colour_mode_for(16, 128), ColourMode::eight);   // one pair short of 128 + pair 0
    EXPECT_EQ(colour_mode_for(8, 64), ColourMode::eight);
    EXPECT_EQ(colour_mode_for(0, 0), ColourMode::none);
    EXPECT_EQ(colour_mode_for(2, 2), ColourMode::none);
    EXPECT_EQ(colour_mode_for(8, 64, ColourChoice::terminal), ColourMode::eight);
    for (const int colours : {0, 8, 16, 256}) EXPECT_EQ(colour_mode_for(colours, 65536, ColourChoice::none), ColourMode::none);
}

// For every attribute byte: the pair it is drawn with holds its colours, and
// bright and blink come out as the mode says.
TEST(Colours, EveryAttributeIsShownInItsOwnColours) {
    for (int attr = 0; attr < 256; ++attr) {
        // Bits 0 to 3 are the foreground, 4 to 6 the background and 7 is blink: 0x9E is colour 14
        // on 1, blinking.
        const int fg = attr & 15;
        const int bg = (attr >> 4) & 7;
        const bool blink = (attr & 0x80) != 0;

        const CellLook sixteen = cell_look(static_cast<std::uint8_t>(attr), ColourMode::sixteen);
        ASSERT_GE(sixteen.pair, 1);
        ASSERT_LE(sixteen.pair, pair_count(ColourMode::sixteen));
        const PairColours s = pair_colours(sixteen.pair, ColourMode::sixteen);
        EXPECT_EQ(s.foreground, terminal_colour(fg)) << attr;
        EXPECT_EQ(s.background, terminal_colour(bg)) << attr;
        // The pair is copied from the result because its colours were checked above; this line
        // checks the flags, which are bold, blink and reverse in that order.
        EXPECT_EQ(sixteen, (CellLook{sixteen.pair, false, blink, false})) << attr;

        const CellLook palette = cell_look(static_cast<std::uint8_t>(attr), ColourMode::pc_palette);
        ASSERT_GE(palette.pair, 1);
        ASSERT_LE(palette.pair, pair_count(ColourMode::pc_palette));
        const PairColours p = pair_colours(palette.pair, ColourMode::pc_palette);
        EXPECT_EQ(p.foreground, palette_colour(fg)) << attr;
        EXPECT_EQ(p.background, palette_colour(bg)) << attr;
        EXPECT_EQ(palette, (CellLook{palette.pair, false, blink, false})) << attr;

        const CellLook eight = cell_look(static_cast<std::uint8_t>(attr), ColourMode::eight);
        // Here pair 0 is allowed, unlike in the two modes above.
        ASSERT_GE(eight.pair, 0);
        ASSERT_LE(eight.pair, pair_count(ColourMode::eight));
        const PairColours e = pair_colours(eight.pair, ColourMode::eight);
        // Only eight foregrounds exist in this mode, so colour 14 is drawn as 6 and the bold flag
        // carries its brightness.
        EXPECT_EQ(e.foreground, terminal_colour(fg & 7)) << attr;
        EXPECT_EQ(e.background, terminal_colour(bg)) << attr;
        EXPECT_EQ(eight, (CellLook{eight.pair, fg >= 8, blink, false})) << attr;
    }
}

TEST(Colours, EightColourModeDrawsGreyOnBlackInThePairTheTerminalStartsWith) {
    // Pairs are otherwise numbered background * 8 + foreground, as 0x1E shows with 1 * 8 + 6 = 14.
    // Grey on black would be 7 and black on black 0, and these two change places.
    EXPECT_EQ(cell_look(0x07, ColourMode::eight).pair, 0);
    EXPECT_EQ(cell_look(0x00, ColourMode::eight).pair, 7);
    EXPECT_EQ(cell_look(0x1E, ColourMode::eight), (CellLook{14, true, false, false}));   // yellow on blue
    // In sixteen-colour mode the number is 1 + background * 16 + foreground, here 31; the 1 skips
    // pair 0.
    EXPECT_EQ(cell_look(0x1E, ColourMode::sixteen).pair, 1 + 16 + 14);
}

// With no colours, every look uses pair 0 and only the flags differ. Bright foregrounds turn bold,
// and dark ones on grey or brown turn reverse. Black on black gets no flag, so a dark foreground
// alone does not cause reverse.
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
