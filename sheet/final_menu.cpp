#include "sheet/final_menu.h"

#include <string>
#include <vector>

#include "sheet/printing.h"
#include "sheet/screen_sheet.h"
#include "winkit/keyboard.h"
#include "winkit/pick_from_list.h"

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
i16 pick_from_menu(const Character& ch, winkit::Kit& kit, i16& list_choice) {
    kit.pc().clear_screen();
    show_notice(ch, kit.pc());
    list_choice = 1;
    winkit::pick_from_list(kit, {2, 100, 100, 50, 8}, menu_entries(ch), "                  WHAT NOW?", list_choice);
    // The record is freed; the window stays visible until the next clear.
    kit.KILLWIND(2);
    return list_choice;
}

bool confirm_leaving(pc::Pc& pc) {
    pc.locate(20, 1);
    const char* question = "Are you sure you are done with this current character (Y/N)";
    pc.print(question);
    return winkit::wait_yes_no(pc, question) == 'Y';
}

// The colour of the PRINTER ERROR box's hot letter, by genotype.
constexpr i16 kPrinterErrorHotColours[] = {
    0,    // Pure Strain Human
    14,   // Altered Human
    14,   // Mutated Animal
};

// The PRINTER ERROR box; returns when the user has answered it. The window is
// not killed: the final menu's clearing wipes it.
void printer_error_recovery(winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    kit.pc().clear_screen();
    winkit::pick_from_list(kit, {0, 100, 100, 50, 8}, {"Check the Printer and Press Enter to Continue"},
                           "                 PRINTER ERROR", list_choice,
                           kPrinterErrorHotColours[static_cast<std::size_t>(profile.genotype)]);
}

// One pass of the menu: returns to be shown again, or starts VORLE.
void menu_pass(const Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    pc::Pc& pc = kit.pc();
    switch (pick_from_menu(ch, kit, list_choice)) {
    case 2:
        print_sheet(ch, pc, profile);
        return;
    case 3:
        if (confirm_leaving(pc)) pc.start_program("VORLE");
        return;
    default:
        view_sheet(ch, pc, profile);
        return;
    }
}

}  // namespace

void final_menu(const Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    for (;;) {
        // A failing printer abandons the sheet and brings the user back here.
        try {
            menu_pass(ch, kit, profile, list_choice);
        } catch (const PrinterFailure&) {
            printer_error_recovery(kit, profile, list_choice);
        }
    }
}

}  // namespace gen
