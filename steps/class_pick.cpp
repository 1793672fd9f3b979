/*
 * Offers the profile's classes in a pick list and repeats it until the choice stands.
 */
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

}  // namespace

void choose_class(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice) {
    if (profile.class_list_resets_choice) list_choice = 1;
    const std::vector<std::string> items(profile.class_list.begin(), profile.class_list.end());
    const winkit::ListWindow window{profile.class_window, 16, 100, profile.class_window_width, 8};
    for (;;) {
        winkit::pick_from_list(kit, window, items, " CHOOSE A CLASS", list_choice);
        // The class is stored before it is tested, because the check is given the number from ch.
        // A refused class stays there until the next pick overwrites it, and list_choice keeps it
        // as the next highlight.
        take_class(ch, profile, list_choice);
        if (!esper_refused(profile, ch.class_number, ch)) return;
        refuse_esper(kit.pc());
    }
}

}  // namespace gen
