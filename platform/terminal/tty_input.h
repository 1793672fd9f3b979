// The terminal's bytes, read from its file descriptor as they come: one
// blocking poll for the terminal and for a change of the window's size, so an
// idle program uses no processor time. A size change (SIGWINCH) wakes the
// poll through a pipe, so it is seen even when it comes just before the wait.
#pragma once

#include "platform/terminal/input_source.h"

namespace term {

class TtyInput final : public InputSource {
public:
    // Reads `fd`; only one at a time (it owns the SIGWINCH handler, which
    // passes the signal on to the one it replaced).
    explicit TtyInput(int fd);
    ~TtyInput() override;
    TtyInput(const TtyInput&) = delete;
    TtyInput& operator=(const TtyInput&) = delete;

    Got read(int timeout_ms, std::string& bytes) override;

    // The most bytes one read takes in: with a paste pouring in, the host
    // hands the program a bounded batch at a time and the rest waits in the
    // terminal's own buffer.
    static constexpr int kChunk = 64;

private:
    int fd_;
};

}  // namespace term
