// Finished characters, one per program, for the sheet and menu tests. Every
// field is set by hand, so the sheets are checked apart from the rules.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "rules/character.h"

namespace gen::testing {

// `text` filled with blanks to `width` columns, as the tables hold their texts.
inline std::string filled(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

inline MutationEntry mutation(const std::string& name, char flag) {
    MutationEntry m;
    m.name = filled(name, 30);
    m.power_flag = flag;
    return m;
}

inline void set_skills(Character& ch, std::initializer_list<std::pair<const char*, i16>> skills) {
    ch.skill_count = static_cast<i16>(skills.size());
    std::size_t i = 0;
    for (const auto& [name, rating] : skills) {
        ch.skill_names[i] = name;
        ch.skill_ratings[i] = rating;
        ++i;
    }
}

inline void set_derived(Character& ch, std::initializer_list<i16> v) {
    i16* const fields[] = {&ch.thac_melee, &ch.thac_ranged,   &ch.ac,           &ch.md,
                           &ch.hit_points, &ch.health,        &ch.use_artifacts, &ch.perception,
                           &ch.stealth,    &ch.remain_unseen, &ch.walking_speed, &ch.bipedal_speed,
                           &ch.swimming_speed, &ch.robot_recognition};
    std::size_t i = 0;
    for (const i16 value : v) *fields[i++] = value;
}

// A Pure Strain Human Enforcer with three skills and a negative Stealth.
inline Character human_enforcer() {
    Character ch;
    ch.genotype_label = "Pure Strain Human";
    ch.attributes = {15, 6, 14, 9, 16, 7, 10};
    ch.class_name = "Enforcer";
    set_skills(ch, {{"Combat Leadership", 5}, {"Makeshift Weapon/Armor", 4}, {"Size-Up Opponent", 3}});
    ch.read_write_result = "Yes";
    ch.swim_result = "No ";
    ch.ride_result = "Yes";
    set_derived(ch, {3, 0, 9, 10, 62, 11, 4, 12, -1, 2, 11, 0, 2, 23});
    ch.alliance_number = 1;
    ch.alliance_name = "The Archivists";
    ch.character_name = "Jorin Ashwalker";
    return ch;
}

// An Altered Human Scout with five skills, a 20-character name and both kinds
// of mutation lines, flagged and not.
inline Character altered_scout() {
    Character ch;
    ch.genotype_label = "Altered Human";
    ch.attributes = {11, 17, 9, 18, 12, 10, 13};
    ch.class_name = "Scout";
    set_skills(ch, {{"Detect Ambush/Trap", 4},
                    {"Hunting", 5},
                    {"Navigate", 3},
                    {"Tracking", 4},
                    {"Wilderness Survival", 4}});
    ch.read_write_result = "No ";
    ch.swim_result = "Yes";
    ch.ride_result = "No ";
    set_derived(ch, {0, 3, 13, 13, 31, 10, 0, 14, 4, 1, 15, 0, 6, 21});
    ch.alliance_number = 3;
    ch.alliance_name = "The Followers of the Voice";
    ch.character_name = "Kestrel of the Dunes";
    ch.physical_count = 3;
    ch.physical_mutations[0] = mutation("Chameleon Skin", 'Y');
    ch.physical_mp[0] = 12;
    ch.physical_mutations[1] = mutation("Extra Eyes", 'N');
    ch.physical_mutations[2] = mutation("Regeneration", 'Y');
    ch.physical_mp[2] = 5;
    ch.mental_count = 3;
    ch.mental_mutations[0] = mutation("Mind Reading", 'Y');
    ch.mental_mp[0] = 9;
    ch.mental_mhac[0] = -3;
    ch.mental_mutations[1] = mutation("Weak Will", 'N');
    ch.mental_mutations[2] = mutation("Force Field", 'Y');
    ch.mental_mp[2] = 14;
    ch.mental_mhac[2] = 2;
    return ch;
}

// A Mutated Animal (an anaconda) Examiner with four skills, no physical
// mutation and one mental one.
inline Character animal_examiner() {
    Character ch;
    ch.stock.name = filled("Snake-Anaconda", 25);
    ch.stock.ac_base = 10;
    ch.stock.walk_base = 8;
    ch.stock.bipedal_base = 0;
    ch.stock.swim_base = 10;
    ch.stock.ability_1 = filled("Bite for 1d6 and squeeze for 2d6 each turn once coiled round a foe", 75);
    ch.stock.ability_2 = filled("Swims well and can stay under water for ten minutes", 75);
    ch.genotype_label = "Mutated " + ch.stock.name;
    ch.attributes = {21, 12, 9, 10, 13, 8, 11};
    ch.class_name = "Examiner";
    set_skills(ch, {{"Avoid Aritfact Disaster", 8}, {"Jury-Rig", 3}, {"Read Schematics", 2}, {"Repair Artifact", 3}});
    ch.read_write_result = "Yes";
    ch.swim_result = "Yes";
    ch.ride_result = "No ";
    set_derived(ch, {5, 0, 10, 10, 33, 10, 2, 12, 2, 1, 8, 0, 10, 15});
    ch.alliance_number = 11;
    ch.alliance_name = "Zoopremists";
    ch.character_name = "Coil";
    ch.speech = "Yes";
    ch.bipedal = "No";
    ch.manipulate = "Yes";
    ch.size_change = "No";
    ch.mental_count = 1;
    ch.mental_mutations[0] = mutation("Mind Reading", 'Y');
    ch.mental_mp[0] = 7;
    ch.mental_mhac[0] = 0;
    return ch;
}

}  // namespace gen::testing
