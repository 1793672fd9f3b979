// The 57 animal stocks as constant data, in table order (row 1 first).
// Names and ability lines are written without their padding; the table
// functions blank-fill them to 25 and 75 columns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gen {

// One row of kStockData, filled by position: a row lists these eleven values in this order with no
// names beside them. The five numbers before the name share a type, as do the three after it, so
// two swapped numbers still compile and merely give a wrong stock. Moving a member here means
// reordering all 57 rows, while record_of copies by member name and would not notice. The texts
// are views of string literals, which live as long as the program. Row 2 reads as ps_base 5,
// dx_base 6, cn_base 5, ac_base 11, robot_adjust 0, "Armadillo", walk_base 12, bipedal_base 8,
// swim_base 1.
struct StockRow {
    // Runs from 1 for Turtle-Common to 18 for Elephant. record_of passes it on as it stands, with
    // no scaling, and the same holds for the other numbers of the row.
    std::int16_t ps_base;
    // Runs from 2, for Rhinoceros and Turtle-Common, to 16 for Spider-Wolf. It sits between two
    // numbers of much the same range, so a slip in the order is hard to see by eye.
    std::int16_t dx_base;
    // Runs from 3 for Snake-Water Moccasin to 16 for Elephant.
    std::int16_t cn_base;
    // Runs from 9, for Frog and Octopus, to 14, and is 10 in most rows. A bonus that depends on
    // what the animal does, such as the Armadillo's +3 AC while rolled up, stands in the ability
    // text only; nothing in this table adds it to the number.
    std::int16_t ac_base;
    // Zero in every row but two: 2 for Primate-Gorilla and 1 for Primate-Monkey. The zeros must
    // still be written out, because the name follows by position.
    std::int16_t robot_adjust;
    // Written without padding, from 1 to 25 columns. The longest, such as "Feline-Cougar/Panther",
    // take 21. take_stock appends the padded form to the profile's label text, so a changed
    // spelling here also changes the genotype label.
    std::string_view name;
    // Runs from 4 to 24. Flying and sprinting are not counted in: the Hawk has 4 here, and its 24
    // in flight is found only in its ability text.
    std::int16_t walk_base;
    // Zero for the four snakes and at least 4 for every other stock. It may be higher than
    // walk_base, as with the Bat's 5 against 4, so neither can be taken as a limit for the other.
    std::int16_t bipedal_base;
    // Zero for the Bat, the Hawk and the three spiders; the highest is 14, for Snake-Water
    // Moccasin. Like the other speeds it leaves out what the text grants: the Sea Lion has 10 here
    // and 20 under water in its second line.
    std::int16_t swim_base;
    // Never empty, and may hold several abilities. The Badger's "Claws for 1d6 damage   Bite for
    // 1d4 damage" is one line on paper but two items once natural_abilities has cut it at the
    // three blanks. With a single blank between them, the two would stay one item.
    std::string_view ability_1;
    // Empty where one line is enough, as for the Bat. record_of fills it to 75 blanks all the
    // same, so code that reads a StockRecord cannot test it with empty(); natural_abilities gets
    // no item from such a line. An ability does not run on from the first line into this one,
    // since the two are cut apart separately.
    std::string_view ability_2;
};

// Both the limit that stock_texts_fit checks and the width that record_of fills to, so the two
// cannot drift apart. Changing it alters the length of each text in stock_names and of every label
// made by take_stock.
inline constexpr std::size_t kStockNameWidth = 25;
// The filled width, not the room for text: with at most 65 columns used, every filled line ends in
// at least 10 blanks. Readers of a StockRecord have to expect them, as natural_abilities does when
// it drops blank pieces.
inline constexpr std::size_t kAbilityWidth = 75;
// An ability line uses at most 65 of its 75 columns.
inline constexpr std::size_t kAbilityTextLimit = 65;
// Where a line holds more than one ability, three blanks stand between them
// (the paper sheet's spacing).
inline constexpr std::string_view kAbilitySeparator = "   ";

// clang-format off
inline constexpr std::array<StockRow, 57> kStockData = {{
    /*  1 */ {15, 3, 12, 11, 0, "Alligator", 15, 10, 8,
            "Tail slap for 1d8 damage(-2 THAC)",
            "Bite for 2d6 damage(normal THAC)"},
    /*  2 */ {5, 6, 5, 11, 0, "Armadillo", 12, 8, 1,
            "Claws for 1d4 damage   Digs burrows at 2 speed",
            "Rolls into an armored ball for +3 AC while it does not move"},
    /*  3 */ {8, 7, 6, 10, 0, "Badger", 8, 6, 4,
            "Claws for 1d6 damage   Bite for 1d4 damage",
            "Digs through soil at 4 speed   Never flees a fight it has begun"},
    /*  4 */ {2, 7, 4, 10, 0, "Bat", 4, 5, 0,
            "Bite for 1d3 damage   Flies at 12 speed   Finds its way by sonar",
            ""},
    /*  5 */ {16, 7, 13, 10, 0, "Bear", 15, 10, 4,
            "Claw/claw/bite for 1d6/1d6/1d8   Hug for 2d6 if both claws hit",
            ""},
    /*  6 */ {13, 5, 14, 10, 0, "Boar", 17, 11, 3,
            "Tusk gore for 1d8 damage(+1 THAC on a charge)",
            "Fights on for 1 round after reaching 0 hit points"},
    /*  7 */ {16, 3, 14, 10, 0, "Bull", 16, 11, 2,
            "Horn gore for 1d10 damage   A charge doubles the gore damage",
            "Tramples a fallen foe for 2d6 damage"},
    /*  8 */ {14, 3, 13, 10, 0, "Camel", 16, 11, 2,
            "Kick for 1d6 damage   Bite for 1d4 damage",
            "Goes 10 days without water   Spits to blind a foe for 1 round"},
    /*  9 */ {9, 12, 7, 10, 0, "Canine-Coyote", 16, 11, 3,
            "Bite for 1d6 damage   Tracks by scent   Howl carries 3 kilometers",
            ""},
    /* 10 */ {7, 11, 5, 10, 0, "Canine-Fox", 19, 12, 4,
            "Bite for 1d4 damage   Keen smell and hearing   Hides at -1 level",
            ""},
    /* 11 */ {9, 12, 8, 10, 0, "Canine-Wolf", 17, 11, 3,
            "Bite for 1d8 damage   Tracks by scent   +1 THAC with a packmate",
            ""},
    /* 12 */ {3, 10, 5, 10, 0, "Chameleon", 12, 8, 5,
            "Tongue lash at 3 meters for 1d2   Changes color to blend in",
            ""},
    /* 13 */ {8, 4, 6, 11, 0, "Crab", 10, 10, 6,
            "Big pincer for 1d8 damage   Small pincer for 1d4 damage",
            "Hard shell   Breathes in air or water   Scuttles sideways fast"},
    /* 14 */ {12, 14, 9, 10, 0, "Deer", 20, 14, 4,
            "Antler butt for 1d6 damage   Hoof kick for 1d4 damage",
            "Leaps 5 meters   Keen hearing: surprised only on a 1"},
    /* 15 */ {2, 6, 4, 10, 0, "Duck", 5, 6, 3,
            "Peck for 1d2 damage   Flies at 14 speed",
            "Waterproof feathers   Dives and stays under for 1 minute"},
    /* 16 */ {18, 4, 16, 11, 0, "Elephant", 18, 12, 1,
            "Tusks for 2d8 damage   Trunk slam for 1d10 damage",
            "Tramples for 3d6 damage   Trunk grasps and lifts like a hand"},
    /* 17 */ {12, 13, 10, 10, 0, "Feline-Bobcat", 16, 12, 3,
            "Claw/claw/bite for 1d3/1d3/1d4 damage",
            "Climbs at one level easier   Pounce from hiding(+2 THAC)"},
    /* 18 */ {13, 10, 8, 10, 0, "Feline-Cheetah", 24, 18, 4,
            "Claw for 1d4 damage   Bite for 1d6 damage",
            "Sprints at 36 speed for 3 rounds   Trips a fleeing foe(+1 THAC)"},
    /* 19 */ {15, 13, 11, 10, 0, "Feline-Cougar/Panther", 18, 12, 4,
            "Claw/claw/bite for 1d4/1d4/1d8 damage",
            "Leaps 6 meters onto prey   Hind claws rake for 1d6 damage"},
    /* 20 */ {14, 12, 11, 10, 0, "Feline-Jaguar", 18, 12, 4,
            "Claw for 1d6   Bite for 1d10 that cracks shells   Swims well",
            ""},
    /* 21 */ {12, 14, 9, 10, 0, "Feline-Lynx", 16, 12, 3,
            "Claw/claw/bite for 1d3/1d3/1d6 damage",
            "Sees in dim light   Crosses snow at full speed"},
    /* 22 */ {16, 11, 12, 10, 0, "Feline-Tiger", 16, 11, 4,
            "Claw/claw/bite for 1d8/1d8/2d6   Rake for 1d8 if both claws hit",
            ""},
    /* 23 */ {7, 4, 6, 9, 0, "Frog", 15, 10, 12,
            "Tongue lash for 1d2 damage   Swallows small prey whole",
            "Leaps 8 meters   Breathes through its skin under water"},
    /* 24 */ {7, 6, 6, 14, 0, "Grashopper", 6, 6, 3,
            "Kick for 1d6 damage   Jaws for 1d4 damage   Leaps 20 meters",
            ""},
    /* 25 */ {3, 13, 5, 10, 0, "Hawk", 4, 4, 0,
            "Talons for 1d6 damage   Beak for 1d4 damage",
            "Flies at 24 speed   A dive doubles talon damage   Keen sight"},
    /* 26 */ {14, 10, 11, 10, 0, "Horse", 24, 16, 3,
            "Hoof kick for 1d8 damage   Bite for 1d4   Carries 2 riders",
            ""},
    /* 27 */ {7, 11, 6, 10, 0, "Kangaroo", 15, 15, 3,
            "Hind leg kick for 2d6 damage   Leaps 8 meters   Carries in pouch",
            ""},
    /* 28 */ {5, 7, 5, 10, 0, "Mosquito", 6, 6, 2,
            "Proboscis for 1d3 damage, then drains 1 hit point a round",
            "Flies at 12 speed   Its bite may pass on disease"},
    /* 29 */ {7, 10, 7, 9, 0, "Octopus", 8, 8, 6,
            "Beak for 1d6 damage   Eight arms grapple for 1d4 each",
            "Ink cloud blinds for 1d4 rounds   Changes color to hide"},
    /* 30 */ {7, 8, 9, 10, 0, "Opossum", 8, 8, 4,
            "Bite for 1d4 damage   Tail grips and holds its full weight",
            "Plays dead until the foe loses interest   +2 vs snake poison"},
    /* 31 */ {12, 6, 10, 10, 0, "Ostrich", 16, 16, 2,
            "Kick for 2d4 damage(+1 THAC)   Peck for 1d3 damage",
            "Runs at 30 speed for 10 rounds   Hard to surprise"},
    /* 32 */ {9, 12, 5, 10, 0, "Otter", 9, 6, 6,
            "Bite for 1d4 damage",
            "Holds breath for 5 minutes   Cracks shells with stones"},
    /* 33 */ {5, 6, 4, 10, 0, "Porcupine", 9, 6, 3,
            "Quill slap for 1d6 damage and 1d4 quills stick in the foe",
            "A foe that bites or grapples it takes 1d4 from quills"},
    /* 34 */ {11, 7, 8, 14, 0, "Praying Mantis", 12, 12, 3,
            "Forelimb strike for 1d8 damage(+2 THAC)   Bite for 1d4 damage",
            "Forelimbs grip and hold prey   Turns its head to look behind"},
    /* 35 */ {16, 10, 11, 10, 2, "Primate-Gorilla", 13, 13, 3,
            "Bite for 1d6 damage",
            "Swing from grip to grip at 6 speed   Climbs at one level easier"},
    /* 36 */ {10, 14, 5, 10, 1, "Primate-Monkey", 12, 12, 3,
            "Bite for 1d4 damage",
            "Tail grips like a hand   Climbs at two levels easier"},
    /* 37 */ {6, 14, 9, 10, 0, "Rabbit", 14, 10, 2,
            "Kick for 1d4 damage   Bite for 1d3 damage",
            "Leaps 3 meters   Keen hearing: surprised only on a 1"},
    /* 38 */ {6, 10, 6, 10, 0, "Raccoon", 10, 7, 5,
            "Bite for 1d4 damage   Claws for 1d3 damage",
            "Nimble paws open latches and lids   Sees well at night"},
    /* 39 */ {16, 2, 14, 12, 0, "Rhinoceros", 18, 12, 1,
            "Horn gore for 2d8 damage   A charge adds 1d8 damage",
            "Tramples for 2d6 damage   Thick hide shrugs off thorns"},
    /* 40 */ {6, 11, 8, 10, 0, "Sea Lion", 5, 7, 10,
            "Bite for 1d6 damage",
            "Swims at 20 speed under water   Holds breath for 10 minutes"},
    /* 41 */ {8, 7, 10, 14, 0, "Shark", 7, 7, 10,
            "Bite for 2d6 damage(+1 THAC)",
            "Smells blood in water at 1 kilometer   Lost teeth grow back"},
    /* 42 */ {11, 14, 9, 10, 0, "Sheep-Bighorn", 14, 9, 3,
            "Horn butt for 1d8 damage(2d8 on a charge)",
            "Sure-footed: climbs cliffs at one level easier"},
    /* 43 */ {5, 4, 4, 10, 0, "Skunk", 10, 7, 2,
            "Bite for 1d3   Musk spray at 3 meters blinds foes for 1d6 rounds",
            ""},
    /* 44 */ {10, 11, 4, 10, 0, "Snake-Rattlesnake", 12, 0, 5,
            "Bite for 1d6+1 plus poison intensity 1d6+1",
            "Has tail rattles"},
    /* 45 */ {15, 8, 5, 10, 0, "Snake-Boa Constrictor", 12, 0, 7,
            "Bite for 1d4 damage",
            "Constricts for 2d6 damage a round until the foe breaks free"},
    /* 46 */ {16, 7, 4, 10, 0, "Snake-Anaconda", 8, 0, 10,
            "Bite for 1d6 damage",
            "Constricts for 3d6 damage a round   Holds breath for 10 minutes"},
    /* 47 */ {11, 13, 3, 10, 0, "Snake-Water Moccasin", 10, 0, 14,
            "Bite for 1d4 plus poison intensity 1d8   Senses heat in the dark",
            ""},
    /* 48 */ {11, 16, 8, 12, 0, "Spider-Wolf", 12, 12, 0,
            "Bite for 1d6 plus poison intensity 1d4",
            "Leaps 3 meters onto prey   Eight eyes see well at night"},
    /* 49 */ {12, 9, 9, 11, 0, "Spider-Tarantula", 10, 10, 0,
            "Bite for 1d8 plus poison intensity 1d4   Flicks stinging hairs",
            ""},
    /* 50 */ {7, 10, 7, 10, 0, "Spider-Brown Recluse", 11, 11, 0,
            "Bite for 1d3 plus poison intensity 2d6   The wound heals slowly",
            ""},
    /* 51 */ {6, 15, 5, 10, 0, "Squirrel-Brown", 9, 6, 3,
            "Bite for 1d3 damage",
            "Climbs at two levels easier   Leaps 4 meters branch to branch"},
    /* 52 */ {6, 15, 4, 10, 0, "Squirrel-Flying", 9, 6, 3,
            "Bite for 1d3 damage",
            "Glides 30 meters from a height   Climbs at one level easier"},
    /* 53 */ {6, 6, 6, 14, 0, "Termite", 10, 10, 2,
            "Mandibles for 1d6 damage",
            "Chews through wood   Builds hard mud walls"},
    /* 54 */ {1, 2, 6, 10, 0, "Turtle-Common", 6, 4, 6,
            "Bite for 1d4 damage   Withdraws into its shell for +4 AC",
            ""},
    /* 55 */ {3, 5, 8, 10, 0, "Turtle-Snapping", 7, 5, 7,
            "Bite for 2d4 damage and holds on until it is killed",
            "Withdraws into its shell for +2 AC   Holds breath 30 minutes"},
    /* 56 */ {6, 9, 7, 14, 0, "Wasp", 8, 8, 1,
            "Sting for 1d4 plus poison intensity 1d6",
            "Flies at 18 speed   Stings again and again"},
    /* 57 */ {9, 12, 5, 10, 0, "Weasel", 14, 9, 3,
            "Bite for 1d4, holds on and drains 1d4 a round   Hunts in burrows",
            ""},
}};
// clang-format on

constexpr bool stock_texts_fit() {
    // Runs at compile time over the whole table. An array row left out at the end would be filled
    // with empty texts, so the test for an empty name also catches a table with fewer than 57
    // rows; one row too many does not compile in any case. The second ability line may be empty,
    // so only its length is tested. size() counts bytes, which equal columns only while the texts
    // are plain ASCII.
    for (const StockRow& r : kStockData)
        if (r.name.empty() || r.name.size() > kStockNameWidth || r.ability_1.empty() ||
            r.ability_1.size() > kAbilityTextLimit || r.ability_2.size() > kAbilityTextLimit)
            return false;
    // Reached only when all rows have passed. This vouches for the texts' lengths alone: the
    // numbers, repeated names and the blanks between abilities are not looked at.
    return true;
}
// Stops the build in each file that includes this header. It also fails for an ability line of
// more than 65 columns, which the message does not mention.
static_assert(stock_texts_fit(), "every stock needs a name of up to 25 columns and a first ability line");

}  // namespace gen
