#include "sheet/printing.h"

#include "rules/paper_sheet.h"

namespace gen {
namespace {

// Every output that fails abandons the sheet at once; nothing is sent again.
void send(pc::Pc& pc, const std::string& bytes) {
    if (!pc.print_to_printer(bytes)) throw PrinterFailure();
}

}  // namespace

void print_sheet(const Character& ch, pc::Pc& pc, const GenotypeProfile& profile) {
    pc.clear_screen();
    pc.print_line("Printing Character");
    for (const std::string& line : paper_sheet_lines(ch, profile)) send(pc, line + "\r\n");
    send(pc, "\f\r\n");
}

}  // namespace gen
