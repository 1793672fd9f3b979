/*
 * Checks how draw_mutations() fills a character's two mutation lists. Each test describes its dice
 * in a Script, and draw() queues them, runs the rules and reports the character with the balance
 * of draws used. That balance matters as much as the lists: a defect or growth entry that is drawn
 * again shows up as an extra draw, so a wrong count betrays a wrong path. The last tests cover the
 * limits, a full list and a source that never lets a slot settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/profile.h"
#include "rules/mutation_tables.h"
#include "rules/mutations.h"
#include "tests/support/forced_draws.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

using testing::ForcedDraws;

// Draws for one character: the split, the table draws (1..95) and the power
// scores, queued in the order given.
struct Script {
    // A six-sided roll that shares five mutations between the lists.
    int split;
    std::vector<int> physical_draws;
    std::vector<int> physical_scores;
    std::vector<int> mental_draws;
    std::vector<int> mental_scores;
};

struct Drawn {
    Character ch;
    // Draws taken less draws queued: 0 when they match, above 0 when the rules asked for more,
    // below 0 when some were left over.
    int taken;
    std::size_t left;
};

// The order of the queue is the order the rules must draw in: both physical groups come before the
// first mental draw.
Drawn draw(const Script& s, i16 extra_physical = 0) {
    ForcedDraws draws;
    draws.then(s.split, 6, 1);
    for (int r : s.physical_draws) draws.then(r, 95, 1);
    for (int mp : s.physical_scores) draws.then(mp, 18, 3);
    for (int r : s.mental_draws) draws.then(r, 95, 1);
    for (int mp : s.mental_scores) draws.then(mp, 18, 3);
    // Counted before the run, since draw_mutations() empties the queue.
    const int queued = static_cast<int>(draws.left());
    Dice dice(draws);
    Drawn d{Character{}, 0, 0};
    // Must be set before the draw, because it raises the physical count.
    d.ch.extra_physical = extra_physical;
    draw_mutations(d.ch, dice);
    // Every queued draw used, and nothing drawn beyond them.
    d.taken = draws.taken() - queued;
    d.left = draws.left();
    return d;
}

// An empty or blank name gives an empty string: the search finds nothing, and adding 1 to its
// result wraps to length 0.
std::string trimmed(const std::string& name) { return name.substr(0, name.find_last_not_of(' ') + 1); }

// Reads the first count slots, so a caller may pass kMutationSlots to see the unused ones as well.
std::vector<std::string> names(const std::array<MutationEntry, kMutationSlots>& slots, i16 count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(trimmed(slots[static_cast<std::size_t>(i)].name));
    return out;
}

std::vector<int> scores(const std::array<i16, kMutationSlots>& values, i16 count) {
    return std::vector<int>(values.begin(), values.begin() + count);
}

// Draw 17 is "Gills" (physical), draw 35 "Duality" (mental): no power, no defect.
constexpr int kGills = 17;
// The draw is 35 but the entry is not number 35, because some mental entries cover several draws.
constexpr int kDuality = 35;

TEST(MutationDraws, SplitGivesTheCountsAndExtraPhysicalAddsOne) {
    struct Case {
        int split, extra, physical, mental;
    };
    // Splits 1 to 5 give that many physical mutations and the rest of five as mental; 6 gives none
    // and five. The extra one is added on top and takes nothing from the mental list: split 5 with
    // an extra gives 6 and 0.
    for (const Case c : {Case{1, 0, 1, 4}, {2, 0, 2, 3}, {3, 0, 3, 2}, {4, 0, 4, 1}, {5, 0, 5, 0}, {6, 0, 0, 5},
                         {6, 1, 1, 5}, {5, 1, 6, 0}}) {
        const Script s{c.split, std::vector<int>(static_cast<std::size_t>(c.physical), kGills), {},
                       std::vector<int>(static_cast<std::size_t>(c.mental), kDuality), {}};
        const Drawn d = draw(s, static_cast<i16>(c.extra));
        EXPECT_EQ(d.ch.physical_count, c.physical) << "split " << c.split << " extra " << c.extra;
        EXPECT_EQ(d.ch.mental_count, c.mental) << "split " << c.split << " extra " << c.extra;
        EXPECT_EQ(d.left, 0u);
        EXPECT_EQ(d.taken, 0);
    }
}

TEST(MutationDraws, NoMentalPowerWithoutAFlaggedMentalEntry) {
    struct Case {
        const char* what;
        Script script;
        bool no_mental_power;
    };
    // The flag has to be set both for a mental list that is empty and for a full one without a 'Y'
    // entry. In the last case draw 1 brings a power, so one score is queued for it.
    const Case cases[] = {
        {"5/0 split", {5, {kGills, kGills, kGills, kGills, kGills}, {}, {}, {}}, true},
        {"only N entries", {6, {}, {}, {kDuality, 28, 84, 46, kDuality}, {}}, true},
        {"one Y entry", {6, {}, {}, {kDuality, kDuality, 1, kDuality, kDuality}, {9}}, false},
    };
    for (const Case& c : cases) {
        const Drawn d = draw(c.script);
        EXPECT_EQ(d.ch.no_mental_power, c.no_mental_power) << c.what;
        EXPECT_EQ(d.left, 0u) << c.what;
        EXPECT_EQ(d.taken, 0) << c.what;
    }
    // Picks the second case by position, so a row added before it would change what is checked
    // here.
    const Drawn only_n = draw(cases[1].script);
    EXPECT_EQ(names(only_n.ch.mental_mutations, 5),
              (std::vector<std::string>{"Duality", "Directional Sense", "Thought Imitation",
                                        "Heightened Mental Attribute", "Duality"}));
    // Slots without a power keep a score of 0 and take no draw for it.
    EXPECT_EQ(scores(only_n.ch.mental_mp, 5), std::vector<int>(5, 0));
}

TEST(MutationDraws, SecondDefectInAListIsDrawnAgain) {
    // Physical: Achilles Heel (D) stays, Allergy (D) is replaced. Mental has its
    // own allowance: Hostility Field (D) stays, Phobia (D) and Seizures (D) go.
    const Drawn d = draw({2, {1, 3, kGills}, {}, {6, 18, 22, kDuality, kDuality}, {}});
    EXPECT_EQ(names(d.ch.physical_mutations, d.ch.physical_count),
              (std::vector<std::string>{"Achilles Heel (D)", "Gills"}));
    EXPECT_EQ(names(d.ch.mental_mutations, d.ch.mental_count),
              (std::vector<std::string>{"Hostility Field (D)", "Duality", "Duality"}));
    // Nothing is left over: three draws for two physical slots and five for three mental ones,
    // where each surplus draw paid for a refused defect.
    EXPECT_EQ(d.left, 0u);
}

TEST(MutationDraws, GrowthEntryAddsTwoSlotsAndIsReplaced) {
    struct Case {
        const char* what;
        Script script;
        int physical, mental;
    };
    // The second case traced: one slot, draw 93 makes it three, 95 makes it five, and both fall on
    // the first slot. Five more draws then fill the list, seven in all. The other list keeps its
    // size in each case.
    const Case cases[] = {
        {"Roll 2 once", {1, {93, kGills, kGills, kGills}, {}, {kDuality, kDuality, kDuality, kDuality}, {}}, 3, 4},
        {"Roll 2 twice", {1, {93, 95, kGills, kGills, kGills, kGills, kGills}, {}, std::vector<int>(4, kDuality), {}},
         5, 4},
        {"Roll 2 at the last slot", {2, {kGills, 94, kGills, kGills, kGills}, {}, std::vector<int>(3, kDuality), {}},
         4, 3},
        {"Roll Two", {4, std::vector<int>(4, kGills), {}, {95, kDuality, kDuality, kDuality}, {}}, 4, 3},
    };
    for (const Case& c : cases) {
        const Drawn d = draw(c.script);
        EXPECT_EQ(d.ch.physical_count, c.physical) << c.what;
        EXPECT_EQ(d.ch.mental_count, c.mental) << c.what;
        // A list of nothing but "Gills" shows that the growth entry itself does not stay in a
        // slot.
        EXPECT_EQ(names(d.ch.physical_mutations, d.ch.physical_count),
                  std::vector<std::string>(static_cast<std::size_t>(c.physical), "Gills"))
            << c.what;
        EXPECT_EQ(names(d.ch.mental_mutations, d.ch.mental_count),
                  std::vector<std::string>(static_cast<std::size_t>(c.mental), "Duality"))
            << c.what;
        EXPECT_EQ(d.left, 0u) << c.what;
        EXPECT_EQ(d.taken, 0) << c.what;
    }
}

TEST(MutationDraws, PowerScoresFollowEachListInSlotOrder) {
    // Split 3: Wings (39), Gills, Wings, then Beguiling (1) and Duality. The
    // physical MPs come after the whole physical list and before the first
    // mental draw; the same mutation twice gets two MPs of its own.
    const Drawn d = draw({3, {39, kGills, 39}, {5, 17}, {1, kDuality}, {12}});
    EXPECT_EQ(names(d.ch.physical_mutations, 3), (std::vector<std::string>{"Wings", "Gills", "Wings"}));
    EXPECT_EQ(scores(d.ch.physical_mp, 3), (std::vector<int>{5, 0, 17}));
    EXPECT_EQ(scores(d.ch.mental_mp, 2), (std::vector<int>{12, 0}));
    EXPECT_EQ(d.left, 0u);
    EXPECT_EQ(d.taken, 0);
}

TEST(MutationDraws, MentalScoresGiveMhacFromTheModifierTable) {
    // Four equal powers show that a mental entry may repeat. Their scores skip the third slot,
    // where "Duality" has no power, so the fourth slot gets 17.
    const Drawn d = draw({6, {}, {}, {1, 1, kDuality, 1, 1}, {3, 8, 17, 18}});
    EXPECT_EQ(scores(d.ch.mental_mp, 5), (std::vector<int>{3, 8, 0, 17, 18}));
    // Scores 3, 8, 17 and 18 have the modifiers -3, 0, 3 and 3; the slot without a power keeps 0.
    EXPECT_EQ(scores(d.ch.mental_mhac, 5), (std::vector<int>{-3, 0, 0, 3, 3}));
    EXPECT_FALSE(d.ch.no_mental_power);
    EXPECT_EQ(d.left, 0u);
    EXPECT_EQ(d.taken, 0);
}

TEST(MutationDraws, GrowthStopsAtFifteenSlots) {
    struct Case {
        const char* what;
        int split;
        std::vector<int> physical_draws;
        int physical;
    };
    // The growth draws come first, so they all fall on the first slot, which is drawn again each
    // time.
    auto growths_then_gills = [](int growths, int gills) {
        std::vector<int> v(static_cast<std::size_t>(growths), 93);
        v.insert(v.end(), static_cast<std::size_t>(gills), kGills);
        return v;
    };
    // Five growths raise 5 to 15 and fourteen draws settle the slots before the last. The 93 then
    // meets a full list: it adds nothing but is still replaced.
    std::vector<int> growth_in_last_slot = growths_then_gills(5, 14);
    growth_in_last_slot.insert(growth_in_last_slot.end(), {93, kGills});
    const Case cases[] = {
        {"5 + 4 growths", 5, growths_then_gills(4, 13), 13},
        {"5 + 5 growths", 5, growths_then_gills(5, 15), 15},
        {"5 + 7 growths", 5, growths_then_gills(7, 15), 15},
        {"4 + 6 growths: 14 raised only to 15", 4, growths_then_gills(6, 15), 15},
        {"growth drawn for slot 15", 5, growth_in_last_slot, 15},
    };
    for (const Case& c : cases) {
        // Split 4 leaves one mental slot to fill, split 5 leaves none.
        const bool has_mental = c.split == 4;
        const Drawn d = draw({c.split, c.physical_draws, {}, has_mental ? std::vector<int>{kDuality} : std::vector<int>{}, {}});
        EXPECT_EQ(d.ch.physical_count, c.physical) << c.what;
        std::vector<std::string> expected(kMutationSlots, "");
        std::fill_n(expected.begin(), c.physical, "Gills");
        // Compares the unused slots too, which must have stayed empty beyond the final count.
        EXPECT_EQ(names(d.ch.physical_mutations, kMutationSlots), expected) << c.what;
        EXPECT_EQ(d.left, 0u) << c.what;
        EXPECT_EQ(d.taken, 0) << c.what;
    }
}

// A source that gives the same value for ever.
struct StuckSource final : UniformSource {
    explicit StuckSource(float v) : value(v) {}
    float next() override { return value; }
    float value;
};

TEST(MutationDraws, StuckSourceEndsTheListInsteadOfLoopingForever) {
    struct Case {
        float value;   // split, table draw
        int physical, mental;
        const char* first_physical;
    };
    // 0.999: split 6, every mental draw "Roll Two"; 0.45: split 3, every
    // physical draw "Body Change (D)" (so the second slot never settles) and
    // every mental draw "Force Field Generation".
    for (const Case c : {Case{0.999f, 0, 0, ""}, {0.45f, 1, 2, "Body Change (D)"}}) {
        // The one value serves each range: 0.45 gives 3 on the split and 43 on a table draw, 0.999
        // gives 6 and 95.
        StuckSource source(c.value);
        Dice dice(source);
        Character ch;
        draw_mutations(ch, dice);
        // A list given up early counts only its settled slots: with 0.45 the first defect stands
        // and its repeats are refused, so 1 of 3 remains.
        EXPECT_EQ(ch.physical_count, c.physical) << c.value;
        EXPECT_EQ(ch.mental_count, c.mental) << c.value;
        EXPECT_EQ(trimmed(ch.physical_mutations[0].name), c.first_physical) << c.value;
        // The refused entry must not be left behind in the slot that was given up.
        EXPECT_EQ(trimmed(ch.physical_mutations[1].name), "") << c.value;
        // Follows from the count in these two cases, as "Force Field Generation" has a power and
        // an empty list has none.
        EXPECT_EQ(ch.no_mental_power, c.mental == 0) << c.value;
    }
}

}  // namespace
}  // namespace gen
