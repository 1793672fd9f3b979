// Where the terminal host's input bytes come from: the terminal itself
// (tty_input.h), or a test's script. It only reads; the decoding is the
// parser's (input_parser.h).
#pragma once

#include <string>

namespace term {

class InputSource {
public:
    virtual ~InputSource() = default;

    enum class Got { bytes, nothing, resize };
    // Waits up to timeout_ms (-1: until something comes) and appends what
    // came, a bounded amount, to `bytes`. Nothing when the wait ran out or a
    // signal interrupted it; resize when the window's size has changed.
    virtual Got read(int timeout_ms, std::string& bytes) = 0;
};

}  // namespace term
