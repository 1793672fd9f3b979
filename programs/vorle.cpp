// VORLE: the suite's main menu. Each generator starts it again when its
// character is done, so a user goes menu, character, menu, character.
// CLI11's messages go through string streams and stdio.
#include <cstdio>
#include <ostream>
#include <sstream>
#include <CLI/CLI.hpp>

#include <string>

#include "platform/pc.h"
#include "platform/terminal/terminal.h"
#include "programs/main_menu.h"

int main(int argc, char** argv) {
    CLI::App app("The main menu of the character generators: HUMANGEN, ALTERGEN and BEASTGEN.", "VORLE");
    app.set_version_flag("--version", std::string(CHARGEN_VERSION));
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return std::string("VORLE: ") + e.what() + "\nTry 'VORLE --help'.\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        const int status = app.exit(e, out, err);
        std::fputs(out.str().c_str(), stdout);
        std::fputs(err.str().c_str(), stderr);
        return status == 0 ? 0 : 2;
    }
    return term::run_in_terminal([](pc::Host& host) {
        pc::Pc pc(host);
        // A generator is started the way a generator starts VORLE: from this
        // program's folder first, then PATH.
        if (const auto program = gen::main_menu(pc)) pc.start_program(*program);
    });
}
