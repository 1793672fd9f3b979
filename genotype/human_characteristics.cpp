#include "genotype/human_characteristics.h"

#include <string_view>

#include "core/keyboard.h"

namespace gen {
namespace {

// One empty row, the question on the next, and the answer as the sheets show it.
std::string ask(pc::Pc& pc, std::string_view question) {
    pc.print_line();
    pc.print_line(question);
    return wait_yes_no(pc) == 'Y' ? "Yes" : "No";
}

}  // namespace

void ask_human_characteristics(Character& ch, Run& run) {
    pc::Pc& pc = run.pc;
    // Written over the attribute screen's keep prompt, which is shorter.
    pc.locate(14, 1);
    pc.print_line("Do you want any of the following?");
    ch.speech = ask(pc, "Humanoid Speech (Y/N)");
    ch.bipedal = ask(pc, "Bipedal Stance (Y/N)");
    ch.manipulate = ask(pc, "Manipulate Tools/Objects (Y/N)");
    ch.size_change = ask(pc, "Size Change (Y/N)");

    const bool took_none = ch.speech == "No" && ch.bipedal == "No" && ch.manipulate == "No" && ch.size_change == "No";
    ch.robot_recognition_bonus = took_none ? i16{-8} : i16{-6};
    ch.extra_physical = took_none ? i16{1} : i16{0};
}

}  // namespace gen
