#include "steps/class_pick.h"

#include <string>
#include <vector>

#include "rules/classes.h"
#include "winkit/pick_from_list.h"

namespace gen {
namespace {

void refuse_esper(pc::Pc& pc) {
    pc.locate(14, 1);
    pc.print_line("You do not have a Mental");
    pc.print_line("Mutation with a power   ");
    pc.print_line("score, so you cannot be ");
    pc.print_line("an Esper! (Choose Again)");
}

// Each program's class list, by genotype: the window's number and width, and
// whether the list opens on its first entry (BEASTGEN's opens on the entry
// the stock list left).
struct ClassListLayout {
    i16 window;
    i16 width;
    bool opens_on_first;
};
constexpr ClassListLayout kClassListLayouts[] = {
    {1, 20, true},    // Pure Strain Human
    {0, 21, true},    // Altered Human
    {0, 21, false},   // Mutated Animal
};

}  // namespace

void choose_class(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    const ClassListLayout& layout = kClassListLayouts[static_cast<std::size_t>(profile.genotype)];
    if (layout.opens_on_first) list_choice = 1;
    const std::vector<std::string> items(profile.class_list.begin(), profile.class_list.end());
    const winkit::ListWindow window{layout.window, 16, 100, layout.width, 8};
    for (;;) {
        winkit::pick_from_list(kit, window, items, " CHOOSE A CLASS", list_choice);
        take_class(ch, profile, list_choice);
        if (!esper_refused(profile, ch.class_number, ch)) return;
        refuse_esper(kit.pc());
    }
}

}  // namespace gen
