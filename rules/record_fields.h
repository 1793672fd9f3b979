// The keys of the record file and the fields of the character they hold,
// shared by the writer and the reader.
#pragma once

#include <array>
#include <string>

#include "rules/character.h"

namespace gen::record_fields {

// The position is the attribute's index, which the writer uses for both key and score, so a swap
// here would store scores under wrong names.
inline constexpr std::array<const char*, kAttributeCount> kAttributeKeys = {
    "physical_strength", "dexterity", "constitution", "mental_strength", "intelligence", "charisma", "senses",
};

// One row ties a key to a field through a member pointer, so a new value needs a row here and no
// new code in the writer's loop.
struct Derived {
    const char* key;
    i16 Character::*value;
    // True leaves the key out of records for other genotypes, as with bipedal_speed.
    bool animal_only;
};
// In the order of the sheet.
inline constexpr Derived kDerived[] = {
    {"thac_melee", &Character::thac_melee, false},
    {"thac_ranged", &Character::thac_ranged, false},
    {"ac", &Character::ac, false},
    {"md", &Character::md, false},
    {"hit_points", &Character::hit_points, false},
    {"health", &Character::health, false},
    {"use_artifacts", &Character::use_artifacts, false},
    {"perception", &Character::perception, false},
    {"stealth", &Character::stealth, false},
    {"remain_unseen", &Character::remain_unseen, false},
    {"walking_speed", &Character::walking_speed, false},
    {"bipedal_speed", &Character::bipedal_speed, true},
    {"swimming_speed", &Character::swimming_speed, false},
    {"robot_recognition", &Character::robot_recognition, false},
};

// The character keeps the answer as text, while the record holds true or false.
struct Characteristic {
    const char* key;
    std::string Character::*answer;
};
// Keys need not match the member names: manipulate is stored as manipulate_tools. Renaming a key
// changes the file format.
inline constexpr Characteristic kCharacteristics[] = {
    {"speech", &Character::speech},
    {"bipedal", &Character::bipedal},
    {"manipulate_tools", &Character::manipulate},
    {"size_change", &Character::size_change},
};

struct Percentile {
    const char* key;
    std::string Character::*result;
    // The writer stores only the result, not this chance.
    i16 Character::*chance;
};
inline constexpr Percentile kPercentiles[] = {
    {"read_write", &Character::read_write_result, &Character::read_write_chance},
    {"swim", &Character::swim_result, &Character::swim_chance},
    {"ride", &Character::ride_result, &Character::ride_chance},
};

}  // namespace gen::record_fields
