/*
 * Holds the constant tables that set the three programs apart: class lists, alliance lists, step
 * orders and one profile that ties them together for each program. A profile keeps views of these
 * arrays, not copies; both last as long as the program, so the references handed out at the end
 * stay valid. A choice is a place in a list counted from 1, so reordering a list changes what a
 * number means.
 */
#include "rules/profile.h"

#include <algorithm>

namespace gen {
namespace {

// A class number has meaning only together with its profile: 2 is Examiner here but Esper in the
// list below.
constexpr std::string_view kHumanClasses[] = {"Enforcer", "Examiner", "Scout"};
constexpr std::string_view kMutantClasses[] = {"Enforcer", "Esper", "Examiner", "Scout"};

// Entries 1 and 3 are the ones alliance_raises_robot_recognition speaks of, so the first three
// names must keep their places here and in the next list.
constexpr std::string_view kHumanAlliances[] = {
    "The Archivists",          "Brotherhood of Thought",    "The Followers of the Voice",
    "The Friends of Entropy",  "Healers (The White Hand)",  "Knights of Genetic Purity",
    "Peace Brigade",           "The Ranks of the Fit",      "Restorationists",
    "Seekers",                 "None",
};
constexpr std::string_view kAlteredAlliances[] = {
    "The Archivists",          "Brotherhood of Thought",    "The Followers of the Voice",
    "The Friends of Entropy",  "Healers (The White Hand)",  "Iron Society",
    "Peace Brigade",           "Radioactivists",            "The Ranks of the Fit",
    "Restorationists",         "Seekers",                   "None",
};
constexpr std::string_view kAnimalAlliances[] = {
    "The Archivists",          "Brotherhood of Thought",    "The Followers of the Voice",
    "The Friends of Entropy",  "Healers (The White Hand)",  "Peace Brigade",
    "Radioactivists",          "The Ranks of the Fit",      "Restorationists",
    "Seekers",                 "Zoopremists",               "None",
};

// The kit is set up before the first pick list: the stock list where there
// is one, the class list otherwise.
constexpr Step kHumanSteps[] = {
    Step::attributes, Step::set_up_kit, Step::class_pick, Step::skill_points,
    Step::derived_values, Step::alliance, Step::name, Step::final_menu,
};
constexpr Step kAlteredSteps[] = {
    Step::attributes, Step::mutations, Step::mutation_pause, Step::set_up_kit, Step::class_pick,
    Step::skill_points, Step::derived_values, Step::alliance, Step::name, Step::final_menu,
};
// This order opens with a pick list, so the kit is set up ahead of the attributes, not after them
// as in the other two.
constexpr Step kAnimalSteps[] = {
    Step::set_up_kit, Step::stock_pick, Step::attributes, Step::human_characteristics, Step::mutations,
    Step::class_pick, Step::skill_points, Step::derived_values, Step::alliance, Step::name, Step::final_menu,
};

constexpr GenotypeProfile kHumangen{
    .genotype = Genotype::pure_strain_human,
    .program_name = "HUMANGEN",
    .label_text = "Pure Strain Human",
    .use_artifacts_base = 2,
    .robot_recognition_base = 0,
    .stealth_base = 0,
    .health_note = "(+2vsRad)",
    .steps = kHumanSteps,
    .class_list = kHumanClasses,
    .esper_rule = false,
    .alliance_list = kHumanAlliances,
    .alliance_raises_robot_recognition = true,
    .name_gap = 20,
};

// The label's 13 characters and the gap of 24 make 37, as do HUMANGEN's 17 and 20. A label of
// another length needs another gap to keep the two level.
constexpr GenotypeProfile kAltergen{
    .genotype = Genotype::altered_human,
    .program_name = "ALTERGEN",
    .label_text = "Altered Human",
    .use_artifacts_base = 0,
    .robot_recognition_base = -2,
    .stealth_base = 0,
    .health_note = "",
    .steps = kAlteredSteps,
    .class_list = kMutantClasses,
    .esper_rule = true,
    .alliance_list = kAlteredAlliances,
    .alliance_raises_robot_recognition = true,
    .name_gap = 24,
};

constexpr GenotypeProfile kBeastgen{
    .genotype = Genotype::mutated_animal,
    .program_name = "BEASTGEN",
    .label_text = "Mutated ",
    .use_artifacts_base = 0,
    .robot_recognition_base = -6,
    .stealth_base = 2,
    .health_note = "",
    .steps = kAnimalSteps,
    .class_list = kMutantClasses,
    .esper_rule = true,
    .alliance_list = kAnimalAlliances,
    .alliance_raises_robot_recognition = false,
    .name_gap = 4,
};

}  // namespace

// Searches the profile's list, at most 11 steps long; for HUMANGEN, Step::mutations gives false.
bool runs(const GenotypeProfile& p, Step step) { return std::find(p.steps.begin(), p.steps.end(), step) != p.steps.end(); }

const GenotypeProfile& humangen_profile() { return kHumangen; }
const GenotypeProfile& altergen_profile() { return kAltergen; }
const GenotypeProfile& beastgen_profile() { return kBeastgen; }

}  // namespace gen
