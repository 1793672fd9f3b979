#include "programs/record_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/terminal/printer_spooler.h"
#include "platform/terminal/message_text.h"
#include "programs/text_codec.h"
#include "rules/file_names.h"
#include "rules/sheet_files.h"

namespace gen {
namespace {

std::string reason_of(int error) { return std::strerror(error); }

// Makes DIR and its missing parents.
bool make_folders(const std::string& dir, int& error) {
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') continue;
        const std::string part = dir.substr(0, at);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = ENOTDIR;
        return false;
    }
    return true;
}

// A temporary file in DIR, written, flushed to the disk and closed; its path.
std::optional<std::string> write_temporary(const std::string& dir, std::string_view bytes, int& error) {
    std::string path = dir + "/.chargen-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    // mkstemp makes the file private; a character is as readable as any
    // file the user makes.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, bytes) && fsync(fd) == 0;
    error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(path.c_str());
        return std::nullopt;
    }
    return path;
}

}  // namespace

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string visible(std::string_view text) {
    // Most lines have nothing to escape: taken whole.
    if (std::none_of(text.begin(), text.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return c < 0x20 || c == 0x7f || c == 0xc2;
        }))
        return std::string(text);
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c < 0x20 || c == 0x7f ? c : 0x100;
        // C1 controls are U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
        if (c == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                code = next;
                ++i;
            }
        }
        if (code == 0x100) {
            shown += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
        shown += escaped;
    }
    return shown;
}

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Whether files can be made in the folder DIR (`shown` as messages show it).
std::optional<std::string> takes_files(const std::string& dir, const std::string& shown) {
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write into " + shown + ": " + reason_of(errno);
    // A real file, as the characters will be: a folder can pass access() and
    // still refuse (a read-only file system, no space for a new entry). It
    // is gone again at once.
    int error = 0;
    const std::optional<std::string> probe = write_temporary(dir, "", error);
    if (!probe) return "cannot write into " + shown + ": " + reason_of(error);
    unlink(probe->c_str());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> check_save_folder(const std::string& dir) {
    if (dir.empty()) return "the folder name is empty";
    const std::string shown = term::escaped_for_message(dir);
    // Each folder on the way, as make_folders makes them: those that exist
    // must be folders; the first missing one needs a parent that takes new
    // entries, and the rest follow.
    std::string parent = dir[0] == '/' ? "/" : ".";
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') continue;
        const std::string part = dir.substr(0, at);
        struct stat st {};
        if (stat(part.c_str(), &st) != 0) {
            if (errno != ENOENT) return "cannot create the folder " + shown + ": " + reason_of(errno);
            if (access(parent.c_str(), W_OK | X_OK) != 0)
                return "cannot create the folder " + shown + ": " + reason_of(errno);
            return std::nullopt;
        }
        if (!S_ISDIR(st.st_mode)) return "cannot create the folder " + shown + ": " + reason_of(ENOTDIR);
        parent = part;
    }
    return takes_files(dir, shown);
}

std::optional<std::string> prepare_save_folder(const std::string& dir) {
    if (dir.empty()) return "the folder name is empty";
    const std::string shown = term::escaped_for_message(dir);
    int error = 0;
    if (!make_folders(dir, error)) return "cannot create the folder " + shown + ": " + reason_of(error);
    return takes_files(dir, shown);
}

SavedCharacter save_character(const std::string& dir, const Character& ch, const GenotypeProfile& profile,
                              const RecordMeta& meta, std::time_t when) {
    return save_character(dir, ch, profile, meta, when, {});
}

bool path_exists(const std::string& path) { return exists(path); }

std::optional<std::string> write_new_file(const std::string& path, std::string_view bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int error = 0;
    const std::optional<std::string> temporary = write_temporary(dir, bytes, error);
    if (!temporary) return "cannot write " + term::escaped_for_message(path) + ": " + reason_of(error);
    const bool linked = link(temporary->c_str(), path.c_str()) == 0;
    error = errno;
    unlink(temporary->c_str());
    const std::string shown = term::escaped_for_message(path);
    if (!linked) return error == EEXIST ? shown + " exists; it is never replaced" : "cannot write " + shown + ": " + reason_of(error);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return std::nullopt;
}

SavedCharacter save_character(const std::string& dir, const Character& ch, const GenotypeProfile& profile,
                              const RecordMeta& meta, std::time_t when, const std::vector<ExtraFile>& more) {
    std::tm local{};
    localtime_r(&when, &local);
    CharacterFiles set = character_files(ch, profile, meta, utf8_codec(), local);
    for (const ExtraFile& file : more) set.files.push_back({file.extension, file.bytes});
    const std::string stem = dir + "/" + set.stem;
    SavedCharacter saved;
    for (int n = 1;; ++n) {
        const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
        bool taken = false;
        for (const auto& [extension, bytes] : set.files) taken = taken || exists(base + extension);
        if (taken) continue;
        for (const auto& [extension, bytes] : set.files) {
            int error = 0;
            const std::optional<std::string> temporary = write_temporary(dir, bytes, error);
            if (temporary) {
                // link() never replaces a file: one that appeared meanwhile is kept.
                const bool linked = link(temporary->c_str(), (base + extension).c_str()) == 0;
                error = errno;
                unlink(temporary->c_str());
                if (linked) {
                    saved.paths.push_back(base + extension);
                    continue;
                }
            }
            taken = error == EEXIST;
            if (!taken)
                saved.error = "cannot write " + term::escaped_for_message(base + extension, std::string::npos) + ": " +
                              reason_of(error);
            break;
        }
        if (!taken) break;
        // Another program took the name meanwhile: give back ours, try the next.
        for (const std::string& path : saved.paths) unlink(path.c_str());
        saved.paths.clear();
    }
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);   // the new names on the disk too
        close(fd);
    }
    return saved;
}

std::string save_file(const std::string& dir, const std::string& stem, const std::string& extension,
                      std::string_view bytes, std::string& error) {
    error.clear();
    for (int n = 1;; ++n) {
        const std::string path = dir + "/" + (n == 1 ? stem : stem + "-" + std::to_string(n)) + extension;
        if (exists(path)) continue;
        int fault = 0;
        const std::optional<std::string> temporary = write_temporary(dir, bytes, fault);
        if (temporary) {
            // link() never replaces a file: one that appeared meanwhile is kept.
            const bool linked = link(temporary->c_str(), path.c_str()) == 0;
            fault = errno;
            unlink(temporary->c_str());
            if (linked) return path;
            if (fault == EEXIST) continue;
        }
        error = "cannot write " + term::escaped_for_message(path, std::string::npos) + ": " + reason_of(fault);
        return {};
    }
}

std::optional<std::string> load_character(const std::string& path, const GenotypeProfile& profile, Character& ch,
                                          RecordMeta& meta, int pipe_wait_ms) {
    // At most one byte more than a record can be is read, whatever the file
    // is (a pipe, a device that never ends).
    // Never blocking: a named pipe without a writer would hold the open, and
    // a writer that never ends the read.
    // The path is the user's, and may hold anything.
    const std::string shown = term::escaped_for_message(path);
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return shown + ": cannot be read: " + reason_of(errno);
    struct stat st {};
    int error = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    const bool pipe = error == 0 && S_ISFIFO(st.st_mode);
    if (error == 0 && !pipe && !S_ISREG(st.st_mode)) {
        close(fd);
        return shown + ": is neither a file nor a pipe";
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pipe_wait_ms);
    std::string text;
    std::string refused;
    while (error == 0 && refused.empty() && text.size() <= kLargestRecordBytes) {
        char buffer[1 << 14];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) {
            // An empty pipe reads as its end only when nothing has it open
            // for writing.
            if (pipe && text.empty()) refused = "is a pipe that nothing writes to";
            break;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) {
            error = errno;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            refused = "is a pipe that did not end within " + term::duration_text(pipe_wait_ms) + " (the time limit)";
            break;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
    close(fd);
    if (!refused.empty()) return shown + ": " + refused;
    if (error != 0) return shown + ": cannot be read: " + reason_of(error);
    const std::optional<RecordError> fault = read_record_text(text, profile, utf8_codec(), ch, meta);
    if (!fault) return std::nullopt;
    // The field and the reason may quote the file, which anyone may have
    // written: its control codes are shown as the record would spell them.
    return shown + ": " + visible(fault->field.empty() ? fault->reason : fault->field + ": " + fault->reason);
}

}  // namespace gen
