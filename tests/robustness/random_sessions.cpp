// Random sessions of one program: every session is seeded by its number, so
// a failing one is replayed exactly with --seed.
//
//   random_sessions PROGRAM [--first N] [--count N]   sessions N, N+1, ...
//   random_sessions PROGRAM --seed S [--trace]        one session, with its events
//   random_sessions PROGRAM --seed S --bytes FILE     its decisions as a fuzzing input
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/robustness/session.h"

namespace {

struct Options {
    const gen::GenotypeProfile* profile = nullptr;
    std::uint64_t first = 1;
    std::uint64_t count = 1000;
    bool single = false;
    bool trace = false;
    const char* bytes_file = nullptr;
};

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s HUMANGEN|ALTERGEN|BEASTGEN [--first N] [--count N] | --seed S [--trace] [--bytes FILE]\n",
                 self);
    return 2;
}

bool parse(int argc, char** argv, Options& o) {
    if (argc < 2 || (o.profile = robust::profile_named(argv[1])) == nullptr) return false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--bytes" && has_value) {
            o.bytes_file = argv[++i];
        } else if (arg == "--first" && has_value) {
            o.first = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--count" && has_value) {
            o.count = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && has_value) {
            o.first = std::strtoull(argv[++i], nullptr, 10);
            o.count = 1;
            o.single = true;
        } else {
            return false;
        }
    }
    return true;
}

// Sessions that no longer reach every prompt, or seldom get to the end, test
// less than they seem to: that is a failure of its own (judged on runs of
// 1,000 sessions or more).
bool reaches_everything(const Options& o, const std::array<std::uint64_t, robust::kPromptKinds>& reached,
                        std::uint64_t vorle) {
    bool ok = true;
    for (const robust::Prompt p : robust::prompts_of(*o.profile)) {
        if (reached[static_cast<std::size_t>(p)] != 0) continue;
        std::printf("no session reached the %s\n", std::string(robust::prompt_name(p)).c_str());
        ok = false;
    }
    if (vorle * 2 < o.count) {
        std::printf("only %llu of %llu sessions started VORLE\n", static_cast<unsigned long long>(vorle),
                    static_cast<unsigned long long>(o.count));
        ok = false;
    }
    return ok;
}

// One session whose decisions are written to a file, for the fuzz corpus.
int write_bytes(const Options& o) {
    robust::SeededChoices seeded(o.first);
    robust::RecordingChoices choices(seeded);
    const robust::SessionReport r = robust::run_session(*o.profile, choices);
    std::FILE* f = std::fopen(o.bytes_file, "wb");
    if (f == nullptr || std::fwrite(choices.bytes().data(), 1, choices.bytes().size(), f) != choices.bytes().size()) {
        std::perror(o.bytes_file);
        return 1;
    }
    std::fclose(f);
    std::printf("%zu bytes, %d waits%s\n", choices.bytes().size(), r.waits, r.started_vorle ? ", VORLE started" : "");
    return r.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o) || (o.bytes_file != nullptr && !o.single)) return usage(argv[0]);
    if (o.bytes_file != nullptr) return write_bytes(o);
    const std::string program(o.profile->program_name);
    robust::SessionSettings settings;
    settings.trace = o.trace;

    std::array<std::uint64_t, robust::kPromptKinds> reached{};
    std::uint64_t vorle = 0;
    int failed = 0;
    for (std::uint64_t seed = o.first; seed < o.first + o.count && failed < 5; ++seed) {
        robust::SeededChoices choices(seed);
        const robust::SessionReport r = robust::run_session(*o.profile, choices, settings);
        if (o.trace) std::fputs(r.trace.c_str(), stdout);
        for (int p = 0; p < robust::kPromptKinds; ++p) reached[static_cast<std::size_t>(p)] += r.reached[static_cast<std::size_t>(p)];
        vorle += r.started_vorle;
        if (r.failures.empty()) continue;
        ++failed;
        std::printf("%s session %llu failed:\n", program.c_str(), static_cast<unsigned long long>(seed));
        for (const std::string& f : r.failures) std::printf("  %s\n", f.c_str());
        std::printf("  replay: %s %s --seed %llu --trace\n", argv[0], program.c_str(), static_cast<unsigned long long>(seed));
    }
    if (failed > 0) return 1;
    if (o.single) {
        std::printf("%s session %llu passed%s\n", program.c_str(), static_cast<unsigned long long>(o.first),
                    vorle ? " and started VORLE" : "");
        return 0;
    }
    std::printf("%s: %llu sessions passed, %llu started VORLE\n", program.c_str(), static_cast<unsigned long long>(o.count),
                static_cast<unsigned long long>(vorle));
    return o.count < 1000 || reaches_everything(o, reached, vorle) ? 0 : 1;
}
