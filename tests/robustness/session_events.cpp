/*
 * Turns a stream of decisions into batches of input events. next() first lets go of held mouse
 * buttons, then fills the batch either with stray events or with ones suited to the prompt on the
 * screen. Two things last from one batch to the next: which buttons are down, and the plan of
 * skill ratings, which is typed one digit per wait. All randomness is drawn from the one Choices
 * object, so adding, removing or reordering a draw changes what a given seed or recorded byte
 * input leads to.
 */
#include "tests/robustness/session_events.h"

#include <array>
#include <string>

#include "platform/pc.h"

namespace robust {
namespace {

using pc::InputEvent;
using pc::MouseButton;

constexpr std::array<std::uint16_t, 22> kExtendedKeys = {
    pc::key::up,         pc::key::down,        pc::key::left,        pc::key::right,       pc::key::page_up,
    pc::key::page_down,  pc::key::home,        pc::key::end,         pc::key::insert,      pc::key::del,
    pc::key::function(1), pc::key::function(2), pc::key::function(3), pc::key::function(4), pc::key::function(5),
    pc::key::function(6), pc::key::function(7), pc::key::function(8), pc::key::function(9), pc::key::function(10),
    pc::key::function(11), pc::key::function(12),
};

InputEvent key(std::uint16_t code) { return InputEvent::key_code(code); }

// Expects a capital letter: 'Y' (89) becomes 89 - 65 + 97 = 121, 'y'.
std::uint16_t either_case(Choices& c, char upper) {
    return static_cast<std::uint16_t>(c.percent(50) ? upper : upper - 'A' + 'a');
}

}  // namespace

// The bounds are cumulative: 35% printable characters, 10% control codes, 10% codes 127 to 255,
// 30% extended keys, and 15% codes whose low byte is zero. Every range starts at 1 or higher, so
// key code 0 is never drawn here.
std::uint16_t SessionEvents::any_key() {
    const std::uint32_t kind = c_.below(100);
    if (kind < 35) return static_cast<std::uint16_t>(c_.between(32, 126));
    if (kind < 45) return static_cast<std::uint16_t>(c_.between(1, 31));
    if (kind < 55) return static_cast<std::uint16_t>(c_.between(127, 255));
    if (kind < 85) return kExtendedKeys[c_.below(kExtendedKeys.size())];
    // The largest value, 255 * 256 = 65280, still fits 16 bits.
    return static_cast<std::uint16_t>(c_.between(1, 255) * 256);
}

// Motion of every size: below, at and above the thresholds, and far.
InputEvent SessionEvents::motion() {
    const auto size = [this] {
        // Half the sizes are 0 to 4, 35% are 15 to 40 (70% of the other half), and the remaining
        // 15% go up to 32767.
        const int magnitude = c_.percent(50) ? c_.between(0, 4) : c_.percent(70) ? c_.between(15, 40) : c_.between(41, 32767);
        return c_.percent(50) ? -magnitude : magnitude;
    };
    // Drawn in a statement of its own: C++ leaves the order of evaluating arguments open, and a
    // replay needs dx to take its decisions before dy.
    const int dx = size();
    return InputEvent::motion(dx, size());
}

// Flips the recorded state of one button, so a press is never sent for a button already down, nor
// a release for one that is up. next() keeps the same record when it releases a button itself.
InputEvent SessionEvents::button() {
    const int b = static_cast<int>(c_.below(2));
    held_[b] = !held_[b];
    const MouseButton which = b == 0 ? MouseButton::left : MouseButton::right;
    return held_[b] ? InputEvent::press(which) : InputEvent::release(which);
}

InputEvent SessionEvents::any_event() {
    const std::uint32_t kind = c_.below(100);
    if (kind < 60) return key(any_key());
    if (kind < 80) return motion();
    return button();
}

InputEvent SessionEvents::yes_no(int yes_percent) {
    return key(either_case(c_, c_.percent(static_cast<std::uint32_t>(yes_percent)) ? 'Y' : 'N'));
}

InputEvent SessionEvents::list_event() {
    const std::uint32_t kind = c_.below(100);
    if (kind < 28) return key(pc::key::enter);
    if (kind < 36) return key(pc::key::escape);
    if (kind < 56) return key(c_.percent(50) ? pc::key::up : pc::key::down);
    if (kind < 64) {
        constexpr std::array<std::uint16_t, 4> paging = {pc::key::page_up, pc::key::page_down, pc::key::home, pc::key::end};
        return key(paging[c_.below(4)]);
    }
    if (kind < 76) return key(either_case(c_, static_cast<char>('A' + c_.below(26))));
    if (kind < 88) return InputEvent::motion(c_.between(-3, 3), c_.between(-60, 60));
    return button();
}

// A new pass of the skill screen: mostly a valid assignment (each skill 1..8,
// all points used), sometimes any digits.
void SessionEvents::plan_skills(const gen::Character& ch) {
    // Every skill starts with one point, so only skill_points - skill_count are left to spread: 3
    // skills and 10 points start as 1, 1, 1 with 7 to give out.
    plan_.assign(static_cast<std::size_t>(ch.skill_count), 1);
    if (c_.percent(20)) {
        for (int& r : plan_) r = c_.between(0, 9);
        return;
    }
    // Each point goes to one of the skills that can still take one.
    for (int left = ch.skill_points - ch.skill_count; left > 0; --left) {
        // Rebuilt for each point, because a skill that has just reached 8 must drop out. The
        // pointers stay good since plan_ is not resized in this loop.
        std::vector<int*> open;
        for (int& r : plan_)
            if (r < 8) open.push_back(&r);
        // With more points than 8 per skill, the rest stay unspent; this also keeps below() from
        // being asked for a choice out of none.
        if (open.empty()) break;
        ++*open[c_.below(static_cast<std::uint32_t>(open.size()))];
    }
}

InputEvent SessionEvents::skill_digit(const pc::Screen& screen, const gen::Character& ch) {
    // The cursor's row tells which skill is being asked for: row 11 is skill 3, which gets
    // plan_[3].
    const int skill = screen.cursor_row - 8;   // the first skill's row is 8
    // The first row means a new pass, so a new plan is drawn each time a digit is chosen there; a
    // size mismatch means the plan was made for another number of skills.
    if (skill == 0 || plan_.size() != static_cast<std::size_t>(ch.skill_count)) plan_skills(ch);
    if (skill < 0 || skill >= static_cast<int>(plan_.size()) || c_.percent(8)) return key(any_key());
    return key(static_cast<std::uint16_t>('0' + plan_[static_cast<std::size_t>(skill)]));
}

// The name: typed characters, corrections, control codes and escape
// sequences, now and then a paste, and Enter.
void SessionEvents::name_events(std::vector<InputEvent>& batch) {
    const std::uint32_t kind = c_.below(100);
    if (kind < 55) {
        // 'A' to 'z' also takes in the six punctuation characters between 'Z' and 'a'.
        batch.push_back(key(static_cast<std::uint16_t>(c_.percent(80) ? c_.between('A', 'z') : c_.between(32, 126))));
    } else if (kind < 60) {
        batch.push_back(key(static_cast<std::uint16_t>(c_.between(128, 255))));
    } else if (kind < 66) {
        batch.push_back(key(static_cast<std::uint16_t>(c_.between(1, 31))));
    } else if (kind < 74) {
        batch.push_back(key(pc::key::backspace));
    } else if (kind < 84) {
        batch.push_back(key(pc::key::enter));
    } else if (kind < 88) {
        // The whole paste goes into one batch, so up to 300 keys arrive at a single wake-up.
        const int length = c_.between(20, 300);
        for (int i = 0; i < length; ++i) batch.push_back(key(static_cast<std::uint16_t>(c_.between(32, 126))));
    } else if (kind < 92) {
        for (const char ch : std::string_view(c_.percent(50) ? "\x1b[31m" : "\x1b[A"))
            batch.push_back(key(static_cast<std::uint8_t>(ch)));
    } else {
        batch.push_back(any_event());
    }
}

// name_entry never gets here from next(), since one choice there may add many events.
InputEvent SessionEvents::intended(Prompt prompt, const pc::Screen& screen, const gen::Character& ch) {
    switch (prompt) {
    case Prompt::keep_statistics: return yes_no(75);
    case Prompt::human_question: return yes_no(50);
    case Prompt::skill_keep: return yes_no(80);
    case Prompt::confirm_leave: return yes_no(55);
    case Prompt::skill_digit: return skill_digit(screen, ch);
    case Prompt::mutation_pause:
    case Prompt::skill_warning:
    case Prompt::skill_error:
    case Prompt::name_continue:
    case Prompt::sheet_page: return key(any_key());
    default: break;
    }
    return is_pick_list(prompt) ? list_event() : any_event();
}

std::vector<InputEvent> SessionEvents::next(Prompt prompt, const pc::Screen& screen, const gen::Character& ch) {
    std::vector<InputEvent> batch;
    // A held button goes up again before long.
    for (int b = 0; b < 2; ++b)
        if (held_[b] && c_.percent(40)) {
            // The record is cleared along with the release, so that a later button() starts with a
            // press again.
            held_[b] = false;
            batch.push_back(InputEvent::release(b == 0 ? MouseButton::left : MouseButton::right));
        }
    // Every event of a batch is chosen from the same screen, so a second skill digit is aimed at
    // the same skill as the first, not at the next one.
    const int events = c_.percent(8) ? c_.between(2, 4) : 1;
    for (int i = 0; i < events; ++i) {
        if (c_.percent(15))
            batch.push_back(any_event());
        else if (prompt == Prompt::name_entry)
            name_events(batch);
        else
            batch.push_back(intended(prompt, screen, ch));
    }
    return batch;
}

std::string describe(const InputEvent& e) {
    const char* const button = e.button == MouseButton::left ? "left" : "right";
    switch (e.kind) {
    case InputEvent::Kind::key:
        // Starts at 33, so a space is written as "key 32" and stays visible in a trace.
        if (e.key >= 33 && e.key <= 126) return std::string("'") + static_cast<char>(e.key) + "'";
        return "key " + std::to_string(e.key);
    case InputEvent::Kind::mouse_motion: return "motion " + std::to_string(e.dx) + "," + std::to_string(e.dy);
    case InputEvent::Kind::pointer_moved: return "moved " + std::to_string(e.dx) + "," + std::to_string(e.dy) + " cells";
    case InputEvent::Kind::wheel: return "wheel " + std::to_string(e.dy);
    case InputEvent::Kind::mouse_press: return std::string(button) + " down";
    case InputEvent::Kind::mouse_release: return std::string(button) + " up";
    }
    return "?";
}

}  // namespace robust
