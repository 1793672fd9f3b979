// What the four programs' command lines share: the version flag, the one-line
// failure with the way to help, and the parse that ends in an exit status.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

namespace gen {

// --version, and a failure as "PROG: the problem" then "Try 'PROG --help'.".
inline void set_up_cli(CLI::App& app, const std::string& program) {
    app.set_version_flag("--version", std::string(CHARGEN_VERSION));
    app.failure_message([program](const CLI::App*, const CLI::Error& e) {
        return program + ": " + e.what() + "\nTry '" + program + " --help'.\n";
    });
}

// nullopt to go on; otherwise the status to end with: 0 after --help or
// --version (on stdout), 2 after a bad command line (on stderr).
inline std::optional<int> parse_cli(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        const int status = app.exit(e, out, err);
        std::fputs(out.str().c_str(), stdout);
        std::fputs(err.str().c_str(), stderr);
        return status == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace gen
