// The way every list of the programs is shown: a framed, shadowed window in
// yellow on blue with a title area, and the pick list in it.
#pragma once

#include <string>
#include <vector>

#include "winkit/kit.h"

namespace winkit {

struct ListWindow {
    i16 number;   // window number 0..25
    i16 row;      // 100: centred
    i16 col;      // 100: centred
    i16 width;
    i16 height;
};

// Opens the window and runs the list with automatic acceptance; `choice` is
// the entry under the bar on entry and the one chosen on return. Returns the
// key that left the list (13 or 27). The window stays on the screen.
i16 pick_from_list(Kit& kit, const ListWindow& window, const std::vector<std::string>& items,
                   const std::string& heading, i16& choice, i16 hotcolor = 0);

}  // namespace winkit
