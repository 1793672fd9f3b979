// The command line the three programs share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/card_layout.h"
#include "forms/sheet_layout.h"
#include "rules/profile.h"

namespace gen {

enum class BatchFormat { json, jsonl, markdown, text, pdf, csv, roster, foundry };

// The --format names, in the order --help gives them.
inline constexpr std::array<std::pair<std::string_view, BatchFormat>, 8> kFormatNames{{
    {"json", BatchFormat::json}, {"jsonl", BatchFormat::jsonl}, {"markdown", BatchFormat::markdown},
    {"text", BatchFormat::text}, {"csv", BatchFormat::csv}, {"roster", BatchFormat::roster},
    {"foundry", BatchFormat::foundry}, {"pdf", BatchFormat::pdf}}};

// The format a --format name (in lower case) names.
inline std::optional<BatchFormat> format_named(std::string_view name) {
    for (const auto& [known, format] : kFormatNames)
        if (known == name) return format;
    return std::nullopt;
}

struct Options {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> save_dir;
    std::optional<std::string> print_to;
    std::optional<std::string> show;
    std::optional<long long> batch;
    std::vector<std::string> verify;   // the files to verify; empty: none
    BatchFormat format = BatchFormat::json;
    // The PDF sheet: a file of its own, beside the saved files, and its paper
    // (none given: the system's).
    std::optional<std::string> pdf;
    bool save_pdf = false;
    std::optional<Paper> paper;
    int cards_per_page = 0;   // --per-page: 2 or 4 stat cards a page; 0: a sheet each
    // A batch made to order (see batch.h): the conditions, the field to make
    // each value of, and the bound on the characters made.
    std::vector<std::string> where;
    std::optional<std::string> each;
    std::optional<unsigned long long> tries;
    std::optional<std::string> output;   // the folder of --format foundry
};

inline constexpr long long kMostInABatch = 1'000'000;
// The most characters a batch made to order makes: past 2^32 the seeds come
// round again.
inline constexpr unsigned long long kMostTries = 1ULL << 32;

// Reads the options into `options`. Returns nullopt to go on, or the exit
// status to end with at once: 0 after --help or --version (written to
// stdout), 2 after a bad command line (one line naming the option and the
// problem, and where to find help, on stderr).
std::optional<int> parse_command_line(int argc, char** argv, const GenotypeProfile& profile, Options& options);

}  // namespace gen
