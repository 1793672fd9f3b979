#include "steps/human_characteristics.h"

#include <string_view>

#include "rules/human_characteristics.h"
#include "winkit/keyboard.h"

namespace gen {
namespace {

// One empty row, the question on the next, and the answer as the sheets show it.
std::string ask(pc::Pc& pc, std::string_view question) {
    pc.print_line();
    pc.print_line(question);
    return answer_text(winkit::wait_yes_no(pc, std::string(question)) == 'Y');
}

}  // namespace

void ask_human_characteristics(Character& ch, pc::Pc& pc) {
    // Written over the attribute screen's keep prompt, which is shorter.
    pc.locate(14, 1);
    pc.print_line("Do you want any of the following?");
    ch.speech = ask(pc, "Humanoid Speech (Y/N)");
    ch.bipedal = ask(pc, "Bipedal Stance (Y/N)");
    ch.manipulate = ask(pc, "Manipulate Tools/Objects (Y/N)");
    ch.size_change = ask(pc, "Size Change (Y/N)");
    settle_human_characteristics(ch);
}

}  // namespace gen
