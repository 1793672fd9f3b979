// Texts and attributes of the test host's page, for checking it.
#pragma once

#include <string>

#include "platform/host.h"

namespace gen::testing {

// `text` padded with blanks to 80 columns.
std::string padded(const std::string& text, std::size_t width = 80);
// The whole page as 25 lines of 80 characters joined by '\n' (for messages).
std::string page_dump(const pc::Screen& screen);
// The attributes of a run of cells, as one string of bytes.
std::string row_attributes(const pc::Screen& screen, int row, int col, int count);
// The cells where two pages differ, as "row,col" texts (empty when equal).
std::string page_differences(const pc::Screen& a, const pc::Screen& b);

}  // namespace gen::testing
