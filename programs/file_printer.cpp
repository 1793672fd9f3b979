#include "programs/file_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/cp437.h"

namespace gen {

namespace {

using Clock = std::chrono::steady_clock;

// How often a pipe without a reader is tried again.
constexpr int kReaderCheckMs = 50;

int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The bytes as the spooler is sent them: a line end right after a form feed
// (in these bytes or at the end of the last) left out.
std::string spooled(std::string_view bytes, bool& after_form_feed) {
    std::string kept;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (after_form_feed) {
            after_form_feed = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') continue;
        }
        kept += c;
        if (c == '\f') after_form_feed = true;
    }
    return kept;
}

}  // namespace

bool FilePrinterHost::failed(const std::string& reason) {
    if (on_failure_) on_failure_("cannot write " + path_ + ": " + reason);
    return false;
}

bool FilePrinterHost::print(const pc::Screen&, std::string_view cp437_bytes) {
    const std::string utf8 = pc::sheet_to_utf8(spooled(cp437_bytes, after_form_feed_));
    if (utf8.empty()) return true;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms_);
    const std::string limit = "nothing read the pipe within " + term::duration_text(time_limit_ms_) + " (the time limit)";
    // Never blocking: a pipe without a reader refuses at once (ENXIO) and is
    // tried again until one comes.
    int fd = -1;
    while ((fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666)) < 0) {
        if (errno == EINTR) continue;
        if (errno != ENXIO) return failed(std::strerror(errno));
        const int left = remaining_ms(deadline);
        if (left == 0) return failed(limit);
        poll(nullptr, 0, std::min(left, kReaderCheckMs));
    }
    struct stat st {};
    const bool file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string_view bytes = utf8;
    std::string reason;
    while (reason.empty() && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno != EAGAIN) {
            reason = n == 0 ? "nothing was written" : std::strerror(errno);
            break;
        }
        const int left = remaining_ms(deadline);
        if (left == 0) reason = limit;
        pollfd p{fd, POLLOUT, 0};
        if (left > 0) poll(&p, 1, left);
    }
    // What a failed print appended is taken back, so the file holds whole
    // sheets only.
    if (!reason.empty() && file && bytes.size() < utf8.size() && ftruncate(fd, st.st_size) != 0)
        reason += " (and part of the sheet stays in the file: " + std::string(std::strerror(errno)) + ")";
    if (close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    return reason.empty() || failed(reason);
}

}  // namespace gen
