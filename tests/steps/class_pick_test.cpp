/*
 * Runs choose_class once for each case with scripted keys and checks the class, the number handed
 * back in list_choice, the window's rectangle and the refusal text left of the window. The keys,
 * no_mental_power and the old list_choice must be set before the call, since together they decide
 * where the highlight goes and whether Esper is accepted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "steps/class_pick.h"
#include "tests/support/run_fixture.h"

namespace gen {
namespace {

// The class list per program: its window, where the highlight starts, Escape
// taking the highlighted class like Enter, and the Esper rule.
TEST(ChooseClass, WindowHighlightAndEsperRule) {
    using pc::key::down;
    using pc::key::enter;
    using pc::key::escape;
    struct Case {
        const char* what;
        const GenotypeProfile& (*profile)();
        bool no_mental_power;
        i16 choice_before;          // list_choice as the earlier steps left it
        std::vector<std::uint16_t> keys;
        i16 class_number;
        const char* class_name;
        int window, col, width;     // the window's full rectangle: frame and shadow
        bool refused;
    };
    // In the first two cases one down gives entry 2 although list_choice was 3 and 4, so the
    // highlight starts at 1. In the refused case the second down starts from Esper, entry 2, and
    // so reaches 3.
    const Case cases[] = {
        {"HUMANGEN: reset to 1, Escape takes entry 2", humangen_profile, true, 3, {down, escape}, 2, "Examiner", 1, 31,
         22, false},
        {"ALTERGEN: Esper with a power score", altergen_profile, false, 4, {down, enter}, 2, "Esper", 0, 30, 23, false},
        {"ALTERGEN: Esper refused, the list opens on it again", altergen_profile, true, 1, {down, enter, down, enter},
         3, "Examiner", 0, 30, 23, true},
        {"BEASTGEN: opens on the stock's number", beastgen_profile, false, 3, {escape}, 3, "Examiner", 0, 30, 23,
         false},
    };
    for (const Case& c : cases) {
        testing::RunFixture f{c.profile()};
        f.ch.no_mental_power = c.no_mental_power;
        f.run.list_choice = c.choice_before;
        for (const std::uint16_t k : c.keys) f.host.key(k);
        choose_class(f.ch, f.kit, f.run.profile, f.run.list_choice);
        EXPECT_EQ(f.host.events_left(), 0u) << c.what;
        EXPECT_EQ(f.ch.class_number, c.class_number) << c.what;
        EXPECT_EQ(f.ch.class_name, c.class_name) << c.what;
        // The list_choice value must equal the class number on return, because the alliance list
        // opens on it.
        EXPECT_EQ(f.run.list_choice, c.class_number) << c.what;
        const winkit::WindowRecord& w = f.kit.record(c.window);
        EXPECT_EQ(w.row, 16) << c.what;
        EXPECT_EQ(w.col, c.col) << c.what;
        EXPECT_EQ(w.width, c.width) << c.what;
        EXPECT_EQ(w.height, 9) << c.what;
        // The lines are filled up to 24 characters because whole cells are compared, on rows 14 to
        // 17. In the refused case the text is still there after the second, accepted choice.
        const char* const refusal[] = {"You do not have a Mental", "Mutation with a power   ",
                                       "score, so you cannot be ", "an Esper! (Choose Again)"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pc::cells_text(f.screen(), 14 + i, 1, 24), c.refused ? refusal[i] : std::string(24, ' '))
                << c.what;
    }
}


}  // namespace
}  // namespace gen
