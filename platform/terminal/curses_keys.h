// The keys ncurses decodes, by name.
#pragma once

#include <optional>

#include "platform/terminal/keys.h"

namespace term {

std::optional<TermKey> named_key(int curses_code);

}  // namespace term
