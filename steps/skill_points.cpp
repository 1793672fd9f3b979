/*
 * Lets the user spread the character's skill points, one keystroke per skill, repeating the whole
 * pass until the ratings are valid and confirmed. Each pass redraws the screen, reads a digit for
 * every skill straight into the character, and only then has the rules judge the set. Drawing and
 * entry share fixed screen rows, so a change to the layout in one must be matched in the other.
 */
#include "steps/skill_points.h"

#include <string>

#include "winkit/keyboard.h"
#include "rules/numbers.h"
#include "rules/skill_ratings.h"

namespace gen {
namespace {

// Column 14 is the last blank of "Points Left:  ", so a later call overwrites the number in place.
void show_points_left(pc::Pc& pc, int left) {
    pc.locate(3, 14);
    pc.print(number_text(left));
}

void draw_pass(const Character& ch, pc::Pc& pc) {
    pc.clear_screen();
    pc.print_line("You have" + number_text(ch.skill_count) + "skills, and you have" + number_text(ch.skill_points) +
                  "points to distribute among them.");
    pc.print_line();
    pc.print("Points Left:  ");
    show_points_left(pc, ch.skill_points);
    pc.print_line();
    // The line break above leaves the cursor on row 4; these four bring it to row 8, where
    // enter_ratings expects the first skill.
    for (int i = 0; i < 4; ++i) pc.print_line();
    for (int i = 0; i < ch.skill_count; ++i)
        pc.print_line(ch.skill_names[static_cast<std::size_t>(i)] + ": " +
                      number_text(ch.skill_ratings[static_cast<std::size_t>(i)]));
    pc.print_line();
    pc.print_line("You must assign at least 1 point to each skill.");
    pc.print_line("You may not assign more than 8 points to any one skill.");
    pc.print_line();
}

constexpr const char* kKeepQuestion = "Would you like to keep this assignment? (Y/N)";

// One keystroke per skill: "0".."9" give their value, anything else 0.
i16 rating_of_key(std::uint16_t key) { return (key >= '0' && key <= '9') ? static_cast<i16>(key - '0') : 0; }

// Nothing is refused here: a 9, a 0 or an overspend is stored and left to judge_skill_ratings.
// With 12 points, keys 5 and 9 show 7 and then -2 left.
void enter_ratings(Character& ch, pc::Pc& pc) {
    // A local count, so ch.skill_points keeps the full total for the next pass.
    int left = ch.skill_points;
    for (int i = 0; i < ch.skill_count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const int row = 8 + i;
        pc.locate(row, 30);
        pc.set_cursor_shape(pc::CursorShape::block);
        {
            const pc::Asking asking(pc, {pc::Question::Kind::digit, ch.skill_names[s]});
            ch.skill_ratings[s] = rating_of_key(pc.read_key());
        }
        pc.locate(row, 1);
        pc.print(ch.skill_names[s] + ":" + number_text(ch.skill_ratings[s]));
        left -= ch.skill_ratings[s];
        pc.set_cursor_shape(pc::CursorShape::hidden);
        show_points_left(pc, left);
    }
}

void write_rows_20_to(pc::Pc& pc, std::initializer_list<const char*> lines) {
    pc.locate(20, 1);
    for (const char* line : lines) pc.print_line(line);
}

}  // namespace

void assign_skill_points(Character& ch, pc::Pc& pc) {
    // Cleared once only: after a refusal or an N, draw_pass shows the previous ratings until each
    // is keyed again.
    ch.skill_ratings.fill(0);
    for (;;) {
        draw_pass(ch, pc);
        enter_ratings(ch, pc);
        switch (judge_skill_ratings(ch)) {
        case SkillVerdict::points_left:
            write_rows_20_to(pc, {"HEY, you should use all your skillpoints. If you don't, they are wasted",
                                  "Press Any Key to Continue"});
            winkit::wait_any_key(pc);
            // Leaves only the switch, so unspent points also mean another full pass.
            break;
        case SkillVerdict::error:
            write_rows_20_to(pc, {"ERROR:    Press Any Key to Reassign Skill Points",
                                  "You have either used more points than you were allowed, assigned more than",
                                  "8 points to a single skill, or not assigned at least 1 point to each skill."});
            winkit::wait_any_key(pc);
            break;
        case SkillVerdict::valid:
            write_rows_20_to(pc, {kKeepQuestion,
                                  "(Y) = Go on, I am happy with this assignment",
                                  "(N) = No, wait, I have changed my mind.  Let me reassign the skillpoints"});
            if (winkit::wait_yes_no(pc, kKeepQuestion) == 'Y') return;
            break;
        }
    }
}

}  // namespace gen
