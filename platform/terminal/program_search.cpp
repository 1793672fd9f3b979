/*
 * Finds program files through the file system and the environment: the running executable's
 * directory, and the first match along a list of directories, in the form search_path supplies.
 * The functions share no state, and a lookup that fails gives an empty result.
 */
#include "platform/terminal/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace term {

std::string executable_directory() {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    std::string path(buf.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // A program directly in the root has its last slash at 0; cutting there would give an empty
    // string, which callers read as failure.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool is_executable_file(const std::string& path) {
    struct stat st {};
    // Directories can carry execute permission too, so the file type is checked as well; stat
    // follows symbolic links, so a link to a program counts.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> find_on_path(std::string_view name, std::string_view path_variable) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    while (true) {
        const std::size_t colon = path_variable.find(':');
        const std::string_view dir = path_variable.substr(0, colon);
        if (!dir.empty()) {
            std::string candidate(dir);
            if (candidate.back() != '/') candidate.push_back('/');
            candidate.append(name);
            if (is_executable_file(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        path_variable.remove_prefix(colon + 1);
    }
}

std::string search_path() {
    if (const char* p = std::getenv("PATH")) return p;
    std::string fallback(confstr(_CS_PATH, nullptr, 0), '\0');
    if (fallback.empty()) return "/usr/bin:/bin";
    confstr(_CS_PATH, fallback.data(), fallback.size());
    fallback.pop_back();   // confstr counts the terminating NUL
    return fallback;
}

}  // namespace term
