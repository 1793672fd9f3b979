#include "output/final_menu.h"

#include <string>
#include <vector>

#include "core/keyboard.h"
#include "output/paper_sheet.h"
#include "output/screen_sheet.h"

namespace gen {
namespace {

void show_notice(const Character& ch, pc::Pc& pc) {
    pc.print_line("Returning to the Main Menu will erase " + ch.character_name + " forever.");
    pc.print_line("If you wish to keep it, be sure to print the character before you return");
    pc.print_line("to the main menu to generate another one.");
}

// The menu's three entries, built fresh on every pass.
std::vector<std::string> menu_entries(const Character& ch) {
    return {"View " + ch.character_name + " on the Screen", "Print " + ch.character_name + " to the Printer",
            "Return to Main Character Generation Menu"};
}

// The menu window and its pick list; returns the chosen entry.
i16 pick_from_menu(const Character& ch, Run& run) {
    run.pc.clear_screen();
    show_notice(ch, run.pc);
    const std::vector<std::string> items = menu_entries(ch);
    run.list_choice = 1;
    run.kit.MAKEWIND(2, " ", 100, 100, 50, 8, 30, 112);
    i16 exitkey = 13;
    run.kit.SCROLL(items, {}, "                  WHAT NOW?", 3, "A", run.list_choice, exitkey, 0);
    // The record is freed; the window stays visible until the next clear.
    run.kit.KILLWIND(2);
    return run.list_choice;
}

bool confirm_leaving(pc::Pc& pc) {
    pc.locate(20, 1);
    pc.print("Are you sure you are done with this current character (Y/N)");
    return wait_yes_no(pc) == 'Y';
}

// One pass of the menu: returns to be shown again, or starts VORLE.
void menu_pass(const Character& ch, Run& run) {
    switch (pick_from_menu(ch, run)) {
    case 2:
        print_sheet(ch, run);
        return;
    case 3:
        if (confirm_leaving(run.pc)) run.pc.start_program("VORLE");
        return;
    default:
        view_sheet(ch, run);
        return;
    }
}

}  // namespace

void final_menu(const Character& ch, Run& run) {
    for (;;) {
        // A failing printer abandons the sheet and brings the user back here.
        try {
            menu_pass(ch, run);
        } catch (const PrinterFailure&) {
            printer_error_recovery(run);
        }
    }
}

}  // namespace gen
