// What the four programs' command lines share: the version flag, the one-line
// failure with the way to help, and the parse that ends in an exit status.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/message_text.h"

namespace gen {

// What the user typed, in quotes, as a message shows it: one line, no
// control code, a long text cut.
inline std::string quoted_argument(std::string_view text) { return "'" + term::escaped_for_message(text) + "'"; }

// The arguments the parser did not take, each quoted, the first few only.
inline std::string unexpected_arguments(const std::vector<std::string>& args) {
    if (args.size() == 1)
        return (args[0].size() > 1 && args[0][0] == '-' ? "unknown option " : "unexpected argument ") +
               quoted_argument(args[0]);
    constexpr std::size_t kNamed = 3;
    std::string text = "unexpected arguments ";
    for (std::size_t i = 0; i < args.size() && i < kNamed; ++i) text += (i ? ", " : "") + quoted_argument(args[i]);
    if (args.size() > kNamed) text += " and " + std::to_string(args.size() - kNamed) + " more";
    return text;
}

// A bad command line's message: "PROG: the problem" then "Try 'PROG --help'.".
inline std::string usage_failure(const std::string& program, const std::string& problem) {
    return program + ": " + problem + "\nTry '" + program + " --help'.\n";
}

// --version as "PROG 1.0", and a failure as usage_failure writes it. The
// parser's own words for an argument it did not take would hold that
// argument as it is; those are written here instead.
inline void set_up_cli(CLI::App& app, const std::string& program) {
    app.set_version_flag("--version", program + " " + CHARGEN_VERSION);
    app.failure_message([program](const CLI::App* parsed, const CLI::Error& e) {
        const std::string problem =
            dynamic_cast<const CLI::ExtrasError*>(&e) ? unexpected_arguments(parsed->remaining()) : e.what();
        return usage_failure(program, problem);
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
