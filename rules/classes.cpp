/*
 * Holds the fixed class table and applies one class to a character. The profile's list turns a
 * 1-based number into a name, take_class stores both, and apply_class looks the name up to write
 * skills, chances and bonuses. take_class must therefore run before apply_class.
 */
#include "rules/classes.h"

#include <stdexcept>
#include <string>

#include "rules/dice.h"

namespace gen {
namespace {

constexpr ClassRecord kClasses[] = {
    {"Enforcer", 3, 12, {"Combat Leadership", "Makeshift Weapon/Armor", "Size-Up Opponent", "", ""}, 10, 50, 100},
    {"Esper", 4, 16, {"Hypnosis", "Identify Mental Power", "Photographic Memory", "Sense Mental Powers", ""}, 50, 25,
     10},
    {"Examiner", 4, 16, {"Avoid Aritfact Disaster", "Jury-Rig", "Read Schematics", "Repair Artifact", ""}, 100, 10,
     25},
    {"Scout", 5, 20, {"Detect Ambush/Trap", "Hunting", "Navigate", "Tracking", "Wilderness Survival"}, 20, 100, 50},
};

constexpr i16 kEsper = 2;   // position of the Esper in the four-class lists

}  // namespace

const ClassRecord& class_record(std::string_view name) {
    for (const ClassRecord& c : kClasses)
        if (c.name == name) return c;
    // Reached when a profile lists a name that the table does not spell identically.
    throw std::invalid_argument("no such class: " + std::string(name));
}

std::string_view class_name(const GenotypeProfile& profile, i16 number) {
    // Entry 1 is index 0; the caller must have checked the range, because 0 or a number past the
    // end is not caught.
    return profile.class_list[static_cast<std::size_t>(number - 1)];
}

bool esper_refused(const GenotypeProfile& profile, i16 number, const Character& ch) {
    return profile.esper_rule && number == kEsper && ch.no_mental_power;
}

void take_class(Character& ch, const GenotypeProfile& profile, i16 number) {
    ch.class_number = number;
    ch.class_name = std::string(class_name(profile, number));
}

void apply_class(Character& ch) {
    const ClassRecord& c = class_record(ch.class_name);
    ch.skill_count = c.skill_count;
    ch.skill_points = c.skill_points;
    for (std::size_t i = 0; i < ch.skill_names.size(); ++i) ch.skill_names[i] = std::string(c.skill_names[i]);
    ch.read_write_chance = c.read_write_chance;
    ch.swim_chance = c.swim_chance;
    ch.ride_chance = c.ride_chance;
    if (c.name == "Enforcer") {
        ch.thac_bonus = 1;
        // Needs the rolled Constitution: CN 14 has modifier +1, so the bonus is 14 + 1 = 15.
        ch.hit_point_bonus = static_cast<i16>(ch.attribute(CN) + attribute_modifier(ch.attribute(CN)));
    } else if (c.name == "Esper") {
        ch.md_bonus = 1;
    } else if (c.name == "Examiner") {
        // These two are incremented, not set, because earlier steps already put bases there: a
        // robot recognition bonus of -8 becomes -7.
        ++ch.use_artifacts_bonus;
        ++ch.robot_recognition_bonus;
    } else {
        ch.perception_bonus = 1;
        ch.stealth_bonus = 1;
        ch.remain_unseen_bonus = 1;
    }
}

}  // namespace gen
