/*
 * Drives the stock list with scripted keys and checks the row picked, the character's label and
 * the screen. Each test builds a StockPick with its whole key script, calls pick once, then reads
 * list_choice, the character and the page, which still shows the list. A script one key too short
 * ends in ScriptEnded from the host, and one too long shows up in events_left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/screen_start.h"
#include "rules/profile.h"
#include "steps/stock_pick.h"
#include "rules/stock_table.h"
#include "tests/support/run_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

using testing::padded;

// The stock pick as the driver runs it: kit set up, list_choice 1, label "Mutated ".
struct StockPick : testing::RunFixture {
    // Queues the keys and loads the table first, so the tests construct the fixture before they
    // ask stock_row or name_of for expected values.
    explicit StockPick(const std::vector<std::uint16_t>& keys) : RunFixture(beastgen_profile()) {
        for (const std::uint16_t k : keys) host.key(k);
        load_stock_table();
        pc.set_colours(14, 0, 1);
        set_up_kit(kit);
        ch.genotype_label = "Mutated ";
        run.list_choice = 1;
    }
    // list_choice goes in as 1 and comes back as the number of the picked row.
    void pick() { choose_stock(ch, kit, run.profile, run.list_choice); }
    // The 25 columns of the name on list line `line` (1..16).
    std::string list_name(int line) const { return pc::cells_text(screen(), 5 + line, 27, 25); }
};

// Keeps the trailing blanks, so the result compares directly with the 25 cells of list_name.
std::string name_of(int row) { return stock_row(row).name; }

TEST(StockPick, KeysChooseTheHighlightedOrFoundStock) {
    using namespace pc::key;
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        int row;
    };
    // Escape takes the highlighted stock just as Enter does. A letter that finds a stock ends the
    // pick by itself, while one without a match leaves the bar where it was. The search starts
    // behind the bar and wraps: End and two Ups stand on 55, and "s" then gives 40, not 55 again.
    const Case cases[] = {
        {"Enter at once", {enter}, 1},
        {"Escape at once", {escape}, 1},
        {"e finds Elephant without Enter", {'e'}, 16},
        {"E in upper case", {'E'}, 16},
        {"a on Alligator takes it", {'a'}, 1},
        {"letter no stock starts with, then Enter", {'z', enter}, 1},
        {"two Downs, then Escape", {down, down, escape}, 3},
        {"End", {end, enter}, 57},
        {"End, then PgUp", {end, page_up, enter}, 26},
        {"Down on the last stock does not wrap", {end, down, enter}, 57},
        {"s from Snapping Turtle wraps to Sea Lion", {end, up, up, 's'}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockPick t(c.keys);
        t.pick();
        EXPECT_EQ(t.host.events_left(), 0u);
        EXPECT_EQ(t.run.list_choice, c.row);
        EXPECT_EQ(t.ch.stock, stock_row(c.row));
        EXPECT_EQ(t.ch.genotype_label, "Mutated " + name_of(c.row));
    }
}

TEST(StockPick, EnterAtOnceGivesTheAlligatorLabelWithItsBlanks) {
    StockPick t({pc::key::enter});
    t.pick();
    // The name fills 25 columns: 9 letters and 16 blanks.
    EXPECT_EQ(t.ch.genotype_label, "Mutated Alligator" + std::string(16, ' '));
    EXPECT_EQ(t.ch.stock.ability_2.substr(0, 32), "Bite for 2d6 damage(normal THAC)");
}

TEST(StockPick, ScreenShowsTheHintAndTheCentredList) {
    StockPick t({pc::key::enter});
    // A stale screen must be cleared first.
    t.pc.locate(24, 1);
    // Row 24 lies below the frame, which ends in row 22, so drawing the list alone would not
    // remove this text.
    t.pc.print("left over");
    t.pick();
    const pc::Screen& s = t.screen();
    EXPECT_EQ(pc::row_text(s, 1), padded("Use the up and down arrow keys to see all the options"));
    EXPECT_EQ(pc::row_text(s, 2), padded(""));
    EXPECT_EQ(pc::row_text(s, 24).substr(0, 9), std::string(9, ' '));
    // Frame corners: rows 3 to 22, columns 25 to 56, double lines in 30.
    EXPECT_EQ(s.at(3, 25).ch, 201);
    EXPECT_EQ(s.at(3, 56).ch, 187);
    EXPECT_EQ(s.at(22, 25).ch, 200);
    EXPECT_EQ(s.at(22, 56).ch, 188);
    EXPECT_EQ(s.at(3, 25).attr, 30);
    EXPECT_EQ(pc::cells_text(s, 4, 27, 28), padded("    CHOOSE A BASIC STOCK", 28));
    for (int line = 1; line <= 16; ++line) EXPECT_EQ(t.list_name(line), name_of(line)) << "line " << line;
    // The bar spans the whole inside of the frame, columns 26 to 55, not just the name; the next
    // line keeps the plain attribute 30.
    EXPECT_EQ(testing::row_attributes(s, 6, 26, 30), std::string(30, static_cast<char>(97)));
    EXPECT_EQ(testing::row_attributes(s, 7, 26, 30), std::string(30, static_cast<char>(30)));
}

TEST(StockPick, EndAndPgUpPageThroughTheList) {
    struct Case {
        std::vector<std::uint16_t> keys;
        int first_shown;
        int bar_line;
    };
    // With 57 stocks and 16 lines, End shows 42 to 57 with the bar on the last line. PgUp moves
    // back 16 rows to 26 to 41 and puts the bar on the first.
    const Case cases[] = {
        {{pc::key::end, pc::key::enter}, 42, 16},
        {{pc::key::end, pc::key::page_up, pc::key::enter}, 26, 1},
    };
    for (const Case& c : cases) {
        StockPick t(c.keys);
        t.pick();
        for (int line = 1; line <= 16; ++line)
            EXPECT_EQ(t.list_name(line), name_of(c.first_shown + line - 1)) << "line " << line;
        EXPECT_EQ(t.screen().at(5 + c.bar_line, 27).attr, 97);
        EXPECT_EQ(t.run.list_choice, c.first_shown + c.bar_line - 1);
    }
}

}  // namespace
}  // namespace gen
