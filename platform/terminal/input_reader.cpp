/*
 * Passes the source's bytes to the parser, shortens the wait while a sequence or paste is
 * unfinished, and ends that state once the silence reaches its limit.
 */
#include "platform/terminal/input_reader.h"

#include <algorithm>
#include <string>

namespace term {

InputReader::InputReader(InputSource& source, const InputSetup& setup, int escape_wait_ms)
    : source_(source), parser_(setup), escape_wait_ms_(escape_wait_ms) {}

InputReader::Got InputReader::read(int timeout_ms, std::vector<pc::InputEvent>& out) {
    using std::chrono::milliseconds;
    const InputParser::Waiting waiting = parser_.waiting();
    const int limit = waiting == InputParser::Waiting::paste ? kPasteWait : escape_wait_ms_;
    const auto since_bytes = [&] {
        return std::chrono::duration_cast<milliseconds>(Clock::now() - last_bytes_).count();
    };
    int wait = timeout_ms;
    if (waiting != InputParser::Waiting::nothing) {
        // Clamped at 0 when overdue, since a negative wait would mean no limit. With limit 50, 20
        // ms of silence and timeout -1, the wait is 30.
        const int left = static_cast<int>(std::clamp<long long>(limit - since_bytes(), 0, limit));
        wait = timeout_ms < 0 ? left : std::min(timeout_ms, left);
    }
    std::string bytes;
    switch (source_.read(wait, bytes)) {
    case InputSource::Got::bytes:
        last_bytes_ = Clock::now();
        parser_.feed(bytes, out);
        return Got::input;
    case InputSource::Got::resize:
        parser_.release_buttons(out);
        return Got::resize;
    case InputSource::Got::nothing:
        break;
    }
    // A signal or a shorter caller's timeout also ends up here, so the silence is measured again.
    if (waiting == InputParser::Waiting::nothing || since_bytes() < limit) return Got::nothing;
    if (waiting == InputParser::Waiting::sequence)
        parser_.escape_wait_ran_out(out);
    else
        parser_.paste_wait_ran_out(out);
    // Returned even if the parser only dropped bytes and out gained no event.
    return Got::input;
}

}  // namespace term
