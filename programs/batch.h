// Characters made in numbers, with no screen and no terminal, written to a
// stream: for game masters who need a crowd, or a party made to order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "programs/command_line.h"
#include "rules/profile.h"

namespace gen {

// Character i (from 0) is made with the dice seeded from seed + i (modulo
// 2^32), so "--batch 1 --seed S+i" makes it again alone. Each is written as
// soon as it is made. Returns the exit status: 0, or 1 after a write error
// (with one line on stderr).
int run_batch(const GenotypeProfile& profile, long long count, BatchFormat format, std::uint32_t seed,
              std::time_t now, std::FILE* out);

// A PDF batch is one document, and PoDoFo keeps each sheet's form fields in
// memory until the document ends (some 20 KB a sheet) and slows with every
// page: ten thousand sheets take some 200 MB and a minute.
inline constexpr long long kMostInAPdfBatch = 10'000;

// The same as one PDF, a sheet (one page or more) per character, written by
// the PDF writer straight to `out_fd` as the characters are made; with
// `cards_per_page` 2 or 4, that many characters' stat cards a page instead.
int run_pdf_batch(const GenotypeProfile& profile, long long count, std::uint32_t seed, std::time_t now, Paper paper,
                  int out_fd, int cards_per_page = 0);
// A batch made to order: characters are made with seed, seed + 1, ... as
// above, and only those that meet every condition of `where` are kept (and
// with `each`, `count` of each value the program can give that field), until
// all are there or `tries` characters were made. The kept ones are exactly
// those of the plain batch from the same seed that meet the conditions.
struct BatchOrder {
    long long count = 1;
    BatchFormat format = BatchFormat::json;
    std::uint32_t seed = 0;
    std::vector<std::string> where;
    std::optional<std::string> each;
    std::optional<unsigned long long> tries;   // default: 1,000 for each one asked for
    std::optional<std::string> output;         // the folder of --format foundry
};

// The default bound on the characters made for `asked` kept ones (at most
// kMostTries).
unsigned long long default_tries(unsigned long long asked);

// Returns 0; 1 after a write error or when the tries ran out before all
// were found (what was found is written, and one line on stderr says how
// many were made and how many met the conditions); 2 for a condition or a
// field that cannot be (one line naming what is valid, before any character
// is made).
int run_batch(const GenotypeProfile& profile, const BatchOrder& order, std::time_t now, std::FILE* out);

// Where a batch made to order goes: the terminal's stream, or the web page's
// memory, made by the same code (batch_order.cpp).
class BatchSink {
public:
    virtual ~BatchSink() = default;
    virtual void write(const std::string& text) = 0;
    // True once a write failed: no more characters are made.
    virtual bool failed() const = 0;
    // After the last write: "", or why the text could not be written.
    virtual std::string finish() = 0;
    // What the user is told, whole lines ending in a line feed.
    virtual void message(const std::string& text) = 0;
    // The folder of --output: made and checked (the reason when it cannot
    // be); one character's file written into it ("" or why not).
    virtual std::optional<std::string> prepare_folder(const std::string& dir) = 0;
    virtual std::string save(const std::string& dir, const std::string& stem, const std::string& text) = 0;
};

int run_batch(const GenotypeProfile& profile, const BatchOrder& order, std::time_t now, BatchSink& output);

}  // namespace gen
