// libFuzzer target: the input's bytes are the decisions of one session of the
// program named by FUZZ_PROGRAM (keys, mouse events, printer faults, the dice's
// seed), with every check of the random sessions at every wait. A failed check
// aborts, so the fuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>

#include "tests/robustness/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const gen::GenotypeProfile* const profile = robust::profile_named(FUZZ_PROGRAM);
    robust::ByteChoices choices(data, size);
    robust::SessionSettings settings;
    settings.max_wakeups = 4000;
    const robust::SessionReport report = robust::run_session(*profile, choices, settings);
    if (report.failures.empty()) return 0;
    std::fprintf(stderr, "%s session failed:\n", FUZZ_PROGRAM);
    for (const std::string& f : report.failures) std::fprintf(stderr, "  %s\n", f.c_str());
    std::abort();
}
