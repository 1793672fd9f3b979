#include "output/paper_sheet.h"

namespace gen {

void printer_error_recovery(Run& run) {
    run.pc.clear_screen();
    run.kit.MAKEWIND(0, " ", 100, 100, 50, 8, 30, 112);
    const std::vector<std::string> items = {"Check the Printer and Press Enter to Continue"};
    i16 exitkey = 13;
    run.kit.SCROLL(items, {}, "                 PRINTER ERROR", 1, "A", run.list_choice, exitkey,
                   run.profile.printer_error_hotcolor);
    // The window is not killed: the final menu's clearing wipes it.
}

}  // namespace gen
