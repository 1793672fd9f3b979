// How every program of the suite starts its screen and its window kit, the
// generators and the main menu alike.
#pragma once

#include "platform/pc.h"
#include "winkit/kit.h"

namespace gen {

// Yellow on black with a blue border, the screen cleared, the cursor hidden.
inline void start_screen(pc::Pc& pc) {
    pc.set_colours(14, 0, 1);
    pc.clear_screen();
    pc.set_cursor_shape(pc::CursorShape::hidden);
}

// Windows framed and shadowed, the mouse on, its buttons Enter and Escape.
inline void set_up_kit(winkit::Kit& kit) {
    kit.INITWIND(1, 1, 7, 0, 1);
    kit.MOUSEMODE(1);
    kit.MOUSEKEYS(13, 27);
}

}  // namespace gen
