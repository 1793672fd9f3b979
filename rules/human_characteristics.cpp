/*
 * Turns yes/no answers into text and derives two settings from them.
 */
#include "rules/human_characteristics.h"

namespace gen {

std::string answer_text(bool yes) { return yes ? "Yes" : "No"; }

void settle_human_characteristics(Character& ch) {
    // Compares exact text, so the answers must come from answer_text.
    const bool took_none = ch.speech == "No" && ch.bipedal == "No" && ch.manipulate == "No" && ch.size_change == "No";
    ch.robot_recognition_bonus = took_none ? i16{-8} : i16{-6};
    ch.extra_physical = took_none ? i16{1} : i16{0};
}

}  // namespace gen
