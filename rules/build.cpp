/*
 * Turns a set of choices into a character by running the profile's steps in their order. Before
 * each step a ChoiceMaker fills in the shared Choices, then apply_step checks what that step needs
 * and changes the record; the first fault ends the run. The overload that takes ready-made choices
 * wraps them in a maker and goes through the same loop. choices_of works the other way and reads
 * the choices back from a record.
 */
#include "rules/build.h"

#include "rules/alliance_and_name.h"
#include "rules/attributes.h"
#include "rules/classes.h"
#include "rules/derived_values.h"
#include "rules/human_characteristics.h"
#include "rules/mutations.h"
#include "rules/skill_ratings.h"
#include "rules/stock_table.h"

namespace gen {
namespace {

// The lower bound is tested first, so a negative number never reaches the cast, where -1 would
// turn into a huge value.
bool within(i16 number, std::size_t count) { return number >= 1 && static_cast<std::size_t>(number) <= count; }

ChoiceFault apply_step(Step step, Character& ch, const GenotypeProfile& profile, const Choices& c, Dice& dice,
                       std::vector<AttributeSet>& turned_down) {
    switch (step) {
    case Step::stock_pick:
        if (!within(c.stock, kStockRows)) return ChoiceFault::stock;
        take_stock(ch, profile, c.stock);
        break;
    case Step::attributes:
        // With rerolls at 2 the body runs three times: the first two sets go to turned_down and
        // the third stays in the record.
        for (int roll = 0; roll <= c.rerolls; ++roll) {
            roll_attributes(ch, profile, dice);
            if (roll < c.rerolls) turned_down.push_back(ch.attributes);
        }
        break;
    case Step::human_characteristics:
        ch.speech = answer_text(c.characteristics[0]);
        ch.bipedal = answer_text(c.characteristics[1]);
        ch.manipulate = answer_text(c.characteristics[2]);
        ch.size_change = answer_text(c.characteristics[3]);
        settle_human_characteristics(ch);
        break;
    case Step::mutations:
        draw_mutations(ch, dice);
        break;
    case Step::class_pick:
        if (!within(c.class_number, profile.class_list.size())) return ChoiceFault::class_number;
        if (esper_refused(profile, c.class_number, ch)) return ChoiceFault::esper_refused;
        take_class(ch, profile, c.class_number);
        // Works from the class_name that take_class writes, so the two calls cannot be swapped.
        apply_class(ch);
        break;
    case Step::skill_points:
        // Slots past skill_count stay zero: with three skills, the last two entries of c.ratings
        // are ignored.
        ch.skill_ratings.fill(0);
        for (int i = 0; i < ch.skill_count; ++i)
            ch.skill_ratings[static_cast<std::size_t>(i)] = c.ratings[static_cast<std::size_t>(i)];
        if (judge_skill_ratings(ch) != SkillVerdict::valid) return ChoiceFault::ratings;
        break;
    case Step::derived_values:
        compute_derived_values(ch, profile, dice);
        break;
    case Step::alliance:
        if (!within(c.alliance, profile.alliance_list.size())) return ChoiceFault::alliance;
        take_alliance(ch, profile, c.alliance);
        break;
    case Step::name:
        take_name(ch, c.name);
        break;
    case Step::set_up_kit:
    case Step::mutation_pause:
    case Step::final_menu:
        break;   // screens only
    }
    return ChoiceFault::none;
}

}  // namespace

void start_character(Character& ch, const GenotypeProfile& profile) {
    // The built-in tables are constant data; the stock names are filled once.
    if (is_animal(profile)) load_stock_table();
    // A full reset, so a record used for an earlier character carries nothing over.
    ch = Character{};
    ch.genotype_label = std::string(profile.label_text);
}

ChoiceFault build_character(Character& ch, const GenotypeProfile& profile, ChoiceMaker& maker, Dice& dice,
                            Choices* made, std::vector<AttributeSet>* sets_turned_down) {
    start_character(ch, profile);
    Choices choices;
    std::vector<AttributeSet> turned_down;
    ChoiceFault fault = ChoiceFault::none;
    for (const Step step : profile.steps) {
        // The maker sees the record as the earlier steps left it, and choices carries over from
        // step to step.
        maker.choose(step, ch, profile, choices, dice);
        fault = apply_step(step, ch, profile, choices, dice, turned_down);
        if (fault != ChoiceFault::none) break;
    }
    // Handed over after a fault too, so the caller can see the choice that was refused.
    if (made) *made = std::move(choices);
    if (sets_turned_down) *sets_turned_down = std::move(turned_down);
    return fault;
}

Choices choices_of(const Character& ch, const GenotypeProfile& profile) {
    Choices c;
    // The row is found again by its name; with no match the default of 1 remains.
    if (is_animal(profile))
        for (int row = 1; row <= kStockRows; ++row)
            if (stock_row(row).name == ch.stock.name) c.stock = static_cast<i16>(row);
    // A characteristic that was never answered is an empty string and reads back as false.
    c.characteristics = {ch.speech == "Yes", ch.bipedal == "Yes", ch.manipulate == "Yes", ch.size_change == "Yes"};
    c.class_number = ch.class_number;
    c.ratings = ch.skill_ratings;
    c.alliance = ch.alliance_number;
    c.name = ch.character_name;
    return c;
}

ChoiceFault build_character(Character& ch, const GenotypeProfile& profile, const Choices& choices, Dice& dice,
                            Choices* made, std::vector<AttributeSet>* turned_down) {
    struct Given final : ChoiceMaker {
        const Choices& given;
        explicit Given(const Choices& c) : given(c) {}
        // Copies the whole set at each step, whichever step is asked for.
        void choose(Step, const Character&, const GenotypeProfile&, Choices& c, Dice&) override { c = given; }
    } maker(choices);
    return build_character(ch, profile, maker, dice, made, turned_down);
}

}  // namespace gen
