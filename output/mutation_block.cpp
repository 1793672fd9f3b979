#include "output/mutation_block.h"

#include <algorithm>

#include "core/numbers.h"

namespace gen {
namespace {

// "(" in column 31, the score in 32-33, ")" in 34: under the header's "MP".
std::string score_in_parentheses(i16 score) { return "(" + fixed_number(score, 2) + ")"; }

// The name fills columns 1 to 30 whatever the table holds.
std::string name_column(const MutationEntry& m) {
    std::string name = m.name;
    name.resize(kMutationNameWidth, ' ');
    return name;
}

// Slots in use; the lists never hold more than their 15 slots.
std::size_t slots_used(i16 count) {
    return count < 0 ? 0 : std::min(static_cast<std::size_t>(count), static_cast<std::size_t>(kMutationSlots));
}

void add_physical(const Character& ch, std::vector<std::string>& lines) {
    if (ch.physical_count == 0) {
        lines.emplace_back("None");
        return;
    }
    for (std::size_t i = 0; i < slots_used(ch.physical_count); ++i) {
        const MutationEntry& m = ch.physical_mutations[i];
        const std::string name = name_column(m);
        lines.push_back(m.has_power() ? name + score_in_parentheses(ch.physical_mp[i]) : name);
    }
}

void add_mental(const Character& ch, std::vector<std::string>& lines) {
    if (ch.mental_count == 0) {
        lines.emplace_back("None");
        return;
    }
    for (std::size_t i = 0; i < slots_used(ch.mental_count); ++i) {
        const MutationEntry& m = ch.mental_mutations[i];
        const std::string name = name_column(m);
        // The MHAC sits in columns 39 to 42, under the header's "MHAC".
        lines.push_back(m.has_power() ? name + score_in_parentheses(ch.mental_mp[i]) + "    " +
                                            score_in_parentheses(ch.mental_mhac[i])
                                      : name);
    }
}

}  // namespace

std::vector<std::string> mutation_block_lines(const Character& ch) {
    std::vector<std::string> lines;
    lines.emplace_back("Physical Mutations             MP");
    lines.emplace_back(35, '-');
    add_physical(ch, lines);
    lines.emplace_back();
    lines.emplace_back();
    lines.emplace_back("Mental Mutations               MP     MHAC");
    lines.emplace_back(43, '-');
    add_mental(ch, lines);
    return lines;
}

}  // namespace gen
