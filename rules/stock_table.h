// The animal stock table: 57 rows, constant data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

inline constexpr int kStockRows = 57;

// Row k (1-based).
const StockRecord& stock_row(int k);
// Entry k - 1 is row k's 25-column name.
const std::vector<std::string>& stock_names();
// Takes row k as the character's stock; the genotype label is built from the
// profile's start, so the name is in it once.
void take_stock(Character& ch, const GenotypeProfile& profile, int k);
// The abilities of a stock's two ability lines, one entry each, without
// blanks around them (an empty line has none).
std::vector<std::string> natural_abilities(const StockRecord& stock);
// Fills the table and the names; called once at start-up.
void load_stock_table();

}  // namespace gen
