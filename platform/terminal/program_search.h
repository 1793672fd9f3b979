// Where a program file is found: the directory of the running executable and
// the directories of PATH. The current directory is searched only where PATH
// names it ("."); an empty PATH entry does not count as naming it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace term {

// The directory of the running executable (symbolic links resolved); empty
// when it cannot be learnt.
std::string executable_directory();

// An executable regular file.
bool is_executable_file(const std::string& path);

// The first executable `name` in the directories of `path_variable` (PATH's
// form: directories separated by ':'); none when name holds a '/'.
std::optional<std::string> find_on_path(std::string_view name, std::string_view path_variable);

// The PATH to search: the environment's, or the system default when unset.
std::string search_path();

}  // namespace term
