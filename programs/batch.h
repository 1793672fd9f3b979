// Characters made in numbers, with no screen and no terminal, written to a
// stream: for game masters who need a crowd.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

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
// the PDF writer straight to `out_fd` as the characters are made.
int run_pdf_batch(const GenotypeProfile& profile, long long count, std::uint32_t seed, std::time_t now, Paper paper,
                  int out_fd);

}  // namespace gen
