// The constants that make one program of the three: HUMANGEN (Pure Strain
// Human), ALTERGEN (Altered Human) and BEASTGEN (Mutated Animal). Each program
// runs with exactly one profile. What a character is made of is here; how its
// screens are laid out is with the steps and sheets that draw them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gen {

using i16 = std::int16_t;

enum class Genotype : std::uint8_t { pure_strain_human, altered_human, mutated_animal };

// The steps of a run, in the order a profile lists them. The driver runs the
// screen that belongs to each; a caller without a screen applies the rules of
// the same steps in the same order, so the dice are drawn alike.
enum class Step : std::uint8_t {
    set_up_kit,              // the window kit, once before the first pick list
    stock_pick,
    attributes,
    human_characteristics,
    mutations,
    mutation_pause,          // "Press Any Key to Continue" under the lists
    class_pick,
    skill_points,
    derived_values,
    alliance,
    name,
    final_menu,
};

struct GenotypeProfile {
    Genotype genotype;
    std::string_view program_name;       // "HUMANGEN", ...
    std::string_view label_text;         // start of genotype_label
    i16 use_artifacts_base;
    i16 robot_recognition_base;
    i16 stealth_base;
    std::string_view health_note;        // "(+2vsRad)" or empty

    std::span<const Step> steps;         // in the order they run

    // Class step.
    std::span<const std::string_view> class_list;
    bool esper_rule;

    // Alliance and name.
    std::span<const std::string_view> alliance_list;
    bool alliance_raises_robot_recognition;   // +3 for entries 1 and 3

    // Sheets.
    int name_gap;                        // blanks between genotype_label and "Name: "
};

inline bool is_animal(const GenotypeProfile& p) { return p.genotype == Genotype::mutated_animal; }
inline bool has_mutations(const GenotypeProfile& p) { return p.genotype != Genotype::pure_strain_human; }
// Whether the profile lists the step.
bool runs(const GenotypeProfile& p, Step step);

const GenotypeProfile& humangen_profile();
const GenotypeProfile& altergen_profile();
const GenotypeProfile& beastgen_profile();

}  // namespace gen
