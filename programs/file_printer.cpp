#include "programs/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/cp437.h"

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

bool FilePrinterHost::print(const pc::Screen&, std::string_view cp437_bytes) {
    const std::string utf8 = pc::sheet_to_utf8(spooled(cp437_bytes, after_form_feed_));
    if (utf8.empty()) return true;
    std::string_view bytes = utf8;
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return close(fd) == 0 && ok;
}

}  // namespace gen
