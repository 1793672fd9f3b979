// VORLE: the suite's main menu. Each generator starts it again when its
// character is done, so a user goes menu, character, menu, character.
#include "platform/pc.h"
#include "platform/terminal/terminal.h"
#include "programs/cli_app.h"
#include "programs/main_menu.h"

int main(int argc, char** argv) {
    // Without options (as every generator starts it) the parser is not set up.
    if (argc > 1) {
        CLI::App app("The main menu of the character generators: HUMANGEN, ALTERGEN and BEASTGEN.", "VORLE");
        gen::set_up_cli(app, "VORLE");
        if (const std::optional<int> status = gen::parse_cli(app, argc, argv)) return *status;
    }
    return term::run_in_terminal([](pc::Host& host) {
        pc::Pc pc(host);
        // A generator is started the way a generator starts VORLE: from this
        // program's folder first, then PATH.
        if (const auto program = gen::main_menu(pc)) pc.start_program(*program);
    });
}
