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

// How often a pipe without a reader is tried again.
constexpr int kReaderCheckMs = 50;

using Clock = std::chrono::steady_clock;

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

FilePrinterHost::~FilePrinterHost() {
    if (fd_ >= 0) close(fd_);
}

// Never blocking: a pipe without a reader refuses at once (ENXIO) and is
// tried again until one comes or the time is up.
bool FilePrinterHost::open_sheet(Clock::time_point deadline, std::string& reason) {
    while ((fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666)) < 0) {
        if (errno == EINTR) continue;
        if (errno != ENXIO) {
            reason = std::strerror(errno);
            return false;
        }
        const int left = remaining_ms(deadline);
        if (left == 0) {
            reason = time_limit();
            return false;
        }
        poll(nullptr, 0, std::min(left, kReaderCheckMs));
    }
    struct stat st {};
    sheet_start_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
    return true;
}

std::string FilePrinterHost::time_limit() const {
    return "nothing read the pipe within " + term::duration_text(time_limit_ms_) + " (the time limit)";
}

bool FilePrinterHost::print(const pc::Screen&, std::string_view cp437_bytes) {
    const std::string utf8 = pc::sheet_to_utf8(spooled(cp437_bytes, after_form_feed_));
    if (utf8.empty()) return true;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms_);
    std::string reason;
    if (fd_ < 0 && !open_sheet(deadline, reason)) return failed(reason);
    std::string_view bytes = utf8;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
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
        if (left == 0) {
            reason = time_limit();
            break;
        }
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, left);
    }
    // What a failed sheet appended is taken back: the file holds whole
    // sheets only, and the next print starts a new one.
    if (!reason.empty() && sheet_start_ >= 0 && ftruncate(fd_, sheet_start_) != 0)
        reason += " (and part of the sheet stays in the file: " + std::string(std::strerror(errno)) + ")";
    // The file stays open until its sheet ends, so that a pipe's reader
    // gets the sheet as one.
    const bool sheet_ended = !reason.empty() || utf8.find('\f') != std::string::npos;
    if (sheet_ended) {
        if (close(fd_) != 0 && reason.empty()) reason = std::strerror(errno);
        fd_ = -1;
    }
    return reason.empty() || failed(reason);
}

}  // namespace gen
