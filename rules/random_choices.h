// Choices a game master would accept, made by the dice: for characters
// made in numbers, with no one at the screens.
#pragma once

#include <string>

#include "rules/build.h"

namespace gen {

// The first roll is kept; the stock is drawn from the 57; the human
// characteristics are answered at random; the class is drawn from those the
// character may take; the skill points are spread at random into valid
// ratings that use them all; the alliance is drawn from the list; the name
// comes from name_maker.
class RandomChoices final : public ChoiceMaker {
public:
    void choose(Step step, const Character& ch, const GenotypeProfile& profile, Choices& choices, Dice& dice) override;
};

// A name of one to three syllables and sometimes a byname, at most 20
// characters, such as "Korvash Ironhand".
std::string make_name(Dice& dice);

}  // namespace gen
