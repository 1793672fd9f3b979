// The events of a random session: at each prompt, mostly what moves the run
// on (Y at a question, a valid assignment at the skill screen, Enter in a
// list), mixed with everything a keyboard and a mouse can send: letters in
// both cases, digits, control codes, codes 128 to 255, the extended keys, mouse
// motion of every size, both buttons held and released, keys typed ahead and
// pasted text.
#pragma once

#include <vector>

#include "rules/character.h"
#include "platform/host.h"
#include "tests/robustness/choices.h"
#include "tests/robustness/prompt.h"

namespace robust {

class SessionEvents {
public:
    explicit SessionEvents(Choices& choices) : c_(choices) {}

    // The events that arrive together at the next wake-up, at this prompt.
    std::vector<pc::InputEvent> next(Prompt prompt, const pc::Screen& screen, const gen::Character& ch);

private:
    pc::InputEvent intended(Prompt prompt, const pc::Screen& screen, const gen::Character& ch);
    pc::InputEvent any_event();
    std::uint16_t any_key();
    pc::InputEvent motion();
    pc::InputEvent button();
    pc::InputEvent yes_no(int yes_percent);
    pc::InputEvent list_event();
    pc::InputEvent skill_digit(const pc::Screen& screen, const gen::Character& ch);
    void plan_skills(const gen::Character& ch);
    void name_events(std::vector<pc::InputEvent>& batch);

    Choices& c_;
    std::vector<int> plan_;   // the ratings this pass of the skill screen aims at
    bool held_[2] = {false, false};
};

// A short description of an event, for traces and failure reports.
std::string describe(const pc::InputEvent& e);

}  // namespace robust
