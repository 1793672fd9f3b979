// The mutation lists: counts, slots, growth and defect entries, power scores.
#include <array>
#include <string>
#include <unordered_set>

#include "rules/mutation_tables.h"
#include "tests/robustness/record_parts.h"

namespace robust {
namespace {

using gen::Character;
using gen::MutationEntry;

// The entries of a table, as name and power flag.
const std::unordered_set<std::string>& table(bool physical) {
    // Built once, on first use. Name and power flag are joined into one key, so a correct name
    // with the wrong flag is not found.
    static const std::unordered_set<std::string> rows[2] = {
        [] {
            std::unordered_set<std::string> v;
            for (int k = 1; k <= gen::kPhysicalEntries; ++k) v.insert(gen::physical_mutation(k).name + gen::physical_mutation(k).power_flag);
            return v;
        }(),
        [] {
            std::unordered_set<std::string> v;
            for (int k = 1; k <= gen::kMentalEntries; ++k) v.insert(gen::mental_mutation(k).name + gen::mental_mutation(k).power_flag);
            return v;
        }(),
    };
    return rows[physical ? 0 : 1];
}

bool in_table(const MutationEntry& e, bool physical) { return table(physical).count(e.name + e.power_flag) != 0; }

bool has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

using Slots = std::array<MutationEntry, gen::kMutationSlots>;
using Scores = std::array<gen::i16, gen::kMutationSlots>;

void check_list(const char* kind, bool physical, int count, const Slots& slots, const Scores& mp, const Scores* mhac,
                Findings& out) {
    const std::string list = std::string(kind) + " mutations: ";
    // A bad count ends the check of this list with one finding, as it could not tell used slots
    // from unused ones.
    if (count < 0 || count > gen::kMutationSlots) {
        out.push_back(list + "count " + num(count) + " outside 0..15");
        return;
    }
    int defects = 0;
    const MutationEntry blank;
    for (int i = 0; i < gen::kMutationSlots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const MutationEntry& e = slots[s];
        const int score = mp[s];
        const int hac = mhac == nullptr ? 0 : (*mhac)[s];
        const auto fail = [&](const std::string& what) {
            out.push_back(list + "slot " + num(i + 1) + " ('" + e.name + "'): " + what);
        };
        // Slots past the count must equal a default entry with zero scores, so leftovers of a
        // removed mutation are found.
        if (i >= count) {
            if (!(e == blank) || score != 0 || hac != 0) fail("written beyond the count " + num(count));
            continue;
        }
        if (!in_table(e, physical)) fail("not an entry of the table");
        // A growth entry stands for further draws and must not remain as a mutation. The physical
        // table words it with a digit, the mental one with a word.
        if (has(e.name, physical ? "Roll 2" : "Roll Two")) fail("a growth entry stayed in the list");
        if (has(e.name, "(D)")) ++defects;
        // Without the power flag both scores must be 0, and the range test is skipped because it
        // would reject that 0.
        if (!e.has_power()) {
            if (score != 0 || hac != 0) fail("a score without the power flag");
            continue;
        }
        if (score < 3 || score > 18) fail("MP " + num(score) + " outside 3..18");
        if (mhac != nullptr && hac != modifier(score)) fail("MHAC " + num(hac) + " for MP " + num(score));
    }
    expect(defects <= 1, out, [&] { return list + num(defects) + " defects"; });
}

bool any_mental_power(const Character& ch) {
    // Bounded by the slots as well as the count, because check_mutations goes on after check_list
    // has reported a bad count: a count of 20 reads 15 slots.
    for (int i = 0; i < ch.mental_count && i < gen::kMutationSlots; ++i)
        if (ch.mental_mutations[static_cast<std::size_t>(i)].has_power()) return true;
    return false;
}

}  // namespace

void check_mutations(const Character& ch, const gen::GenotypeProfile& p, Findings& out) {
    // Both lists are checked before the profile is asked, so stray slots are found even in a
    // genotype without mutations.
    check_list("physical", true, ch.physical_count, ch.physical_mutations, ch.physical_mp, nullptr, out);
    check_list("mental", false, ch.mental_count, ch.mental_mutations, ch.mental_mp, &ch.mental_mhac, out);
    if (!gen::has_mutations(p)) {
        expect(!mutations_drawn(ch) && !ch.no_mental_power, out, [&] { return "mutations in a program without them"; });
        return;
    }
    // Mutations precede the class, so until they are drawn no class may be chosen or applied.
    if (!mutations_drawn(ch)) {
        expect(!class_applied(ch) && ch.class_number == 0, out, [&] { return "a class before the mutations"; });
        return;
    }
    expect(rolled(ch) && (!gen::runs(p, gen::Step::human_characteristics) || answered(ch)), out, [&] { return "mutations before the steps before them"; });
    expect(ch.no_mental_power == !any_mental_power(ch), out, [&] { return "no_mental_power disagrees with the mental list"; });
    // The split gives 5; extra_physical adds one; each growth entry adds 2,
    // except where a list stops at its 15 slots.
    const int total = ch.physical_count + ch.mental_count;
    // Four declined characteristics make the start 6, so totals of 6, 8 or 10 fit and 7 does not.
    const int start = 5 + ch.extra_physical;
    // A full list can cut a growth entry's 2 down to 1, so the even-difference test is dropped
    // there; the minimum still holds.
    const bool stopped = ch.physical_count == gen::kMutationSlots || ch.mental_count == gen::kMutationSlots;
    expect(total >= start && (stopped || (total - start) % 2 == 0), out, [&] { return num(ch.physical_count) + " physical and " + num(ch.mental_count) + " mental mutations from a split of 5 + " +
               num(ch.extra_physical); });
    // The extra mutation goes to the physical list, whatever the split gave it.
    expect(ch.physical_count >= ch.extra_physical, out, [&] { return "fewer physical mutations than the extra one"; });
}

}  // namespace robust
