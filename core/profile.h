// The constants that make one program of the three: HUMANGEN (Pure Strain
// Human), ALTERGEN (Altered Human) and BEASTGEN (Mutated Animal). Each program
// runs with exactly one profile.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gen {

using i16 = std::int16_t;

enum class Genotype : std::uint8_t { pure_strain_human, altered_human, mutated_animal };
enum class AttributeRule : std::uint8_t { pure_strain_human, altered_human, mutated_animal };

struct GenotypeProfile {
    Genotype genotype;
    std::string_view program_name;       // "HUMANGEN", ...
    std::string_view label_text;         // start of genotype_label
    AttributeRule attribute_rule;
    i16 use_artifacts_base;
    i16 robot_recognition_base;
    i16 stealth_base;
    std::string_view health_note;        // "(+2vsRad)" or empty

    // Steps that only some genotypes have.
    bool has_stock_pick;                 // before the attributes
    bool has_human_characteristics;      // after the attributes
    bool has_mutations;
    bool pause_after_mutations;

    // Class step.
    std::span<const std::string_view> class_list;
    bool esper_rule;
    i16 class_window;                    // window number
    i16 class_window_width;
    bool class_list_resets_choice;       // list_choice = 1 before the class list

    // Alliance and name.
    std::span<const std::string_view> alliance_list;
    i16 alliance_window_row;
    i16 alliance_window_height;
    bool alliance_raises_robot_recognition;   // +3 for entries 1 and 3
    i16 name_prompt_row;                 // 18 or 19
    bool name_row_wiped;                 // 34 blanks over the typed name's row

    // Sheets.
    int name_gap;                        // blanks between genotype_label and "Name: "
    i16 printer_error_hotcolor;
};

const GenotypeProfile& humangen_profile();
const GenotypeProfile& altergen_profile();
const GenotypeProfile& beastgen_profile();

}  // namespace gen
