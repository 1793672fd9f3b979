/*
 * Clears the page, shows the arrow-key hint and the list of stocks, then passes the number left in
 * list_choice to take_stock with the character.
 */
#include "steps/stock_pick.h"

#include "rules/stock_table.h"
#include "winkit/pick_from_list.h"

namespace gen {

void choose_stock(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    pc::Pc& pc = kit.pc();
    pc.clear_screen();
    pc.locate(1, 1);
    pc.print_line("Use the up and down arrow keys to see all the options");
    winkit::pick_from_list(kit, {0, 100, 100, 32, 20}, stock_names(), "    CHOOSE A BASIC STOCK", list_choice);
    take_stock(ch, profile, list_choice);
}

}  // namespace gen
