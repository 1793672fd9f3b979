#include "rules/mutations.h"

#include <algorithm>
#include <array>
#include <utility>

#include "rules/mutation_tables.h"

namespace gen {
namespace {

using Slots = std::array<MutationEntry, kMutationSlots>;

// One six-sided draw to (physical, mental); the counts add up to 5.
constexpr std::array<std::pair<i16, i16>, 6> kMutationSplit = {{{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}, {0, 5}}};

// A working generator settles a slot within a few draws; a slot still unsettled
// after this many means the random source is stuck, and the list stops there
// instead of spinning forever.
constexpr int kDrawsPerSlot = 1000;

struct ListRule {
    int (*roll)(Dice&, int slot);
    MutationEntry (*entry)(int);
    std::string_view growth_text;   // the entry that adds two slots
};

constexpr ListRule kPhysicalRule{physical_mutation_roll, physical_mutation, "Roll 2"};
constexpr ListRule kMentalRule{mental_mutation_roll, mental_mutation, "Roll Two"};

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

i16 within_slots(int count) { return static_cast<i16>(std::clamp(count, 0, kMutationSlots)); }

// Fills slots 1..count. A growth entry adds two slots (never past the last
// slot) and is replaced by a fresh draw; so is a second defect in the list.
void draw_list(Slots& slots, i16& count, const ListRule& rule, Dice& dice) {
    int defects = 0;
    for (int i = 1; i <= count; ++i) {
        MutationEntry& slot = slots[static_cast<std::size_t>(i - 1)];
        bool settled = false;
        for (int draw = 0; draw < kDrawsPerSlot && !settled; ++draw) {
            slot = rule.entry(rule.roll(dice, i));
            if (contains(slot.name, rule.growth_text)) {
                count = within_slots(count + 2);
            } else if (contains(slot.name, "(D)") && ++defects == 2) {
                defects = 1;
            } else {
                settled = true;
            }
        }
        if (!settled) {
            slot = MutationEntry{};
            count = static_cast<i16>(i - 1);
        }
    }
}

void roll_physical_scores(Character& ch, Dice& dice) {
    for (int i = 0; i < ch.physical_count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (ch.physical_mutations[s].has_power()) ch.physical_mp[s] = dice.roll_range(18, 3, {"physical mutation", i + 1, " MP"});
    }
}

void roll_mental_scores(Character& ch, Dice& dice) {
    ch.no_mental_power = true;
    for (int i = 0; i < ch.mental_count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!ch.mental_mutations[s].has_power()) continue;
        ch.no_mental_power = false;
        ch.mental_mp[s] = dice.roll_range(18, 3, {"mental mutation", i + 1, " MP"});
        ch.mental_mhac[s] = attribute_modifier(ch.mental_mp[s]);
    }
}

}  // namespace

void draw_mutations(Character& ch, Dice& dice) {
    ch.physical_mutations = {};
    ch.mental_mutations = {};
    ch.physical_mp = {};
    ch.mental_mp = {};
    ch.mental_mhac = {};

    const auto [physical, mental] = kMutationSplit[static_cast<std::size_t>(dice.roll_range(6, 1, {"mutations of each kind"}) - 1)];
    ch.physical_count = within_slots(physical + ch.extra_physical);
    ch.mental_count = mental;

    draw_list(ch.physical_mutations, ch.physical_count, kPhysicalRule, dice);
    roll_physical_scores(ch, dice);
    draw_list(ch.mental_mutations, ch.mental_count, kMentalRule, dice);
    roll_mental_scores(ch, dice);
}

bool adds_slots(std::string_view name) {
    return name.find(kPhysicalRule.growth_text) != std::string_view::npos ||
           name.find(kMentalRule.growth_text) != std::string_view::npos;
}

}  // namespace gen
