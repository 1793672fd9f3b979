/*
 * Checks the two mutation tables and the lookups that lead into them. A draw of 1 to 95 is turned
 * into an entry number, and that number, counted from 1, fetches a name of fixed width and a power
 * flag. The tests cover the boundaries between draws, the reach of the lookups, the dice taken,
 * and the contents of the entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/mutation_tables.h"
#include "tests/support/forced_draws.h"

namespace gen {
namespace {

TEST(MutationLookup, BoundaryDrawsSelectTheirEntries) {
    struct Case {
        int draw, physical, mental;
    };
    // The lists part at 27: the mental entry 26 takes two draws, 26 and 27, while the physical
    // list moves on to 27. Draws 93 to 95 share the last entry of each list.
    for (const Case c : {Case{1, 1, 1}, {25, 25, 25}, {26, 26, 26}, {27, 27, 26}, {28, 28, 27}, {39, 39, 30},
                         {40, 40, 30}, {41, 40, 30}, {42, 41, 30}, {92, 59, 47}, {93, 60, 48}, {95, 60, 48}}) {
        EXPECT_EQ(physical_entry_for_draw(c.draw), c.physical) << "draw " << c.draw;
        EXPECT_EQ(mental_entry_for_draw(c.draw), c.mental) << "draw " << c.draw;
    }
}

TEST(MutationLookup, EveryEntryIsReachableInOrderAndNoneAtZero) {
    for (const auto& [lookup, entries] : {std::pair{&physical_entry_for_draw, kPhysicalEntries},
                                          std::pair{&mental_entry_for_draw, kMentalEntries}}) {
        std::set<int> seen;
        // Starting at 1 lets draw 1 give entry 1 or 2; the check on the smallest entry after the
        // loop rules out 2.
        int previous = 1;
        for (int r = 1; r <= 95; ++r) {
            const int k = lookup(r);
            ASSERT_GE(k, previous) << "draw " << r;   // ranges follow the table order
            ASSERT_LE(k, previous + 1) << "draw " << r;
            previous = k;
            seen.insert(k);
        }
        EXPECT_EQ(*seen.begin(), 1);
        // As the entry grows by at most one per draw, a full count means that no entry was
        // skipped.
        EXPECT_EQ(static_cast<int>(seen.size()), entries);
    }
}

TEST(MutationLookup, RollTakesOneDrawOfOneTo95) {
    testing::ForcedDraws draws;
    // The same draw for both lists shows that they differ: 42 is entry 41 in one and 30 in the
    // other.
    draws.then(42, 95, 1).then(42, 95, 1);
    Dice dice(draws);
    EXPECT_EQ(physical_mutation_roll(dice), 41);
    EXPECT_EQ(mental_mutation_roll(dice), 30);
    EXPECT_EQ(draws.taken(), 2);
}

TEST(MutationTables, ContentsMatchTheirCounts) {
    struct Table {
        MutationEntry (*entry)(int);
        int entries, powers, defects;
    };
    // The last two numbers are how many entries carry the flag 'Y' and how many are defects.
    for (const Table t : {Table{physical_mutation, kPhysicalEntries, 21, 14}, {mental_mutation, kMentalEntries, 38, 5}}) {
        int powers = 0, defects = 0;
        for (int k = 1; k <= t.entries; ++k) {
            const MutationEntry e = t.entry(k);
            // An assertion, because front() on the next line needs a name that is not empty.
            ASSERT_EQ(e.name.size(), 30u) << k;
            ASSERT_NE(e.name.front(), ' ') << k;
            ASSERT_TRUE(e.power_flag == 'Y' || e.power_flag == 'N') << k;
            powers += e.has_power();
            // A defect is known only by the "(D)" in its name, so that text must survive any cut
            // to 30 columns.
            defects += e.name.find("(D)") != std::string::npos;
        }
        EXPECT_EQ(powers, t.powers);
        EXPECT_EQ(defects, t.defects);
    }
}

TEST(MutationTables, NamesAreBlankFilledOrCutToThirtyColumns) {
    struct Case {
        MutationEntry (*entry)(int);
        int k;
        const char* name;
        char flag;
    };
    // Includes names near the limit: "Heightened Physical Attribute" has 29 letters and blanks and
    // gets one more, while the last one fills the 30 exactly.
    for (const Case c : {Case{physical_mutation, 1, "Achilles Heel (D)", 'N'},
                         {physical_mutation, 17, "Gills", 'N'},
                         {physical_mutation, 39, "Wings", 'Y'},
                         {physical_mutation, 40, "Bodily Control", 'Y'},
                         {physical_mutation, 46, "Heightened Physical Attribute", 'N'},
                         {physical_mutation, 58, "Transfusion", 'Y'},
                         {physical_mutation, 60, "Roll 2 Phys Mutations", 'N'},
                         {mental_mutation, 3, "Density Control(Others)", 'Y'},
                         {mental_mutation, 46, "Total Healing", 'Y'},
                         {mental_mutation, 47, "Telekinetic Hand", 'Y'},
                         {mental_mutation, 48, "Roll Two Extra Mental Mutation", 'N'}}) {
        std::string expected = c.name;
        // Fills with blanks up to 30, the same form the tables give.
        expected.resize(30, ' ');
        const MutationEntry e = c.entry(c.k);
        EXPECT_EQ(e.name, expected) << c.k;
        EXPECT_EQ(e.power_flag, c.flag) << c.k;
    }
}

}  // namespace
}  // namespace gen
