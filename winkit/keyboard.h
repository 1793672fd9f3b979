// The two keyboard routines every step shares.
#pragma once

#include <string>

#include "platform/pc.h"

namespace winkit {

// Waits for Y or N in either case (no echo, every other key read and
// ignored); returns 'Y' or 'N'. The prompt is the question on the screen,
// for a host that offers its own Yes and No.
char wait_yes_no(pc::Pc& pc, std::string prompt = {});

// Waits for one keystroke, no echo, and discards it.
void wait_any_key(pc::Pc& pc);

}  // namespace winkit
