// libFuzzer target: the input's bytes are a --where condition (the first
// byte picks the program) and a --each field. Reading must never crash; a
// condition that is read must test records without crashing, and a = and a
// != of the same values must never agree on a record. A failed check
// aborts, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "programs/text_codec.h"
#include "rules/random_choices.h"
#include "rules/record.h"
#include "rules/record_filter.h"
#include "rules/stock_table.h"

namespace {

struct Program {
    const gen::GenotypeProfile* profile;
    std::vector<gen::Json> records;
    gen::RecordFields fields;
};

Program program_of(const gen::GenotypeProfile& profile) {
    std::vector<gen::Json> records;
    gen::RandomChoices choices;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        gen::SeededSource source(seed);
        gen::Dice dice(source);
        gen::Character ch;
        gen::build_character(ch, profile, choices, dice);
        records.push_back(gen::record_json(ch, profile, {"2026-12-24T21:05:00Z", seed}, gen::utf8_codec()));
    }
    gen::RecordFields fields(profile, records);
    return {&profile, std::move(records), std::move(fields)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Program> programs = [] {
        gen::load_stock_table();
        return std::vector<Program>{program_of(gen::humangen_profile()), program_of(gen::altergen_profile()),
                                    program_of(gen::beastgen_profile())};
    }();
    if (size == 0) return 0;
    const Program& program = programs[data[0] % programs.size()];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string error;
    const gen::RecordFilter filter = gen::parse_record_filter(input, program.fields, error);
    if (error.empty()) {
        gen::RecordFilter opposite = filter;
        const bool equal = filter.comparison == gen::Comparison::equal;
        const bool not_equal = filter.comparison == gen::Comparison::not_equal;
        opposite.comparison = equal ? gen::Comparison::not_equal : gen::Comparison::equal;
        for (const gen::Json& record : program.records) {
            const bool kept = gen::record_matches(filter, record);
            if ((equal || not_equal) && kept == gen::record_matches(opposite, record)) {
                std::fprintf(stderr, "'%.*s' and its opposite agree on a record of %s\n",
                             static_cast<int>(input.size()), input.data(),
                             std::string(program.profile->program_name).c_str());
                std::abort();
            }
        }
    }
    (void)gen::groups_of(input, program.fields, error);
    return 0;
}
