/*
 * Makes the window before running SCROLL, since the list runs in the current window; choice passes
 * through by reference, and exitkey becomes the result.
 */
#include "winkit/pick_from_list.h"

namespace winkit {

i16 pick_from_list(Kit& kit, const ListWindow& window, const std::vector<std::string>& items,
                   const std::string& heading, i16& choice, i16 hotcolor) {
    kit.MAKEWIND(window.number, " ", window.row, window.col, window.width, window.height, kYellowOnBlue,
                 kTitledDoubleFrame);
    i16 exitkey = 13;
    kit.SCROLL(items, {}, heading, static_cast<i16>(items.size()), "A", choice, exitkey, hotcolor);
    return exitkey;
}

}  // namespace winkit
