// The two keyboard routines every step shares.
#pragma once

#include "platform/pc.h"

namespace winkit {

// Waits for Y or N in either case (no echo, every other key read and
// ignored); returns 'Y' or 'N'.
char wait_yes_no(pc::Pc& pc);

// Waits for one keystroke, no echo, and discards it.
void wait_any_key(pc::Pc& pc);

}  // namespace winkit
