/*
 * Writes the alliance and the typed name into the record.
 */
#include "rules/alliance_and_name.h"

namespace gen {

void take_alliance(Character& ch, const GenotypeProfile& profile, i16 number) {
    ch.alliance_number = number;
    // The list counts from 1, so number has to be from 1 to its length: 1 reads index 0.
    ch.alliance_name = std::string(profile.alliance_list[static_cast<std::size_t>(number - 1)]);
    const bool friendly_to_robots = number == 1 || number == 3;
    if (profile.alliance_raises_robot_recognition && friendly_to_robots)
        ch.robot_recognition = static_cast<i16>(ch.robot_recognition + 3);
}

void take_name(Character& ch, std::string_view typed) { ch.character_name = std::string(typed.substr(0, kNameLength)); }

}  // namespace gen
