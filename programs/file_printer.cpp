#include "programs/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/printer_spooler.h"

namespace gen {

namespace {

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

// The file's name as typed, made safe for the terminal it is told on.
bool FilePrinterHost::failed(const std::string& what, int error) {
    if (on_failure_)
        on_failure_("printing failed: " + what + " " + term::printable_text(path_) + ": " + std::strerror(error));
    return false;
}

bool FilePrinterHost::print(const pc::Screen&, std::string_view cp437_bytes) {
    const std::string utf8 = pc::sheet_to_utf8(spooled(cp437_bytes, after_form_feed_));
    if (utf8.empty()) return true;
    std::string_view bytes = utf8;
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return failed("cannot open", errno);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            close(fd);
            return failed("cannot write to", error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (close(fd) != 0) return failed("cannot write to", errno);
    return true;
}

}  // namespace gen
