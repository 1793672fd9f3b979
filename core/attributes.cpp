#include "core/attributes.h"

#include "core/keyboard.h"
#include "core/numbers.h"

namespace gen {

void roll_attributes(Character& ch, const GenotypeProfile& profile, Dice& dice) {
    auto& a = ch.attributes;
    if (profile.attribute_rule == AttributeRule::mutated_animal) {
        // Drawn in attribute order: PS, DX and CN on the stock's bases first.
        a[PS] = static_cast<i16>(ch.stock.ps_base + dice.roll_range(8, 2));
        a[DX] = static_cast<i16>(ch.stock.dx_base + dice.roll_range(8, 2));
        a[CN] = static_cast<i16>(ch.stock.cn_base + dice.roll_range(8, 2));
        for (const Attribute x : {MS, IN, CH, SN}) a[x] = dice.roll_range(18, 4);
    } else {
        for (auto& score : a) score = dice.roll_range(18, 4);
    }
    if (profile.attribute_rule == AttributeRule::pure_strain_human)
        for (const Attribute x : {CN, IN, CH}) a[x] = static_cast<i16>(a[x] + 3);
    if (profile.attribute_rule == AttributeRule::altered_human && a[CN] < 8) a[CN] = 8;

    ch.use_artifacts_bonus = profile.use_artifacts_base;
    ch.robot_recognition_bonus = profile.robot_recognition_base;
    ch.stealth_bonus = profile.stealth_base;
}

namespace {

// Clears the screen, shows the label, rolls and shows the attributes and the
// keep prompt (the roll happens between drawing the label and the rows).
void show_attributes(Character& ch, Run& run) {
    pc::Pc& pc = run.pc;
    pc.clear_screen();
    pc.print_line();
    pc.print_line(ch.genotype_label);
    pc.print_line();
    pc.print_line();
    roll_attributes(ch, run.profile, run.dice);
    for (int a = 0; a < kAttributeCount; ++a)
        pc.print_line(std::string(kAttributeLabels[static_cast<std::size_t>(a)]) +
                      number_text(ch.attributes[static_cast<std::size_t>(a)]));
    pc.print_line();
    pc.print_line();
    pc.print_line("Keep These Statistics (Y/N)");
}

// true: kept (Y); false: roll again (N).
bool ask_keep_statistics(Run& run) { return wait_yes_no(run.pc) == 'Y'; }

}  // namespace

void attribute_step(Character& ch, Run& run) {
    do show_attributes(ch, run);
    while (!ask_keep_statistics(run));
}

}  // namespace gen
