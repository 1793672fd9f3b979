/*
 * Both routines go to pc.read_key directly, bypassing GETKEY and its mouse translation.
 */
#include "winkit/keyboard.h"

namespace winkit {

char wait_yes_no(pc::Pc& pc) {
    for (;;) {
        const std::uint16_t k = pc.read_key();
        if (k == 'Y' || k == 'y') return 'Y';
        if (k == 'N' || k == 'n') return 'N';
    }
}

void wait_any_key(pc::Pc& pc) { pc.read_key(); }

}  // namespace winkit
