/*
 * Rolls a character's seven attributes through Dice and states the range such a roll can reach.
 * The roll branches on the genotype, adjusts the dice where the genotype calls for it, then writes
 * the profile's bases into the bonus fields. The range function restates the same branches as
 * fixed limits, so a change to one must be carried into the other.
 */
#include "rules/attributes.h"

namespace gen {

void roll_attributes(Character& ch, const GenotypeProfile& profile, Dice& dice) {
    auto& a = ch.attributes;
    if (is_animal(profile)) {
        // Drawn in attribute order: PS, DX and CN on the stock's bases first.
        a[PS] = static_cast<i16>(ch.stock.ps_base + dice.roll_range(8, 2, {kAttributeNames[PS]}));
        a[DX] = static_cast<i16>(ch.stock.dx_base + dice.roll_range(8, 2, {kAttributeNames[DX]}));
        a[CN] = static_cast<i16>(ch.stock.cn_base + dice.roll_range(8, 2, {kAttributeNames[CN]}));
        for (const Attribute x : {MS, IN, CH, SN}) a[x] = dice.roll_range(18, 4, {kAttributeNames[x]});
    } else {
        for (int x = 0; x < kAttributeCount; ++x)
            a[static_cast<std::size_t>(x)] = dice.roll_range(18, 4, {kAttributeNames[static_cast<std::size_t>(x)]});
    }
    // The dice give 4 to 18, so these three end at 7 to 21: a throw of 18 becomes 21.
    if (profile.genotype == Genotype::pure_strain_human)
        for (const Attribute x : {CN, IN, CH}) a[x] = static_cast<i16>(a[x] + 3);
    // A floor, not a new throw: a Constitution of 5 becomes 8 and no further die is drawn.
    if (profile.genotype == Genotype::altered_human && a[CN] < 8) a[CN] = 8;

    apply_genotype_bases(ch, profile);
}

void apply_genotype_bases(Character& ch, const GenotypeProfile& profile) {
    // Assigned, not added, so rolling again does not pile the bases up.
    ch.use_artifacts_bonus = profile.use_artifacts_base;
    ch.robot_recognition_bonus = profile.robot_recognition_base;
    ch.stealth_bonus = profile.stealth_base;
}

AttributeRange attribute_range(const GenotypeProfile& profile, const Character& ch, Attribute a) {
    if (is_animal(profile)) {
        if (a == PS) return {static_cast<i16>(ch.stock.ps_base + 2), static_cast<i16>(ch.stock.ps_base + 8)};
        if (a == DX) return {static_cast<i16>(ch.stock.dx_base + 2), static_cast<i16>(ch.stock.dx_base + 8)};
        if (a == CN) return {static_cast<i16>(ch.stock.cn_base + 2), static_cast<i16>(ch.stock.cn_base + 8)};
        return {4, 18};
    }
    if (profile.genotype == Genotype::pure_strain_human && (a == CN || a == IN || a == CH)) return {7, 21};
    if (profile.genotype == Genotype::altered_human && a == CN) return {8, 18};
    return {4, 18};
}

}  // namespace gen
