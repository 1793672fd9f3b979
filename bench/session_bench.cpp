// CPU time of one complete run of each program, start-up to VORLE, on the test
// host: the rules, the window kit and every screen drawn into the page, with
// no terminal in the way. The scripts walk the same screens a user would:
// a re-roll, the lists, the skill points, the name, the sheet pages, a
// printing, and leaving.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "programs/driver.h"
#include "rules/profile.h"
#include "tests/support/forced_draws.h"
#include "tests/support/test_host.h"

namespace {

using gen::testing::ForcedDraws;
using pc::TestHost;
namespace key = pc::key;

// The first roll is PS 15, DX 12, CN 11, MS 9, IN 13, CH 8, SN 10; the re-roll
// and everything after come from the fixed-seed fallback, the same every run.
void humangen_script(TestHost& h, ForcedDraws& d) {
    for (const int v : {15, 12, 11, 9, 13, 8, 10}) d.then(v, 18, 4);
    h.keys("N");                               // one re-roll
    h.keys("Y").key(key::enter);               // keep; Enforcer
    h.keys("444Y").key(key::enter);            // skill points; alliance
    h.keys("Thorn Ironhand\r").key(' ');
    h.key(key::enter).key(' ');                // the sheet on screen
    h.keys({key::down, key::enter});           // printed
    h.keys({key::end, key::enter}).keys("Y");  // leave
}

// Five physical mutations and no mental one: the Esper is refused once.
void altergen_script(TestHost& h, ForcedDraws& d) {
    for (int i = 0; i < 7; ++i) d.then(10, 18, 4);
    d.then(5, 6, 1);
    for (const int v : {17, 17, 18, 19, 21}) d.then(v, 95, 1);
    h.keys("Y").key(' ');
    h.keys({key::down, key::enter});           // Esper: refused
    h.keys({key::down, key::enter});           // Examiner
    h.keys("4444Y").key(key::enter).keys("Vessa\r").key(' ');
    h.key(key::enter).keys("  ");              // two sheet pages
    h.keys({key::down, key::enter});           // printed
    h.keys({key::end, key::enter}).keys("Y");
}

// The stock list walked through (bar moves, scrolling, End, PgUp, Home), then
// "e" takes the Elephant; four N answers; the three sheet pages.
void beastgen_script(TestHost& h, ForcedDraws&) {
    for (int i = 0; i < 20; ++i) h.key(key::down);
    h.keys({key::end, key::page_up, key::home}).keys("e");
    h.keys("Y").keys("nnnn").key(key::enter);
    h.keys("444Y").key(key::enter).keys("Tusk\r").key(' ');
    h.key(key::enter).keys("   ");
    h.keys({key::down, key::enter});
    h.keys({key::end, key::enter}).keys("y");
}

using Script = void (*)(TestHost&, ForcedDraws&);

void whole_session(benchmark::State& state, const gen::GenotypeProfile& profile, Script script) {
    for (auto _ : state) {
        TestHost host;
        pc::Pc pc(host);
        ForcedDraws draws;
        script(host, draws);
        std::string started;
        try {
            gen::run_generator(profile, pc, draws);
        } catch (const pc::ProgramStarted& e) {
            started = e.file_name;
        } catch (const pc::ScriptEnded&) {
        }
        if (started != "VORLE") {
            state.SkipWithError("the script did not reach VORLE");
            break;
        }
        benchmark::DoNotOptimize(host.printed.data());
    }
}

void BM_HUMANGEN(benchmark::State& s) { whole_session(s, gen::humangen_profile(), humangen_script); }
void BM_ALTERGEN(benchmark::State& s) { whole_session(s, gen::altergen_profile(), altergen_script); }
void BM_BEASTGEN(benchmark::State& s) { whole_session(s, gen::beastgen_profile(), beastgen_script); }

BENCHMARK(BM_HUMANGEN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ALTERGEN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BEASTGEN)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
