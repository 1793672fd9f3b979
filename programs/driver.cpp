/*
 * Runs one character through the steps its profile lists, in the profile's order, and then starts
 * VORLE. The run_generator overloads narrow down to one: the shortest seeds the dice from the
 * machine's clock, the next supplies the Character, the next passes empty hooks. A Run carries the
 * profile, screen, kit and dice from step to step, along with the attribute sets turned down.
 * show_character uses the same start and steps for a character already made, but goes straight to
 * the final menu.
 */
#include "programs/driver.h"

#include "programs/run.h"
#include "rules/build.h"
#include "rules/classes.h"
#include "rules/derived_values.h"
#include "sheet/final_menu.h"
#include "steps/alliance_and_name.h"
#include "steps/attribute_screen.h"
#include "steps/class_pick.h"
#include "steps/human_characteristics.h"
#include "steps/mutation_screen.h"
#include "steps/skill_points.h"
#include "steps/stock_pick.h"
#include "programs/screen_start.h"
#include "winkit/kit.h"

namespace gen {
namespace {

void start_up(Character& ch, Run& run) {
    start_character(ch, run.profile);
    start_screen(run.pc);
}

}  // namespace

void run_step(Step step, Character& ch, Run& run) {
    switch (step) {
    case Step::set_up_kit: set_up_kit(run.kit); return;
    case Step::stock_pick: choose_stock(ch, run.kit, run.profile, run.list_choice); return;
    // Kept in the run because the record of the rolls needs it once the steps are done.
    case Step::attributes: run.turned_down = attribute_screen(ch, run.pc, run.profile, run.dice); return;
    case Step::human_characteristics: ask_human_characteristics(ch, run.pc); return;
    case Step::mutations: mutation_screen(ch, run.pc, run.dice); return;
    case Step::mutation_pause: pause_after_mutations(run.pc); return;
    case Step::class_pick:
        choose_class(ch, run.kit, run.profile, run.list_choice);
        apply_class(ch);
        return;
    case Step::skill_points: assign_skill_points(ch, run.pc); return;
    case Step::derived_values: compute_derived_values(ch, run.profile, run.dice); return;
    case Step::alliance: choose_alliance(ch, run.kit, run.profile, run.list_choice); return;
    case Step::name: enter_name(ch, run.pc, run.profile); return;
    case Step::final_menu: final_menu(ch, run.kit, run.profile, run.list_choice);
    }
}

void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source, Character& ch,
                   const RunHooks& hooks) {
    Dice dice(source);
    RollRecord roll;
    // The dice write into roll.log through this pointer, and only when a hook will receive the
    // record.
    if (hooks.finished) dice.keep_log(&roll.log);
    winkit::Kit kit(pc);
    Run run{profile, pc, kit, dice};
    start_up(ch, run);
    for (const Step step : profile.steps) {
        // The hook is called before the menu runs, so it gets the character as the earlier steps
        // left it.
        if (step == Step::final_menu && hooks.finished) {
            roll.rules_version = std::string(rules_version());
            roll.choices = choices_of(ch, profile);
            // The count is taken from the same list that is stored next, so the two agree: two
            // sets turned down give 2 rerolls.
            roll.choices.rerolls = static_cast<int>(run.turned_down.size());
            roll.turned_down = run.turned_down;
            // Detached before the hook and the menu, so later throws do not enter the record.
            dice.keep_log(nullptr);
            hooks.finished(ch, roll);
        }
        run_step(step, ch, run);
    }
    // Every profile ends in the final menu, which leaves by starting VORLE.
    pc.start_program("VORLE");
}

void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source, Character& ch) {
    run_generator(profile, pc, source, ch, {});
}

void show_character(const GenotypeProfile& profile, pc::Pc& pc, const Character& shown) {
    // No step draws: the dice only complete the run's state.
    SeededSource unused(0);
    Dice dice(unused);
    winkit::Kit kit(pc);
    Run run{profile, pc, kit, dice};
    Character ch;
    start_up(ch, run);
    // Must follow start_up, which prepares ch as a new character; the other order would let that
    // work on the saved values. The menu gets this copy, and `shown` stays as it is.
    ch = shown;
    run_step(Step::set_up_kit, ch, run);
    run_step(Step::final_menu, ch, run);
    pc.start_program("VORLE");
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
