#include "steps/alliance_and_name.h"

#include <string>
#include <vector>

#include "rules/alliance_and_name.h"
#include "winkit/keyboard.h"
#include "winkit/pick_from_list.h"

namespace gen {
namespace {

// Each program's alliance window and name prompt, by genotype: the window's
// top row and height, the prompt's row, and whether the typed name's row is
// blanked before the answer.
struct AllianceAndNameLayout {
    i16 window_row;
    i16 window_height;
    i16 name_prompt_row;
    bool name_row_wiped;
};
constexpr AllianceAndNameLayout kLayouts[] = {
    {3, 15, 18, false},   // Pure Strain Human
    {2, 16, 19, true},    // Altered Human
    {2, 16, 19, true},    // Mutated Animal
};

const AllianceAndNameLayout& layout_of(const GenotypeProfile& profile) {
    return kLayouts[static_cast<std::size_t>(profile.genotype)];
}

}  // namespace

void choose_alliance(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    const std::vector<std::string> items(profile.alliance_list.begin(), profile.alliance_list.end());
    kit.pc().clear_screen();
    // list_choice still holds the class number, so the list opens on that entry.
    // The window stays on the screen above the name prompt.
    winkit::pick_from_list(kit, {3, layout_of(profile).window_row, 100, 31, layout_of(profile).window_height}, items,
                           " CHOOSE A CRYPTIC ALLIANCE", list_choice);
    if (list_choice < 1 || list_choice > static_cast<i16>(items.size())) list_choice = 1;
    take_alliance(ch, profile, list_choice);
}

void enter_name(Character& ch, pc::Pc& pc, const GenotypeProfile& profile) {
    pc.locate(layout_of(profile).name_prompt_row, 1);
    const char* prompt = "Enter a name for your character (Up to 20 Characters in length)";
    pc.print_line(prompt);
    // The typed line sits on the next row; Enter leaves the cursor below it.
    {
        const pc::Asking asking(pc, {pc::Question::Kind::line, prompt});
        take_name(ch, pc.read_line());
    }
    if (layout_of(profile).name_row_wiped) {
        pc.locate(20, 1);
        pc.print_line(std::string(34, ' '));
    } else {
        pc.print_line();
    }
    pc.print_line("Then you shall be called " + ch.character_name);
    pc.print_line();
    pc.print("Press Any Key to Continue");
    winkit::wait_any_key(pc);
}

}  // namespace gen
