#include "programs/record_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/terminal/printer_spooler.h"
#include "programs/text_codec.h"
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

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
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

// `when` in a strftime form, as local time or as UTC.
std::string time_text(std::time_t when, const char* form, bool utc) {
    std::tm t{};
    if (utc)
        gmtime_r(&when, &t);
    else
        localtime_r(&when, &t);
    char text[32];
    std::strftime(text, sizeof text, form, &t);
    return text;
}

std::string local_stamp(std::time_t when) { return time_text(when, "%Y%m%d-%H%M%S", false); }

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string visible(std::string_view text) {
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

std::optional<std::string> prepare_save_folder(const std::string& dir) {
    if (dir.empty()) return "the folder name is empty";
    int error = 0;
    if (!make_folders(dir, error)) return "cannot create the folder " + dir + ": " + reason_of(error);
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write into " + dir + ": " + reason_of(errno);
    // A real file, as the characters will be: a folder can pass access() and
    // still refuse (a read-only file system, no space for a new entry).
    const std::optional<std::string> probe = write_temporary(dir, "", error);
    if (!probe) return "cannot write into " + dir + ": " + reason_of(error);
    unlink(probe->c_str());
    return std::nullopt;
}

std::string file_name_part(std::string_view name, std::string_view program) {
    std::string part;
    for (const char c : name) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        part += kept ? c : '_';
    }
    return part.empty() ? std::string(program) : part;
}

std::string record_time(std::time_t when) { return time_text(when, "%Y-%m-%dT%H:%M:%SZ", true); }

SavedCharacter save_character(const std::string& dir, const Character& ch, const GenotypeProfile& profile,
                              const RecordMeta& meta, std::time_t when) {
    const TextCodec& codec = utf8_codec();
    const Json record = record_json(ch, profile, meta, codec);
    const std::pair<const char*, std::string> files[] = {
        {".json", record.dump(2) + "\n"},
        {".txt", text_sheet(ch, profile, codec)},
        {".md", markdown_sheet(ch, profile, codec, record.value("roll_code", ""))},
    };
    const std::string stem = dir + "/" + file_name_part(ch.character_name, profile.program_name) + "-" + local_stamp(when);
    SavedCharacter saved;
    for (int n = 1;; ++n) {
        const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
        bool taken = false;
        for (const auto& [extension, bytes] : files) taken = taken || exists(base + extension);
        if (taken) continue;
        for (const auto& [extension, bytes] : files) {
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
            if (!taken) saved.error = "cannot write " + base + extension + ": " + reason_of(error);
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

std::optional<std::string> load_character(const std::string& path, const GenotypeProfile& profile, Character& ch,
                                          RecordMeta& meta, int pipe_wait_ms) {
    // A record is a few kilobytes; anything far larger is no record. At most
    // one byte more than that is read, whatever the file is (a pipe, a
    // device that never ends).
    constexpr std::size_t kLargestRecord = 1 << 20;
    // Never blocking: a named pipe without a writer would hold the open, and
    // a writer that never ends the read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return path + ": cannot be read: " + reason_of(errno);
    struct stat st {};
    int error = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    const bool pipe = error == 0 && S_ISFIFO(st.st_mode);
    if (error == 0 && !pipe && !S_ISREG(st.st_mode)) {
        close(fd);
        return path + ": is neither a file nor a pipe";
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pipe_wait_ms);
    std::string text;
    std::string refused;
    while (error == 0 && refused.empty() && text.size() <= kLargestRecord) {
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
    if (!refused.empty()) return path + ": " + refused;
    if (error != 0) return path + ": cannot be read: " + reason_of(error);
    if (text.size() > kLargestRecord)
        return path + ": is more than " + std::to_string(kLargestRecord) + " bytes, too large for a record";
    const std::optional<RecordError> fault = read_record_text(text, profile, utf8_codec(), ch, meta);
    if (!fault) return std::nullopt;
    // The field and the reason may quote the file, which anyone may have
    // written: its control codes are shown as the record would spell them.
    return path + ": " + visible(fault->field.empty() ? fault->reason : fault->field + ": " + fault->reason);
}

}  // namespace gen
