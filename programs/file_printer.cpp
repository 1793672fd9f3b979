#include "programs/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace gen {

bool FilePrinterHost::print(const pc::Screen&, std::string_view bytes) {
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
