// Starting another program in place of this one. The caller restores the
// terminal first.
#pragma once

#include <string>
#include <string_view>

namespace term {

// Where `name` would be started from: the directory of the running executable,
// then PATH. Empty when it is in neither.
std::string program_location(std::string_view name);

// Replaces this process by `name` (execv, no shell, argument 0 the name).
// When that cannot be done, prints one line on stderr that names the program
// and the reason, and exits with status 127.
[[noreturn]] void replace_process(std::string_view name);

}  // namespace term
