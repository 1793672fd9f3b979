// Classes: the class table, the class pick list with the Esper rule, and the
// settings each class makes.
#pragma once

#include <array>
#include <string_view>

#include "core/character.h"
#include "core/run.h"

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

// Shows the class list (with the Esper rule where the profile has it) and sets
// class_number and class_name.
void choose_class(Character& ch, Run& run);
// Writes the skills, chances and class bonuses of ch.class_name.
void apply_class(Character& ch);

}  // namespace gen
