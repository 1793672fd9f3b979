/*
 * Both waits read keys while a local pc::Asking holds the question being asked.
 */
#include "winkit/keyboard.h"

#include <utility>

namespace winkit {

char wait_yes_no(pc::Pc& pc, std::string prompt) {
    // Must stay a named local: a temporary would be destroyed before the first key is read.
    const pc::Asking asking(pc, {pc::Question::Kind::yes_no, std::move(prompt)});
    for (;;) {
        const std::uint16_t k = pc.read_key();
        if (k == 'Y' || k == 'y') return 'Y';
        if (k == 'N' || k == 'n') return 'N';
    }
}

void wait_any_key(pc::Pc& pc) {
    const pc::Asking asking(pc, {pc::Question::Kind::any_key});
    pc.read_key();
}

}  // namespace winkit
