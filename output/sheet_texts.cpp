/*
 * Builds sheet lines from a finished Character, reading it without changing it.
 */
#include "output/sheet_texts.h"

#include "core/numbers.h"

namespace gen {

std::string genotype_line(const Character& ch, const GenotypeProfile& profile) {
    return "Genotype: " + ch.genotype_label + std::string(static_cast<std::size_t>(profile.name_gap), ' ') +
           "Name: " + ch.character_name;
}

// For n = 0 the index wraps to the largest size_t, which at() rejects with an exception instead of
// reading outside the list.
std::string skill_entry(const Character& ch, int n) {
    const auto i = static_cast<std::size_t>(n - 1);
    return ch.skill_names.at(i) + ":" + number_text(ch.skill_ratings.at(i));
}

std::array<std::string, 4> human_characteristic_lines(const Character& ch) {
    return {"                  Speech: " + ch.speech, "                 Bipedal: " + ch.bipedal,
            "Manipulate Tools/Objects: " + ch.manipulate, "             Size Change: " + ch.size_change};
}

}  // namespace gen
