// The parts of the record check, and how far a record has got, read from the
// fields each step fills.
#pragma once

#include <algorithm>
#include <string>

#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"
#include "tests/robustness/invariants.h"

namespace robust {

inline bool rolled(const gen::Character& ch) {
    return std::any_of(ch.attributes.begin(), ch.attributes.end(), [](gen::i16 v) { return v != 0; });
}
inline bool class_applied(const gen::Character& ch) { return ch.skill_count != 0; }
inline bool derived(const gen::Character& ch) { return !ch.read_write_result.empty(); }
// All four human characteristics (they are answered in order).
inline bool answered(const gen::Character& ch) { return !ch.size_change.empty(); }
inline bool all_declined(const gen::Character& ch) {
    return ch.speech == "No" && ch.bipedal == "No" && ch.manipulate == "No" && ch.size_change == "No";
}
inline bool mutations_drawn(const gen::Character& ch) { return ch.physical_count + ch.mental_count > 0; }
inline bool stock_picked(const gen::Character& ch) { return ch.stock != gen::StockRecord{}; }

inline int modifier(int score) { return gen::attribute_modifier(static_cast<gen::i16>(score)); }
inline std::string num(int v) { return std::to_string(v); }
// Adds what `what` says to the findings when `ok` is false; the text is only
// made then.
template <typename Text>
void expect(bool ok, Findings& out, Text&& what) {
    if (!ok) out.push_back(what());
}

void check_mutations(const gen::Character& ch, const gen::GenotypeProfile& p, Findings& out);
void check_stock_and_characteristics(const gen::Character& ch, const gen::GenotypeProfile& p, Findings& out);
void check_derived(const gen::Character& ch, const gen::GenotypeProfile& p, Findings& out);
void check_alliance_and_name(const gen::Character& ch, const gen::GenotypeProfile& p, Findings& out);

}  // namespace robust
