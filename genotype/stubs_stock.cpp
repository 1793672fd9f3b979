// Placeholder until the stock table, the stock pick and the human characteristics land.
#include <stdexcept>

#include "genotype/human_characteristics.h"
#include "genotype/stock_pick.h"
#include "genotype/stock_table.h"

namespace gen {
void load_stock_table() {}
void choose_stock(Character&, Run&) { throw std::logic_error("stock pick not built yet"); }
void ask_human_characteristics(Character&, Run&) { throw std::logic_error("not built yet"); }
}  // namespace gen
