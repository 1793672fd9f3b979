#include "steps/attribute_screen.h"

#include "rules/attributes.h"
#include "rules/numbers.h"
#include "winkit/keyboard.h"

namespace gen {
namespace {

constexpr const char* kKeepQuestion = "Keep These Statistics (Y/N)";

// Clears the screen, shows the label, rolls and shows the attributes and the
// keep prompt (the roll happens between drawing the label and the rows).
void show_attributes(Character& ch, pc::Pc& pc, const GenotypeProfile& profile, Dice& dice) {
    pc.clear_screen();
    pc.print_line();
    pc.print_line(ch.genotype_label);
    pc.print_line();
    pc.print_line();
    roll_attributes(ch, profile, dice);
    for (int a = 0; a < kAttributeCount; ++a)
        pc.print_line(std::string(kAttributeLabels[static_cast<std::size_t>(a)]) +
                      number_text(ch.attributes[static_cast<std::size_t>(a)]));
    pc.print_line();
    pc.print_line();
    pc.print_line(kKeepQuestion);
}

}  // namespace

std::vector<AttributeSet> attribute_screen(Character& ch, pc::Pc& pc, const GenotypeProfile& profile, Dice& dice) {
    std::vector<AttributeSet> turned_down;
    for (;;) {
        show_attributes(ch, pc, profile, dice);
        if (winkit::wait_yes_no(pc, kKeepQuestion) == 'Y') return turned_down;
        turned_down.push_back(ch.attributes);
    }
}

}  // namespace gen
