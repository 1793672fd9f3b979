#include "rules/derived_values.h"

#include <algorithm>

namespace gen {
namespace {

// One percentile roll against a class chance: a draw equal to the chance
// still succeeds. "No " keeps its blank so that all results are three wide.
std::string percentile_result(i16 chance, Dice& dice, std::string_view what) {
    return chance >= dice.roll_range(100, 1, {what}) ? "Yes" : "No ";
}

// Hit points: one six-sided die per point of Constitution, then the class bonus.
i16 roll_hit_points(const Character& ch, Dice& dice) {
    int total = 0;
    for (int i = 0; i < ch.attribute(CN); ++i) total += dice.roll_range(6, 1, {"Hit Points"});
    return static_cast<i16>(total + ch.hit_point_bonus);
}

i16 sum(int a, int b, int c = 0) { return static_cast<i16>(a + b + c); }

// The bases of armour, speeds and robot recognition: the humans share fixed
// ones, a Mutated Animal takes its stock's.
struct Bases {
    i16 ac, walk, bipedal, swim, robot;
};

Bases bases_of(const Character& ch, const GenotypeProfile& profile) {
    if (!is_animal(profile)) return {10, 12, 0, 3, 0};
    const StockRecord& s = ch.stock;
    return {s.ac_base, s.walk_base, s.bipedal_base, s.swim_base, s.robot_adjust};
}

}  // namespace

void derive_values(Character& ch, const GenotypeProfile& profile) {
    const i16 m_ps = attribute_modifier(ch.attribute(PS));
    const i16 m_dx = attribute_modifier(ch.attribute(DX));
    const i16 m_cn = attribute_modifier(ch.attribute(CN));
    const i16 m_ms = attribute_modifier(ch.attribute(MS));
    const i16 m_in = attribute_modifier(ch.attribute(IN));

    const Bases base = bases_of(ch, profile);

    ch.thac_melee = sum(ch.thac_bonus, m_ps);
    ch.thac_ranged = sum(ch.thac_bonus, m_dx);
    ch.ac = sum(m_dx, base.ac);
    ch.md = sum(ch.md_bonus, m_ms, 10);
    ch.health = sum(m_cn, 10);
    ch.use_artifacts = sum(ch.use_artifacts_bonus, m_in);
    ch.perception = sum(m_in, ch.attribute(SN), ch.perception_bonus);
    ch.stealth = sum(ch.stealth_bonus, m_dx);
    ch.remain_unseen = sum(ch.remain_unseen_bonus, m_in);
    ch.walking_speed = sum(m_dx, base.walk);
    if (is_animal(profile)) ch.bipedal_speed = sum(m_dx, base.bipedal);
    ch.swimming_speed = sum(m_dx, base.swim);
    ch.robot_recognition = sum(base.robot, ch.robot_recognition_bonus, 20);
}

HitPointRange hit_point_range(const Character& ch) {
    const int cn = std::max<int>(ch.attribute(CN), 0);
    return {static_cast<i16>(cn + ch.hit_point_bonus), static_cast<i16>(6 * cn + ch.hit_point_bonus)};
}

void compute_derived_values(Character& ch, const GenotypeProfile& profile, Dice& dice) {
    // The draws come in this order: Read/Write, Swim, Ride, then the dice.
    ch.read_write_result = percentile_result(ch.read_write_chance, dice, "Read/Write");
    ch.swim_result = percentile_result(ch.swim_chance, dice, "Swim");
    ch.ride_result = percentile_result(ch.ride_chance, dice, "Ride");
    ch.hit_points = roll_hit_points(ch, dice);
    derive_values(ch, profile);
}

}  // namespace gen
