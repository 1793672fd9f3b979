// libFuzzer target: the input's bytes are a record file, read by the program
// named by FUZZ_PROGRAM as --show reads one. Reading must never crash, and a
// record it accepts must hold a character the rules allow (the record checks
// of the random sessions), and must come back the same: written again and read
// again, the same character and the same time and seed, and the same record.
// A failed check aborts, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "programs/text_codec.h"
#include "rules/record.h"
#include "rules/stock_table.h"
#include "tests/robustness/invariants.h"

namespace {

[[noreturn]] void failed(const std::string& what, std::string_view input) {
    std::fprintf(stderr, "%s accepted the record\n%.*s\nbut %s\n", FUZZ_PROGRAM, static_cast<int>(input.size()),
                 input.data(), what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const gen::GenotypeProfile* const profile = [] {
        gen::load_stock_table();
        return gen::profile_named(FUZZ_PROGRAM);
    }();
    const gen::TextCodec& codec = gen::utf8_codec();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    gen::Character ch;
    gen::RecordMeta meta;
    if (gen::read_record_text(input, *profile, codec, ch, meta)) return 0;

    robust::Findings findings;
    robust::check_record(ch, *profile, findings);
    robust::check_complete(ch, *profile, findings);
    if (!findings.empty()) failed("the character breaks the rules: " + findings.front(), input);

    const gen::Json written = gen::record_json(ch, *profile, meta, codec);
    gen::Character again;
    gen::RecordMeta meta_again;
    if (const auto error = gen::read_record(written, *profile, codec, again, meta_again))
        failed("its record written again is refused: " + error->field + " " + error->reason, input);
    if (!(again == ch)) failed("written again and read, it is another character", input);
    if (meta_again.made != meta.made || meta_again.seed != meta.seed)
        failed("written again and read, it has another time or seed", input);
    if (gen::record_json(again, *profile, meta_again, codec) != written)
        failed("written a second time, the record differs", input);
    return 0;
}
