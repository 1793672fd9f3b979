// The command line the three programs share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/profile.h"

namespace gen {

enum class BatchFormat { json, jsonl, markdown, text };

struct Options {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> save_dir;
    std::optional<std::string> print_to;
    std::optional<std::string> show;
    std::optional<long long> batch;
    std::vector<std::string> verify;   // the files to verify; empty: none
    BatchFormat format = BatchFormat::json;
};

inline constexpr long long kMostInABatch = 1'000'000;

// Reads the options into `options`. Returns nullopt to go on, or the exit
// status to end with at once: 0 after --help or --version (written to
// stdout), 2 after a bad command line (one line naming the option and the
// problem, and where to find help, on stderr).
std::optional<int> parse_command_line(int argc, char** argv, const GenotypeProfile& profile, Options& options);

}  // namespace gen
