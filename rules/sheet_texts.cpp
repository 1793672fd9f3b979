/*
 * Builds the lines that two sheets have in common, straight from the character's fields. Labels
 * carry their own padding, and each numeric value stays apart from its label so that a sheet can
 * place it.
 */
#include "rules/sheet_texts.h"

#include "rules/numbers.h"

namespace gen {

std::string genotype_line(const Character& ch, const GenotypeProfile& profile) {
    return "Genotype: " + ch.genotype_label + std::string(static_cast<std::size_t>(profile.name_gap), ' ') +
           "Name: " + ch.character_name;
}

std::string skill_entry(const Character& ch, int n) {
    // A class with fewer than four skills leaves the left side blank, while the row still shows
    // its value on the right.
    if (n > ch.skill_count) return "";
    // n must be at least 1: 0 would wrap to a huge index and at() would throw.
    const auto i = static_cast<std::size_t>(n - 1);
    return ch.skill_names.at(i) + ":" + number_text(ch.skill_ratings.at(i));
}

std::vector<ValueRow> skill_and_value_rows(const Character& ch, const GenotypeProfile& profile) {
    return {
        {"", "THAC Ranged: ", ch.thac_ranged},
        {"          Skills", "AC: ", ch.ac},
        {std::string(22, '-'), "MD: ", ch.md},
        {"Read/Write: " + ch.read_write_result, "Hit Points: ", ch.hit_points},
        {"      Swim: " + ch.swim_result, std::string(profile.health_note) + "Health: ", ch.health},
        {"      Ride: " + ch.ride_result, "Use Artifacts: ", ch.use_artifacts},
        {skill_entry(ch, 1), "Perception: ", ch.perception},
        {skill_entry(ch, 2), "Stealth: ", ch.stealth},
        {skill_entry(ch, 3), "Remain Unseen: ", ch.remain_unseen},
        {skill_entry(ch, 4), "Walking Speed: ", ch.walking_speed},
    };
}

std::array<std::string, 4> human_characteristic_lines(const Character& ch) {
    return {"                  Speech: " + ch.speech, "                 Bipedal: " + ch.bipedal,
            "Manipulate Tools/Objects: " + ch.manipulate, "             Size Change: " + ch.size_change};
}

}  // namespace gen
