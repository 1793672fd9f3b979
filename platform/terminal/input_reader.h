// Terminal input as PC input events: bytes from an input source through the
// parser, with the parser's waits (the rest of an escape sequence, the end
// of a paste) timed here.
#pragma once

#include <chrono>
#include <vector>

#include "platform/host.h"
#include "platform/terminal/input_parser.h"
#include "platform/terminal/input_source.h"

namespace term {

class InputReader {
public:
    InputReader(InputSource& source, const InputSetup& setup, int escape_wait_ms);

    enum class Got { nothing, input, resize };
    // Reads what comes within timeout_ms (-1: until something comes or a
    // signal interrupts); its events, if any, are appended to out. A resize
    // lets go of the mouse buttons (their release may have gone to the size
    // notice, or been lost while the window changed).
    Got read(int timeout_ms, std::vector<pc::InputEvent>& out);

    // How long a paste may pause before it counts as ended without its end
    // bracket.
    static constexpr int kPasteWait = 1000;

private:
    using Clock = std::chrono::steady_clock;

    InputSource& source_;
    InputParser parser_;
    int escape_wait_ms_;
    Clock::time_point last_bytes_{};
};

}  // namespace term
