/*
 * Sets up a fresh screen and a list kit, lets the user pick one row of a fixed table, and returns
 * the program name stored in that row, or nothing for the row that quits.
 */
#include "programs/main_menu.h"

#include <array>
#include <string>
#include <vector>

#include "programs/screen_start.h"
#include "winkit/pick_from_list.h"

namespace gen {
namespace {

struct MenuEntry {
    const char* text;
    std::optional<std::string_view> program;
};

constexpr std::array<MenuEntry, 4> kEntries = {{
    {"Pure Strain Human (HUMANGEN)", "HUMANGEN"},
    {"Altered Human (ALTERGEN)", "ALTERGEN"},
    {"Mutated Animal (BEASTGEN)", "BEASTGEN"},
    {"Quit", std::nullopt},
}};

}  // namespace

std::optional<std::string_view> main_menu(pc::Pc& pc) {
    start_screen(pc);
    winkit::Kit kit(pc);
    set_up_kit(kit);
    std::vector<std::string> items;
    for (const MenuEntry& e : kEntries) items.emplace_back(e.text);
    winkit::i16 choice = 1;
    // Escape, like Enter, takes the entry under the bar, as in every list.
    winkit::pick_from_list(kit, {0, 100, 100, 34, 8}, items, "     CHARACTER GENERATION", choice);
    // The list counts from 1 and the array from 0: choice 2 gives index 1, ALTERGEN.
    return kEntries[static_cast<std::size_t>(choice - 1)].program;
}

}  // namespace gen
