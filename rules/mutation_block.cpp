#include "rules/mutation_block.h"

#include <algorithm>

#include "rules/numbers.h"

namespace gen {
namespace {

// "(" in column 31, the score in 32-33, ")" in 34: under the header's "MP".
// (Built by appending: GCC 12 warns falsely about "(" + text + ")" at -O3.)
std::string score_in_parentheses(i16 score) {
    std::string text = "(";
    text += fixed_number(score, 2);
    text += ')';
    return text;
}

// The name fills columns 1 to 30 whatever the table holds.
std::string name_column(const MutationEntry& m) { return fitted(m.name, kMutationNameWidth); }

// Slots in use; the lists never hold more than their 15 slots.
// One line per slot in use, or "None": the name, and after the name of a
// mutation with a power its score texts.
template <typename ScoreTexts>
void add_list(std::vector<std::string>& lines, i16 count, const std::array<MutationEntry, kMutationSlots>& slots,
              ScoreTexts score_texts) {
    if (count == 0) {
        lines.emplace_back("None");
        return;
    }
    for (std::size_t i = 0; i < slots_used(count); ++i) {
        const std::string name = name_column(slots[i]);
        lines.push_back(slots[i].has_power() ? name + score_texts(i) : name);
    }
}

}  // namespace

std::vector<std::string> mutation_block_lines(const Character& ch) {
    std::vector<std::string> lines;
    lines.emplace_back("Physical Mutations             MP");
    lines.emplace_back(35, '-');
    add_list(lines, ch.physical_count, ch.physical_mutations,
             [&ch](std::size_t i) { return score_in_parentheses(ch.physical_mp[i]); });
    lines.emplace_back();
    lines.emplace_back();
    lines.emplace_back("Mental Mutations               MP     MHAC");
    lines.emplace_back(43, '-');
    // The MHAC sits in columns 39 to 42, under the header's "MHAC".
    add_list(lines, ch.mental_count, ch.mental_mutations, [&ch](std::size_t i) {
        return score_in_parentheses(ch.mental_mp[i]) + "    " + score_in_parentheses(ch.mental_mhac[i]);
    });
    return lines;
}

}  // namespace gen
