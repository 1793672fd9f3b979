#include <cstdio>

#include "platform/terminal/terminal.h"

namespace term {

int run_in_terminal(const std::function<void(pc::Host&)>&) {
    std::fputs("the terminal host is not built yet\n", stderr);
    return 2;
}

}  // namespace term
