// A whole character from its choices, without a screen: the rules of every
// step the profile lists, in its order, with the same draws of the dice as an
// interactive run with the same choices.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"

namespace gen {

// What the user of an interactive run decides. Numbers are 1-based entries of
// the lists, as the pick lists count them.
struct Choices {
    int rerolls = 0;                    // attribute rolls turned down before the kept one
    i16 stock = 1;                      // Mutated Animal: row of the stock table
    std::array<bool, 4> characteristics{};   // speech, bipedal, manipulate, size change
    i16 class_number = 1;               // entry of the profile's class list
    std::array<i16, 5> ratings{};       // skill ratings in class order
    i16 alliance = 1;                   // entry of the profile's alliance list
    std::string name;                   // as typed
};

// Why a set of choices cannot make a character.
enum class ChoiceFault { none, stock, class_number, esper_refused, ratings, alliance };

// A fresh record for the profile: what a run starts from.
void start_character(Character& ch, const GenotypeProfile& profile);

// Builds the character and returns none, or stops at the first choice the
// rules refuse and says which (the record is then incomplete).
// With `made`, the choices as made; with `turned_down`, the attribute sets
// turned down, in the order rolled.
ChoiceFault build_character(Character& ch, const GenotypeProfile& profile, const Choices& choices, Dice& dice,
                            Choices* made = nullptr, std::vector<AttributeSet>* turned_down = nullptr);

// The choices that a finished character shows (all but the rerolls): the
// entries it took, its answers, its ratings and its name.
Choices choices_of(const Character& ch, const GenotypeProfile& profile);

// Makes each choice just before its step, knowing what the earlier steps
// made (the class list depends on the mutations, the ratings on the class).
class ChoiceMaker {
public:
    virtual ~ChoiceMaker() = default;
    virtual void choose(Step step, const Character& ch, const GenotypeProfile& profile, Choices& choices, Dice& dice) = 0;
};

ChoiceFault build_character(Character& ch, const GenotypeProfile& profile, ChoiceMaker& maker, Dice& dice,
                            Choices* made = nullptr, std::vector<AttributeSet>* turned_down = nullptr);

}  // namespace gen
