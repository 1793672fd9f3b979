/*
 * Takes one character from start-up to the final menu. The longest run_generator builds the dice,
 * the window kit and one Run that refers to them, then hands the same Character and Run from step
 * to step, with the profile choosing the optional steps. Later steps read what earlier ones wrote,
 * such as the stock's bases in the attribute roll, so the order matters.
 */
#include "core/driver.h"

#include "core/attributes.h"
#include "core/character.h"
#include "core/classes.h"
#include "core/keyboard.h"
#include "core/run.h"
#include "core/skill_points.h"
#include "genotype/human_characteristics.h"
#include "genotype/mutations.h"
#include "genotype/stock_pick.h"
#include "genotype/stock_table.h"
#include "output/alliance_and_name.h"
#include "output/derived_values.h"
#include "output/final_menu.h"
#include "winkit/kit.h"

namespace gen {
namespace {

void start_up(Character& ch, Run& run) {
    // The built-in tables are constant data; the stock names are filled once.
    if (run.profile.has_stock_pick) load_stock_table();
    run.pc.set_colours(14, 0, 1);
    run.pc.clear_screen();
    run.pc.set_cursor_shape(pc::CursorShape::hidden);
    // Drops whatever the caller's record held, so the label has to be set after this.
    ch = Character{};
    ch.genotype_label = std::string(run.profile.label_text);
}

// Once per run, before the first pick list: the stock list where there is
// one, the class list otherwise.
void set_up_kit(Run& run) {
    run.kit.INITWIND(1, 1, 7, 0, 1);
    run.kit.MOUSEMODE(1);
    run.kit.MOUSEKEYS(13, 27);
}

void pause_after_mutations(pc::Pc& pc) {
    pc.locate(14, 1);
    pc.print("Press Any Key to Continue   ");
    wait_any_key(pc);
    pc.locate(14, 1);
    // 25 blanks cover the prompt's 25 visible characters; its last three are blanks already.
    pc.print(std::string(25, ' '));
}

}  // namespace

void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source, Character& ch) {
    Dice dice(source);
    winkit::Kit kit(pc);
    Run run{profile, pc, kit, dice};

    start_up(ch, run);
    if (profile.has_stock_pick) {
        set_up_kit(run);
        run.list_choice = 1;
        choose_stock(ch, run);
    }
    attribute_step(ch, run);
    // attribute_step sets robot_recognition_bonus to the profile's base and these questions
    // replace it with -8 or -6, so asking earlier would lose the answer.
    if (profile.has_human_characteristics) ask_human_characteristics(ch, run);
    if (profile.has_mutations) {
        roll_mutations(ch, run);
        if (profile.pause_after_mutations) pause_after_mutations(pc);
    }
    if (!profile.has_stock_pick) set_up_kit(run);
    choose_class(ch, run);
    apply_class(ch);
    assign_skill_points(ch, run);
    compute_derived_values(ch, profile, dice);
    choose_alliance(ch, run);
    enter_name(ch, run);
    final_menu(ch, run);
}

void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source) {
    Character ch;
    run_generator(profile, pc, source, ch);
}

void run_generator(const GenotypeProfile& profile, pc::Pc& pc) {
    SeededSource source(seed_from_time_of_day(pc.time_of_day()));
    run_generator(profile, pc, source);
}

}  // namespace gen
