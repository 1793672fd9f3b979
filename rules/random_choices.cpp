/*
 * Answers by dice what a player would answer at the screens. choose() handles one step per call
 * and fills only that step's part of the choices. It reads the character as earlier steps left it,
 * so the class must be applied before skill points are spread. The picks share one run of dice, so
 * adding, dropping or moving a throw changes what the later ones give.
 */
#include "rules/random_choices.h"

#include <array>
#include <string_view>
#include <vector>

#include "rules/alliance_and_name.h"
#include "rules/classes.h"
#include "rules/skill_ratings.h"
#include "rules/stock_table.h"

namespace gen {
namespace {

// The syllables of the wastes: hard starts, short vowels, worn endings.
constexpr std::string_view kStarts[] = {
    "Ash", "Bran", "Cor", "Dax", "Eko", "Fen", "Gar", "Hesk", "Ira", "Jor", "Kor", "Lun",
    "Mor", "Nyx", "Orr", "Pyr", "Quen", "Rad", "Sol", "Tor", "Ulm", "Vex", "Wren", "Zar",
};
constexpr std::string_view kMiddles[] = {"a", "e", "i", "o", "u", "ar", "en", "ix", "ul", "ro"};
constexpr std::string_view kEnds[] = {
    "k", "n", "th", "ra", "rik", "wyn", "dar", "ge", "lo", "mir", "sh", "x", "vash", "tt", "ly", "ne",
};
constexpr std::string_view kBynames[] = {
    "Ironhand", "Rustborn", "Ashwalker", "Glowtooth", "Scrap", "Deadeye", "Saltlung",
    "Wirehair", "Dustcaller", "Brightbone", "Longshadow", "Quickfuse",
};

// Throws 1 to N and takes one off for the index, so the last item can come up and nothing past it.
template <typename T, std::size_t N>
const T& any_of(const T (&items)[N], Dice& dice, std::string_view what) {
    return items[static_cast<std::size_t>(dice.roll_range(static_cast<i16>(N), 1, {what}) - 1)];
}

// Every rating starts at 1; the other points go one by one to skills still
// below 8.
std::array<i16, 5> spread_points(const Character& ch, Dice& dice) {
    std::array<i16, 5> ratings{};
    for (int i = 0; i < ch.skill_count; ++i) ratings[static_cast<std::size_t>(i)] = kLowestRating;
    // With 4 skills and 10 points, 4 points are already in the ratings and 6 are left to throw
    // for. Zero or less skips the loop.
    int left = ch.skill_points - ch.skill_count * kLowestRating;
    while (left > 0) {
        std::vector<std::size_t> open;
        for (int i = 0; i < ch.skill_count; ++i)
            if (ratings[static_cast<std::size_t>(i)] < kHighestRating) open.push_back(static_cast<std::size_t>(i));
        if (open.empty()) break;   // more points than the skills can take: not in the class table
        // The throw picks a place in `open`, not a skill: with skills 0, 2 and 3 open, a 2 raises
        // skill 2. The list is built anew for each point, so a full skill drops out.
        ++ratings[open[static_cast<std::size_t>(dice.roll_range(static_cast<i16>(open.size()), 1, {"skill point"}) - 1)]];
        --left;
    }
    return ratings;
}

// Throws once among the class numbers not refused: if 2 is refused out of four, 1, 3 and 4 remain
// and a throw of 2 gives class 3. At least one class must remain.
i16 allowed_class(const Character& ch, const GenotypeProfile& profile, Dice& dice) {
    std::vector<i16> allowed;
    for (std::size_t i = 1; i <= profile.class_list.size(); ++i)
        if (!esper_refused(profile, static_cast<i16>(i), ch)) allowed.push_back(static_cast<i16>(i));
    return allowed[static_cast<std::size_t>(dice.roll_range(static_cast<i16>(allowed.size()), 1, {"class"}) - 1)];
}

// The four questions, as the roll log names a throw that answers one.
constexpr std::string_view kCharacteristicNames[] = {"Humanoid Speech", "Bipedal Stance", "Manipulate Tools/Objects",
                                                     "Size Change"};

}  // namespace

std::string make_name(Dice& dice) {
    std::string name(any_of(kStarts, dice, "name: first syllable"));
    const int middles = dice.roll_range(2, 0, {"name: middle syllables"});
    for (int i = 0; i < middles; ++i) name += any_of(kMiddles, dice, "name: middle syllable");
    name += any_of(kEnds, dice, "name: last syllable");
    if (dice.roll_range(3, 1, {"name: byname"}) == 1) {
        const std::string_view byname = any_of(kBynames, dice, "name: which byname");
        // A byname that does not fit is dropped whole, though its throw is spent: 12 characters, a
        // blank and 10 more make 23, over the 20 allowed.
        if (name.size() + 1 + byname.size() <= kNameLength) name.append(" ").append(byname);
    }
    return name.substr(0, kNameLength);
}

void RandomChoices::choose(Step step, const Character& ch, const GenotypeProfile& profile, Choices& c, Dice& dice) {
    switch (step) {
    case Step::stock_pick: c.stock = dice.roll_range(kStockRows, 1, {"stock"}); break;
    // Keeping the first set costs no throw.
    case Step::attributes: c.rerolls = 0; break;
    case Step::human_characteristics:
        for (std::size_t i = 0; i < c.characteristics.size(); ++i)
            c.characteristics[i] = dice.roll_range(2, 1, {kCharacteristicNames[i]}) == 1;
        break;
    case Step::class_pick: c.class_number = allowed_class(ch, profile, dice); break;
    case Step::skill_points: c.ratings = spread_points(ch, dice); break;
    case Step::alliance: c.alliance = dice.roll_range(static_cast<i16>(profile.alliance_list.size()), 1, {"cryptic alliance"}); break;
    case Step::name: c.name = make_name(dice); break;
    default: break;
    }
}

}  // namespace gen
