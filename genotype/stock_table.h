// The animal stock table: 57 rows, constant data.
#pragma once

#include <string>
#include <vector>

#include "core/character.h"

namespace gen {

inline constexpr int kStockRows = 57;

// Row k (1-based).
const StockRecord& stock_row(int k);
// Entry k - 1 is row k's 25-column name.
const std::vector<std::string>& stock_names();
// Fills the table and the names; called once at start-up.
void load_stock_table();

}  // namespace gen
