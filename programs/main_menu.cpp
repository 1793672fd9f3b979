/*
 * Shows a four-line list and hands back the program behind the entry taken, leaving the caller to
 * start it.
 */
#include "programs/main_menu.h"

#include <array>
#include <string>
#include <vector>

#include "winkit/pick_from_list.h"

namespace gen {
namespace {

struct MenuEntry {
    const char* text;
    // Empty for the entry that starts nothing.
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
    pc.set_colours(14, 0, 1);
    pc.clear_screen();
    pc.set_cursor_shape(pc::CursorShape::hidden);
    winkit::Kit kit(pc);
    kit.INITWIND(1, 1, 7, 0, 1);
    kit.MOUSEMODE(1);
    kit.MOUSEKEYS(13, 27);
    std::vector<std::string> items;
    for (const MenuEntry& e : kEntries) items.emplace_back(e.text);
    // Goes in as the first highlight and comes out as the entry taken, counted from 1.
    winkit::i16 choice = 1;
    // Escape, like Enter, takes the entry under the bar, as in every list.
    winkit::pick_from_list(kit, {0, 100, 100, 34, 8}, items, "     CHARACTER GENERATION", choice);
    // Entry 3 reads index 2, BEASTGEN; entry 4 gives nullopt.
    return kEntries[static_cast<std::size_t>(choice - 1)].program;
}

}  // namespace gen
