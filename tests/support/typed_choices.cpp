/*
 * Turns a set of choices into queued key events, step by step in the profile's order. The host
 * hands the keys out in that order whatever screen asks, so the program's screens must follow the
 * profile.
 */
#include "tests/support/typed_choices.h"

#include <string>

#include "platform/pc.h"

namespace gen::testing {

void type_choices(pc::TestHost& host, const GenotypeProfile& profile, const Choices& c) {
    // Home fixes the starting point: entry 3 is Home, Down, Down, Enter.
    const auto pick = [&](int entry) {
        host.key(pc::key::home);
        for (int i = 1; i < entry; ++i) host.key(pc::key::down);
        host.key(pc::key::enter);
    };
    for (const Step step : profile.steps) {
        switch (step) {
        case Step::stock_pick: pick(c.stock); break;
        case Step::attributes: host.keys(std::string(static_cast<std::size_t>(c.rerolls), 'N') + "Y"); break;
        case Step::human_characteristics:
            for (const bool yes : c.characteristics) host.keys(yes ? "Y" : "N");
            break;
        case Step::mutation_pause: host.key(' '); break;
        case Step::class_pick: pick(c.class_number); break;
        case Step::skill_points:
            // A rating of 0 sends no key; the others must be 1 to 9 to be a digit.
            for (const i16 r : c.ratings)
                if (r != 0) host.key(static_cast<std::uint16_t>('0' + r));
            host.keys("Y");
            break;
        case Step::alliance: pick(c.alliance); break;
        case Step::name: host.keys(c.name + "\r").key(' '); break;
        case Step::final_menu: host.keys({pc::key::end, pc::key::enter}).keys("Y"); break;
        default: break;
        }
    }
}

}  // namespace gen::testing
