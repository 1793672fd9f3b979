// Records as rows of a table, one character a row: CSV for spreadsheets, and
// a roster in Markdown, one line a character, for a game master's notes.
#pragma once

#include <string>

#include "rules/profile.h"
#include "rules/record.h"
#include "rules/record_filter.h"

namespace gen {

// CSV as RFC 4180 has it (CRLF ends each row; a cell with a comma, a quote
// or a line end is quoted, its quotes doubled). The columns are those of
// `fields`, in the record's order, headed by their JSON paths; a list is one
// cell (see csv_cell).
std::string csv_header(const RecordFields& fields);
std::string csv_row(const Json& record, const RecordFields& fields);

// One cell: a number as written in the record, true or false, a text as it
// is, a list as its entries joined with "; " (empty ones left out), an entry
// with a name as that name with its other fields after it in parentheses,
// "Telekinesis (mp 12, mhac 3)". A text that a spreadsheet would take as a
// formula (one that starts with =, +, -, @, a tab or a carriage return) gets
// a ' before it; numbers are left as they are.
std::string csv_cell(const Json* value, bool list);

// A Markdown table: name, genotype (the stock for a Mutated Animal), class,
// the seven attributes, hit points, AC and, where the program rolls them,
// the mutations by their short names.
std::string roster_header(const GenotypeProfile& profile);
std::string roster_row(const Json& record, const GenotypeProfile& profile);

// The table of one character: the head and its row (the columns from the
// record itself), as the web pages offer a finished character.
std::string csv_of(const Json& record, const GenotypeProfile& profile);
std::string roster_of(const Json& record, const GenotypeProfile& profile);

}  // namespace gen
