#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/driver.h"
#include "rules/profile.h"
#include "rules/stock_table.h"
#include "tests/support/forced_draws.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

// BEASTGEN from start-up to the class list, which is where the script ends.
pc::Screen run_to_class_list(const std::vector<std::uint16_t>& stock_keys, const char* answers) {
    pc::TestHost host;
    for (const std::uint16_t k : stock_keys) host.key(k);
    host.keys("Y").keys(answers);
    pc::Pc pc(host);
    testing::ForcedDraws draws;
    EXPECT_THROW(run_generator(beastgen_profile(), pc, draws), pc::ScriptEnded);
    return pc.screen();
}

// The class list's lines are rows 19 to 22; returns the row of the bar (0: none).
int class_bar_row(const pc::Screen& s) {
    for (int row = 19; row <= 22; ++row)
        for (int col = 1; col <= pc::kColumns; ++col)
            if (s.at(row, col).attr == 97) return row;
    return 0;
}

TEST(StockRun, TheStockNumberCarriesIntoTheClassList) {
    using namespace pc::key;
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        int stock;
        const char* highlighted_class;
        int bar_row;
    };
    const Case cases[] = {
        {"Alligator", {enter}, 1, "Enforcer", 19},
        {"Badger, stock 3", {down, down, enter}, 3, "Examiner", 21},
        {"Bear, stock 5", {down, down, down, down, enter}, 5, "Enforcer", 19},
        {"Elephant by its letter", {'e'}, 16, "Enforcer", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pc::Screen s = run_to_class_list(c.keys, "nynn");
        // The label, then the mutation lists from column 50.
        EXPECT_EQ(pc::cells_text(s, 2, 1, 49), testing::padded("Mutated " + stock_row(c.stock).name, 49));
        ASSERT_EQ(class_bar_row(s), c.bar_row) << testing::page_dump(s);
        EXPECT_NE(pc::row_text(s, c.bar_row).find(c.highlighted_class), std::string::npos);
    }
}

}  // namespace
}  // namespace gen
