// The character sheet on the printer.
#pragma once

#include <stdexcept>

#include "platform/pc.h"
#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

// Thrown by print_sheet when an output to the printer fails; the final menu
// catches it at its top (the printer-error recovery stays armed for the rest of
// the run once the first printing starts).
struct PrinterFailure : std::runtime_error {
    PrinterFailure() : std::runtime_error("printer output failed") {}
};

// Shows "Printing Character" and sends the sheet, each line ending in CR LF
// and the sheet in a form feed; throws PrinterFailure.
void print_sheet(const Character& ch, pc::Pc& pc, const GenotypeProfile& profile);

}  // namespace gen
