// Classes: the class table, the Esper rule and the settings each class makes.
#pragma once

#include <array>
#include <string_view>

#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

struct ClassRecord {
    std::string_view name;
    i16 skill_count;
    i16 skill_points;
    std::array<std::string_view, 5> skill_names;
    i16 read_write_chance;
    i16 swim_chance;
    i16 ride_chance;
};

// The record of a class by name ("Enforcer", "Esper", "Examiner", "Scout").
const ClassRecord& class_record(std::string_view name);

// Entry `number` (1-based) of the profile's class list.
std::string_view class_name(const GenotypeProfile& profile, i16 number);
// The Esper rule: an Esper needs a mental mutation with a power score.
bool esper_refused(const GenotypeProfile& profile, i16 number, const Character& ch);
// Sets class_number and class_name.
void take_class(Character& ch, const GenotypeProfile& profile, i16 number);
// Writes the skills, chances and class bonuses of ch.class_name.
void apply_class(Character& ch);

}  // namespace gen
