// The signal for a key that has no effect.
#include "winkit/kit.h"

namespace winkit {

void Kit::KEYSOUND() {
    if (settings_.sound_mode == 1)
        pc_.tone(1200, 4);   // 0.07 clock ticks of 1/18.2 s: a short click
    else if (settings_.sound_mode == 2)
        pc_.beep();
}

}  // namespace winkit
