// What a correct program keeps true at every wait for input: the record
// holds only values its rules allow, for the steps done so far, and the page
// agrees with the record where it shows it.
#pragma once

#include <string>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"
#include "tests/robustness/prompt.h"

namespace robust {

using Findings = std::vector<std::string>;

// The record, step by step: attributes in the genotype's ranges, bonuses as
// genotype, human characteristics and class make them, class and skills as
// the class table says, kept skill ratings 1..8 summing to the class's points,
// mutation lists within their rules, derived values equal to their formulas,
// alliance and name within their lists and limits.
void check_record(const gen::Character& ch, const gen::GenotypeProfile& profile, Findings& out);

// The page at a prompt: the cursor on the page, the attribute rows showing
// the rolled values, a pick list showing one bar on one of its entries, the
// final menu and the name step showing the record's name and alliance.
void check_page(const pc::Screen& screen, const PageText& page, Prompt prompt, const gen::Character& ch,
                const gen::GenotypeProfile& profile, Findings& out);

// The record once the program has started VORLE: every step has filled it.
void check_complete(const gen::Character& ch, const gen::GenotypeProfile& profile, Findings& out);

}  // namespace robust
