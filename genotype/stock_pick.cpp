#include "genotype/stock_pick.h"

#include "genotype/stock_table.h"

namespace gen {

void choose_stock(Character& ch, Run& run) {
    run.pc.clear_screen();
    run.pc.locate(1, 1);
    run.pc.print_line("Use the up and down arrow keys to see all the options");
    run.kit.MAKEWIND(0, " ", 100, 100, 32, 20, 30, 112);
    i16 exitkey = 13;
    run.kit.SCROLL(stock_names(), {}, "    CHOOSE A BASIC STOCK", kStockRows, "A", run.list_choice, exitkey, 0);
    // Whichever key left the list, the highlighted stock is the one taken; the
    // number stays in list_choice for the class list.
    ch.stock = stock_row(run.list_choice);
    // The label is built from the profile's start, so the name is in it once.
    ch.genotype_label = std::string(run.profile.label_text) + ch.stock.name;
}

}  // namespace gen
