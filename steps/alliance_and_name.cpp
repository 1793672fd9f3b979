#include "steps/alliance_and_name.h"

#include <string>
#include <vector>

#include "rules/alliance_and_name.h"
#include "winkit/keyboard.h"
#include "winkit/pick_from_list.h"

namespace gen {

void choose_alliance(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    const std::vector<std::string> items(profile.alliance_list.begin(), profile.alliance_list.end());
    kit.pc().clear_screen();
    // list_choice still holds the class number, so the list opens on that entry.
    // The window stays on the screen above the name prompt.
    winkit::pick_from_list(kit, {3, profile.alliance_window_row, 100, 31, profile.alliance_window_height}, items,
                           " CHOOSE A CRYPTIC ALLIANCE", list_choice);
    if (list_choice < 1 || list_choice > static_cast<i16>(items.size())) list_choice = 1;
    take_alliance(ch, profile, list_choice);
}

void enter_name(Character& ch, pc::Pc& pc, const GenotypeProfile& profile) {
    pc.locate(profile.name_prompt_row, 1);
    pc.print_line("Enter a name for your character (Up to 20 Characters in length)");
    // The typed line sits on the next row; Enter leaves the cursor below it.
    take_name(ch, pc.read_line());
    if (profile.name_row_wiped) {
        pc.locate(20, 1);
        pc.print_line(std::string(34, ' '));
    } else {
        pc.print_line();
    }
    pc.print_line("Then you shall be called " + ch.character_name);
    pc.print_line();
    pc.print("Press Any Key to Continue");
    winkit::wait_any_key(pc);
}

}  // namespace gen
