// The common shape of a record's text read in one pass: what the programs
// write (objects, lists, strings without \u escapes, whole numbers, true,
// false, null). It reads far faster than the JSON library's own reader,
// which keeps every byte it reads for its messages.
#pragma once

#include <string_view>

#include "rules/record.h"

namespace gen {

// Reads into `value` what the JSON library's strict reader makes of the
// text (no key twice in an object, nothing after the value but blanks);
// false, and `value` null, when the text is not of that plain shape: not
// JSON, a key given twice, or JSON this reader leaves to the library (a
// number with a fraction or an exponent or of more than 18 digits, a \u
// escape, nesting past 64 levels). A text it declines is read again by the
// library, which says what is wrong. What `value` held is read into where
// it has the same shape: the records of a batch, one after the other in the
// same value, are read without allocating.
bool read_plain_json(std::string_view text, Json& value);

// Frees a value from its leaves up, as deep as a plain value nests (the
// library's own destructor first moves the members of every object and list
// onto a list of its own, which for a record costs half as much as reading
// it). What is left deeper is freed by the destructor.
void free_json(Json& value);

}  // namespace gen
