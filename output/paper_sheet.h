// The character sheet on the printer, and the recovery from printer errors.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/character.h"
#include "core/run.h"

namespace gen {

// Thrown by print_sheet when an output to the printer fails; the final menu
// catches it at its top (the printer-error recovery stays armed for the rest of
// the run once the first printing starts).
struct PrinterFailure : std::runtime_error {
    PrinterFailure() : std::runtime_error("printer output failed") {}
};

// The lines of the paper sheet, without line ends and without the form feed.
std::vector<std::string> paper_sheet_lines(const Character& ch, const GenotypeProfile& profile);

// Shows "Printing Character" and sends the sheet; throws PrinterFailure.
void print_sheet(const Character& ch, Run& run);

// The PRINTER ERROR box; returns when the user has answered it.
void printer_error_recovery(Run& run);

}  // namespace gen
