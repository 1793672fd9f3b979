// The record's rules, checked for the steps a run has done so far.
#include <array>
#include <string_view>

#include "rules/classes.h"
#include "tests/robustness/record_parts.h"

namespace robust {
namespace {

using gen::Character;
using gen::GenotypeProfile;
using gen::Genotype;

int m(int score) { return modifier(score); }
int at(const Character& ch, gen::Attribute a) { return ch.attribute(a); }

// What the program knows of a class, written out here on its own.
struct ClassFacts {
    std::string_view name;
    int skill_count, skill_points, read_write, swim, ride;
};
// Kept apart from the rules' own class records, so that a wrong number there shows up as a
// difference. Each class has four points per skill, as in 3 skills and 12 points.
constexpr std::array<ClassFacts, 4> kClassFacts = {{
    {"Enforcer", 3, 12, 10, 50, 100},
    {"Esper", 4, 16, 50, 25, 10},
    {"Examiner", 4, 16, 100, 10, 25},
    {"Scout", 5, 20, 20, 100, 50},
}};

// Matches the exact name and returns a pointer into the constant table, or null for a name it
// lacks, which check_class reports.
const ClassFacts* facts_of(std::string_view name) {
    for (const ClassFacts& c : kClassFacts)
        if (c.name == name) return &c;
    return nullptr;
}

struct Range {
    int low, high;
};

// Both ends are inclusive. For animals the attributes up to CN depend on the picked stock: a base
// of 10 allows 12 to 18. The comparison with CN relies on the order of the attribute enum, and the
// base is ignored for attributes after it.
Range attribute_range(const Character& ch, const GenotypeProfile& p, int a) {
    switch (p.genotype) {
    case gen::Genotype::pure_strain_human:
        return (a == gen::CN || a == gen::IN || a == gen::CH) ? Range{7, 21} : Range{4, 18};
    case gen::Genotype::altered_human: return a == gen::CN ? Range{8, 18} : Range{4, 18};
    case gen::Genotype::mutated_animal: break;
    }
    const int base = a == gen::PS ? ch.stock.ps_base : a == gen::DX ? ch.stock.dx_base : ch.stock.cn_base;
    return a <= gen::CN ? Range{base + 2, base + 8} : Range{4, 18};
}

void check_attributes(const Character& ch, const GenotypeProfile& p, Findings& out) {
    // One nonzero score counts as rolled, so from then on every attribute must be in its range. A
    // score left at 0 fails wherever the range starts at 4.
    if (!rolled(ch)) return;
    for (int a = 0; a < gen::kAttributeCount; ++a) {
        const Range r = attribute_range(ch, p, a);
        const int v = ch.attributes[static_cast<std::size_t>(a)];
        expect(v >= r.low && v <= r.high, out, [&] { return std::string(gen::kAttributeLabels[static_cast<std::size_t>(a)]) + num(v) + " outside " + num(r.low) +
                   ".." + num(r.high); });
    }
}

struct Bonuses {
    int thac = 0, hit_point = 0, md = 0, use_artifacts = 0, robot_recognition = 0, perception = 0, stealth = 0,
        remain_unseen = 0;
};

// Builds the values up in the order of the steps and returns where the record stops. Before the
// roll every bonus must therefore be 0, and before the class is applied only the profile's bases
// and the human answers count.
Bonuses expected_bonuses(const Character& ch, const GenotypeProfile& p) {
    Bonuses b;
    if (!rolled(ch)) return b;
    b.use_artifacts = p.use_artifacts_base;
    b.robot_recognition = p.robot_recognition_base;
    b.stealth = p.stealth_base;
    // Replaces the profile's base instead of adding to it. Four times "No" gives -8, which an
    // Examiner's extra point below raises to -7; a single other answer gives -6.
    if (gen::runs(p, gen::Step::human_characteristics) && answered(ch)) b.robot_recognition = all_declined(ch) ? -8 : -6;
    if (!class_applied(ch)) return b;
    if (ch.class_name == "Enforcer") {
        b.thac = 1;
        // The score itself plus its modifier: a CN of 16 with a modifier of 1 would give 17.
        b.hit_point = at(ch, gen::CN) + m(at(ch, gen::CN));
    } else if (ch.class_name == "Esper") {
        b.md = 1;
    } else if (ch.class_name == "Examiner") {
        b.use_artifacts += 1;
        b.robot_recognition += 1;
    } else if (ch.class_name == "Scout") {
        // Assigned, not added: for a Scout the 1 takes the place of the profile's stealth base.
        b.perception = b.stealth = b.remain_unseen = 1;
    }
    return b;
}

// Compares for equality at every stage, so a bonus that is set too early is found as well as a
// wrong or missing one.
void check_bonuses(const Character& ch, const GenotypeProfile& p, Findings& out) {
    const Bonuses b = expected_bonuses(ch, p);
    const auto field = [&](const char* name, int got, int want) {
        expect(got == want, out, [&] { return std::string(name) + " is " + num(got) + ", expected " + num(want); });
    };
    field("thac_bonus", ch.thac_bonus, b.thac);
    field("hit_point_bonus", ch.hit_point_bonus, b.hit_point);
    field("md_bonus", ch.md_bonus, b.md);
    field("use_artifacts_bonus", ch.use_artifacts_bonus, b.use_artifacts);
    field("robot_recognition_bonus", ch.robot_recognition_bonus, b.robot_recognition);
    field("perception_bonus", ch.perception_bonus, b.perception);
    field("stealth_bonus", ch.stealth_bonus, b.stealth);
    field("remain_unseen_bonus", ch.remain_unseen_bonus, b.remain_unseen);
}

void check_class(const Character& ch, const GenotypeProfile& p, Findings& out) {
    const int listed = static_cast<int>(p.class_list.size());
    // Class number 0 means that no class is picked yet.
    if (ch.class_number == 0) {
        expect(ch.class_name.empty() && !class_applied(ch), out, [&] { return "class fields set without a class number"; });
        return;
    }
    expect(rolled(ch), out, [&] { return "a class before the attributes"; });
    // Returns before the number is used as an index. Numbers count from 1, so class 2 is entry 1
    // of class_list.
    if (ch.class_number < 1 || ch.class_number > listed) {
        out.push_back("class_number " + num(ch.class_number) + " outside the list of " + num(listed));
        return;
    }
    expect(ch.class_name == p.class_list[static_cast<std::size_t>(ch.class_number - 1)], out, [&] { return "class_name '" + ch.class_name + "' is not entry " + num(ch.class_number) + " of the class list"; });
    // A class can be picked but not yet applied; its skill fields are compared only once
    // skill_count is set.
    if (!class_applied(ch)) return;
    const ClassFacts* f = facts_of(ch.class_name);
    // Without this return the null pointer would be read just below.
    if (f == nullptr) {
        out.push_back("unknown class '" + ch.class_name + "'");
        return;
    }
    expect(ch.skill_count == f->skill_count && ch.skill_points == f->skill_points, out, [&] { return ch.class_name + ": " + num(ch.skill_count) + " skills and " + num(ch.skill_points) + " points"; });
    expect(ch.read_write_chance == f->read_write && ch.swim_chance == f->swim && ch.ride_chance == f->ride, out, [&] { return ch.class_name + ": wrong Read/Write, Swim or Ride chance"; });
    // The skill names come from the rules' record, while the number of names to compare comes from
    // kClassFacts: three for an Enforcer, five for a Scout.
    const gen::ClassRecord& record = gen::class_record(ch.class_name);
    for (int i = 0; i < 5; ++i) {
        const std::string& got = ch.skill_names[static_cast<std::size_t>(i)];
        const std::string_view want = i < f->skill_count ? record.skill_names[static_cast<std::size_t>(i)] : "";
        expect(got == want, out, [&] { return "skill " + num(i + 1) + " is '" + got + "'"; });
    }
    if (ch.class_name == "Esper") {
        expect(p.esper_rule, out, [&] { return "an Esper in a program without the Esper"; });
        expect(!ch.no_mental_power, out, [&] { return "an Esper without a mental mutation with a power score"; });
    }
}

// Works in two stages. While digits are being typed, a rating may be anything from 0 to 9 and the
// sum is free; once the results are derived, the ratings must be 1 to 8 and use up all points. For
// an Enforcer 4, 4, 4 passes, but 9, 2, 1 fails although it also makes 12.
void check_skills(const Character& ch, Findings& out) {
    int sum = 0;
    bool within = true;
    for (int i = 0; i < 5; ++i) {
        const int r = ch.skill_ratings[static_cast<std::size_t>(i)];
        sum += r;
        // Slots past the class's skills must stay 0 and skip the 1 to 8 test, which they could not
        // pass. Before a class is applied this covers all five.
        if (i >= ch.skill_count) {
            expect(r == 0, out, [&] { return "a rating for skill " + num(i + 1) + " of " + num(ch.skill_count); });
            continue;
        }
        expect(r >= 0 && r <= 9, out, [&] { return "skill rating " + num(r) + " from one keystroke"; });
        within = within && r >= 1 && r <= 8;
    }
    if (!derived(ch)) return;
    expect(within && sum == ch.skill_points, out, [&] { return "kept skill ratings sum to " + num(sum) + " of " + num(ch.skill_points) + (within ? "" : ", or one is not 1..8"); });
}

}  // namespace

// Can run on a half-finished record, since the checks look at the filled fields to see which rules
// apply yet. Findings are collected in out, so one wait can report several broken rules; the
// session stops after a wait that leaves any.
void check_record(const Character& ch, const GenotypeProfile& p, Findings& out) {
    check_stock_and_characteristics(ch, p, out);
    check_attributes(ch, p, out);
    check_bonuses(ch, p, out);
    check_mutations(ch, p, out);
    check_class(ch, p, out);
    check_skills(ch, out);
    check_derived(ch, p, out);
    check_alliance_and_name(ch, p, out);
}

}  // namespace robust
