// The record of the one character a run builds. Every step fills its part;
// the output steps only read it. Whole numbers are signed 16-bit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gen {

using i16 = std::int16_t;

enum Attribute : int { PS = 0, DX, CN, MS, IN, CH, SN };
inline constexpr int kAttributeCount = 7;
using AttributeSet = std::array<i16, kAttributeCount>;

// The seven attribute labels, 19 characters each, in attribute order.
inline constexpr std::array<const char*, kAttributeCount> kAttributeLabels = {
    "Physical Strength: ", "        Dexterity: ", "     Constitution: ", "  Mental Strength: ",
    "     Intelligence: ", "         Charisma: ", "           Senses: ",
};

// The attributes' names, as the roll log states what a throw was for.
inline constexpr std::array<std::string_view, kAttributeCount> kAttributeNames = {
    "Physical Strength", "Dexterity", "Constitution", "Mental Strength", "Intelligence", "Charisma", "Senses",
};

// The columns of a mutation name, in the tables and on the sheets.
inline constexpr std::size_t kMutationNameWidth = 30;

// One mutation table entry: a 30-column name (blank-filled) and a power flag.
struct MutationEntry {
    std::string name = std::string(kMutationNameWidth, ' ');
    char power_flag = 'N';
    bool has_power() const { return power_flag == 'Y'; }
    friend bool operator==(const MutationEntry&, const MutationEntry&) = default;
};

// One row of the animal stock table.
struct StockRecord {
    i16 ps_base = 0;
    i16 dx_base = 0;
    i16 cn_base = 0;
    i16 ac_base = 0;
    i16 robot_adjust = 0;
    std::string name = std::string(25, ' ');       // 25 columns, blank-filled
    i16 walk_base = 0;
    i16 bipedal_base = 0;
    i16 swim_base = 0;
    std::string ability_1 = std::string(75, ' ');  // 75 columns, blank-filled
    std::string ability_2 = std::string(75, ' ');
    friend bool operator==(const StockRecord&, const StockRecord&) = default;
};

inline constexpr int kMutationSlots = 15;

// How many of a list's slots a count of mutations fills.
inline std::size_t slots_used(i16 count) {
    return count < 0 ? 0 : count > kMutationSlots ? std::size_t{kMutationSlots} : static_cast<std::size_t>(count);
}

struct Character {
    std::array<i16, kAttributeCount> attributes{};
    std::string genotype_label;

    // Class (set by the class step).
    i16 class_number = 0;
    std::string class_name;
    i16 skill_count = 0;
    i16 skill_points = 0;
    std::array<std::string, 5> skill_names{};   // [0] is skill 1
    std::array<i16, 5> skill_ratings{};         // [0] is skill 1
    i16 read_write_chance = 0;
    i16 swim_chance = 0;
    i16 ride_chance = 0;

    // Bonus fields (genotype bases, human characteristics, class).
    i16 thac_bonus = 0;
    i16 hit_point_bonus = 0;
    i16 md_bonus = 0;
    i16 use_artifacts_bonus = 0;
    i16 robot_recognition_bonus = 0;
    i16 perception_bonus = 0;
    i16 stealth_bonus = 0;
    i16 remain_unseen_bonus = 0;

    // Derived values.
    std::string read_write_result;   // "Yes" or "No "
    std::string swim_result;
    std::string ride_result;
    i16 thac_melee = 0;
    i16 thac_ranged = 0;
    i16 ac = 0;
    i16 md = 0;
    i16 hit_points = 0;
    i16 health = 0;
    i16 use_artifacts = 0;
    i16 perception = 0;
    i16 stealth = 0;
    i16 remain_unseen = 0;
    i16 walking_speed = 0;
    i16 bipedal_speed = 0;
    i16 swimming_speed = 0;
    i16 robot_recognition = 0;

    // Alliance and name.
    i16 alliance_number = 0;
    std::string alliance_name;
    std::string character_name;   // at most 20 characters

    // Mutations (Altered Human, Mutated Animal). Slot i is index i - 1.
    i16 physical_count = 0;
    i16 mental_count = 0;
    std::array<MutationEntry, kMutationSlots> physical_mutations{};
    std::array<MutationEntry, kMutationSlots> mental_mutations{};
    std::array<i16, kMutationSlots> physical_mp{};
    std::array<i16, kMutationSlots> mental_mp{};
    std::array<i16, kMutationSlots> mental_mhac{};
    bool no_mental_power = false;
    i16 extra_physical = 0;

    // Mutated Animal.
    StockRecord stock;
    std::string speech;       // "Yes" or "No"
    std::string bipedal;
    std::string manipulate;
    std::string size_change;

    i16 attribute(Attribute a) const { return attributes[static_cast<std::size_t>(a)]; }
    friend bool operator==(const Character&, const Character&) = default;
};

}  // namespace gen
