#include "programs/run_program.h"

#include "programs/driver.h"
#include "platform/pc.h"
#include "platform/terminal/terminal.h"

int run_program(const gen::GenotypeProfile& profile) {
    return term::run_in_terminal([&](pc::Host& host) {
        pc::Pc pc(host);
        gen::run_generator(profile, pc);
    });
}
