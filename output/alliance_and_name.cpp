#include "output/alliance_and_name.h"

#include <string>
#include <vector>

#include "core/keyboard.h"

namespace gen {

void choose_alliance(Character& ch, Run& run) {
    const GenotypeProfile& p = run.profile;
    const std::vector<std::string> items(p.alliance_list.begin(), p.alliance_list.end());
    const auto count = static_cast<i16>(items.size());

    run.pc.clear_screen();
    run.kit.MAKEWIND(3, " ", p.alliance_window_row, 100, 31, p.alliance_window_height, 30, 112);
    // list_choice still holds the class number, so the list opens on that entry.
    i16 exitkey = 13;
    run.kit.SCROLL(items, {}, " CHOOSE A CRYPTIC ALLIANCE", count, "A", run.list_choice, exitkey, 0);
    // The window stays on the screen above the name prompt.

    if (run.list_choice < 1 || run.list_choice > count) run.list_choice = 1;
    ch.alliance_number = run.list_choice;
    ch.alliance_name = items[static_cast<std::size_t>(ch.alliance_number - 1)];
    const bool friendly_to_robots = ch.alliance_number == 1 || ch.alliance_number == 3;
    if (p.alliance_raises_robot_recognition && friendly_to_robots)
        ch.robot_recognition = static_cast<i16>(ch.robot_recognition + 3);
}

void enter_name(Character& ch, Run& run) {
    pc::Pc& pc = run.pc;
    pc.locate(run.profile.name_prompt_row, 1);
    pc.print_line("Enter a name for your character (Up to 20 Characters in length)");
    // The typed line sits on the next row; Enter leaves the cursor below it.
    ch.character_name = pc.read_line().substr(0, 20);
    if (run.profile.name_row_wiped) {
        pc.locate(20, 1);
        pc.print_line(std::string(34, ' '));
    } else {
        pc.print_line();
    }
    pc.print_line("Then you shall be called " + ch.character_name);
    pc.print_line();
    pc.print("Press Any Key to Continue");
    wait_any_key(pc);
}

}  // namespace gen
