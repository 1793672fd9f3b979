/*
 * Checks the animal stock table against a second copy of its numbers, read from a CSV fixture, and
 * against rules for its texts. The fixture reader turns each line into a NumericRow, whose row
 * number then picks the table row to compare. Rows count from 1, and names and ability lines are
 * stored filled with blanks to a fixed width, so the tests either fill the expected text or trim
 * the stored one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/stock_table.h"

namespace gen {
namespace {

// The members stand in the order of the CSV columns, because the reader fills them by position.
struct NumericRow {
    int row;
    std::string name;
    int ps, dx, cn, ac, robot, walk, bipedal, swim;
};

// The checked-in copy of the table's numeric columns: row,name,ps,dx,cn,ac,robot,walk,bipedal,swim.
std::vector<NumericRow> read_numeric_fixture() {
    std::ifstream in(FIXTURE_DIR "/stock_numbers.csv");
    if (!in) throw std::runtime_error("stock_numbers.csv missing");
    std::vector<NumericRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> f;
        // A comma inside a name would give an extra cell, and an empty last cell is not delivered
        // at all; the count of 10 below catches both.
        for (std::string cell; std::getline(fields, cell, ',');) f.push_back(cell);
        if (f.size() != 10) throw std::runtime_error("bad fixture line: " + line);
        auto n = [&](int i) { return std::stoi(f[static_cast<std::size_t>(i)]); };
        rows.push_back({n(0), f[1], n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9)});
    }
    return rows;
}

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
// is empty.
std::string trimmed_right(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

TEST(StockTable, EveryRowMatchesTheNumericTable) {
    load_stock_table();
    const std::vector<NumericRow> expected = read_numeric_fixture();
    // Both sizes are settled first, since the loop indexes the list of names by row number.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kStockRows));
    ASSERT_EQ(stock_names().size(), static_cast<std::size_t>(kStockRows));
    for (const NumericRow& e : expected) {
        SCOPED_TRACE("row " + std::to_string(e.row) + " " + e.name);
        const StockRecord& s = stock_row(e.row);
        // Names fill 25 columns: "Primate-Gorilla" has 15 letters and gets 10 blanks.
        EXPECT_EQ(s.name, e.name + std::string(25 - e.name.size(), ' '));
        EXPECT_EQ(stock_names()[static_cast<std::size_t>(e.row - 1)], s.name);
        // `got` and `want` must keep the same order, as they are compared by index.
        const int got[] = {s.ps_base, s.dx_base, s.cn_base, s.ac_base, s.robot_adjust,
                           s.walk_base, s.bipedal_base, s.swim_base};
        const int want[] = {e.ps, e.dx, e.cn, e.ac, e.robot, e.walk, e.bipedal, e.swim};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], want[i]) << "column " << i;
    }
}

TEST(StockTable, OnlyThePrimatesAdjustRobotRecognition) {
    for (int k = 1; k <= kStockRows; ++k) {
        const int expected = k == 35 ? 2 : k == 36 ? 1 : 0;
        EXPECT_EQ(stock_row(k).robot_adjust, expected) << trimmed_right(stock_row(k).name);
    }
    // Ties the two row numbers to their animals, so a shifted table cannot pass unnoticed.
    EXPECT_EQ(trimmed_right(stock_row(35).name), "Primate-Gorilla");
    EXPECT_EQ(trimmed_right(stock_row(36).name), "Primate-Monkey");
}

TEST(StockTable, AbilityLinesAreSeventyFiveColumnsWithTextInSixtyFive) {
    // The rows whose second ability line is blank.
    const std::set<int> single_line = {4, 5, 9, 10, 11, 12, 20, 22, 24, 26, 27, 43, 47, 49, 50, 54, 57};
    for (int k = 1; k <= kStockRows; ++k) {
        const StockRecord& s = stock_row(k);
        SCOPED_TRACE(trimmed_right(s.name));
        for (const std::string* line : {&s.ability_1, &s.ability_2}) {
            EXPECT_EQ(line->size(), 75u);
            EXPECT_LE(trimmed_right(*line).size(), 65u);
            EXPECT_EQ(line->find_first_not_of(" 0123456789abcdefghijklmnopqrstuvwxyz"
                                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ+-/(),.:;'"),
                      std::string::npos)
                << *line;
        }
        EXPECT_NE(trimmed_right(s.ability_1), "");
        // Works both ways: a listed row must have a blank second line, and any other row must have
        // text there.
        EXPECT_EQ(trimmed_right(s.ability_2).empty(), single_line.count(k) == 1);
    }
}

TEST(StockTable, TheThreeFixedRowsAreWordForWord) {
    struct Case {
        int row;
        const char* ability_1;
        const char* ability_2;
    };
    const Case cases[] = {
        {1, "Tail slap for 1d8 damage(-2 THAC)", "Bite for 2d6 damage(normal THAC)"},
        {35, "Bite for 1d6 damage", "Swing from grip to grip at 6 speed   Climbs at one level easier"},
        {44, "Bite for 1d6+1 plus poison intensity 1d6+1", "Has tail rattles"},
    };
    for (const Case& c : cases) {
        // "Bite for 1d6 damage" has 19 characters, so 56 blanks fill it to 75.
        EXPECT_EQ(stock_row(c.row).ability_1, std::string(c.ability_1) + std::string(75 - std::strlen(c.ability_1), ' '));
        EXPECT_EQ(stock_row(c.row).ability_2, std::string(c.ability_2) + std::string(75 - std::strlen(c.ability_2), ' '));
    }
}

TEST(StockTable, RowsOutsideOneToFiftySevenAreRefused) {
    // The numbers just outside each end: 0 must not pass for the first row.
    EXPECT_THROW(stock_row(0), std::out_of_range);
    EXPECT_THROW(stock_row(58), std::out_of_range);
}

}  // namespace
}  // namespace gen
