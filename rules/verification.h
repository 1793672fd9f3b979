// Verifying a record: its seed and choices replayed through the rules, and
// every value, every choice and every logged die compared with the record.
// It proves that the character is what its seed and choices give; it cannot
// prove that the seed was the first one tried.
#pragma once

#include <string>
#include <string_view>

#include "rules/record.h"

namespace gen {

// The exit statuses of --verify; a list of records ends with the worst.
enum class Verdict : int {
    verified = 0,
    differs = 1,        // a field is not what the seed and choices give
    unverifiable = 3,   // version 1, no choices, or rules of another version
    not_a_record = 65,  // not a character record at all (sysexits' EX_DATAERR)
};

// The worse of two: not a record, then differs, then unverifiable.
Verdict worse(Verdict a, Verdict b);

struct Verification {
    Verdict verdict;
    // One line: "verified: rolled by HUMANGEN 1.0 with seed 42, 2 sets of
    // attributes turned down, roll code 7KQ2-M9TD", or the first field that
    // differs with both values, "attributes.physical_strength is 18, the dice
    // gave 11". Values from the record are quoted as JSON, on one line.
    std::string line;
};

Verification verify_record(const Json& record, const TextCodec& codec);
// The same from a file's text (one JSON object).
Verification verify_record_text(std::string_view text, const TextCodec& codec);

}  // namespace gen
