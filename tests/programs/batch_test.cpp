// Characters made in numbers: every one valid, each format whole, the same
// seed the same batch.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "programs/batch.h"
#include "programs/text_codec.h"
#include "rules/random_choices.h"
#include "rules/record.h"
#include "tests/robustness/invariants.h"

namespace gen {
namespace {

// Makes characters from consecutive seeds, directly through build_character or through run_batch,
// and holds them to the record rules. The direct test tallies the classes taken; the others use
// batch_text, which catches a batch in a temporary file and returns it as a string. The JSON array
// is the reference for the JSON lines, and because record i comes from seed + i, one record of a
// batch can be made again on its own.
const GenotypeProfile& (*const kProfiles[])() = {humangen_profile, altergen_profile, beastgen_profile};

std::string batch_text(const GenotypeProfile& profile, long long count, BatchFormat format, std::uint32_t seed) {
    std::FILE* out = std::tmpfile();
    // EXPECT rather than ASSERT, since ASSERT's bare return does not compile in a function that
    // returns a value.
    EXPECT_EQ(run_batch(profile, count, format, seed, 1798145100, out), 0);
    std::rewind(out);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    std::fclose(out);
    return text;
}

// What a game master's batch promises: every character passes the checks of
// the random sessions, and uses every class it may take.
TEST(Batch, EveryCharacterPassesTheRecordChecks) {
    constexpr std::uint32_t kCharacters = 100'000;
    for (const auto profile_of : kProfiles) {
        const GenotypeProfile& profile = profile_of();
        RandomChoices choices;
        // Class numbers start at 1, so slot 0 stays unused and the check after the loop starts at
        // 1.
        std::vector<int> classes(profile.class_list.size() + 1, 0);
        for (std::uint32_t seed = 0; seed < kCharacters; ++seed) {
            // A fresh source for each character lets a failing seed be repeated on its own.
            SeededSource source(seed);
            Dice dice(source);
            Character ch;
            ASSERT_EQ(build_character(ch, profile, choices, dice), ChoiceFault::none) << seed;
            robust::Findings findings;
            robust::check_complete(ch, profile, findings);
            ASSERT_EQ(findings, robust::Findings{}) << profile.program_name << " seed " << seed;
            ASSERT_LE(ch.character_name.size(), 20u);
            ++classes[static_cast<std::size_t>(ch.class_number)];
        }
        for (std::size_t c = 1; c < classes.size(); ++c) EXPECT_GT(classes[c], 0) << profile.program_name << " class " << c;
    }
}

TEST(Batch, EachFormatWhole) {
    for (const auto profile_of : kProfiles) {
        const GenotypeProfile& profile = profile_of();
        const std::string json = batch_text(profile, 7, BatchFormat::json, 40);
        const Json array = Json::parse(json);
        ASSERT_EQ(array.size(), 7u);
        std::istringstream lines(batch_text(profile, 7, BatchFormat::jsonl, 40));
        int n = 0;
        for (std::string line; std::getline(lines, line); ++n) {
            const Json record = Json::parse(line);
            EXPECT_EQ(record, array[static_cast<std::size_t>(n)]);
            // Seeds count up from the batch's own: 40 for the first record, 46 for the seventh.
            EXPECT_EQ(record["seed"], 40 + n);
            Character ch;
            RecordMeta meta;
            EXPECT_EQ(read_record(record, profile, utf8_codec(), ch, meta).has_value(), false) << line;
        }
        EXPECT_EQ(n, 7);
        const std::string text = batch_text(profile, 3, BatchFormat::text, 40);
        // Two form feeds for three sheets: a separator, not an ending for each sheet.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        const std::string markdown = batch_text(profile, 3, BatchFormat::markdown, 40);
        EXPECT_EQ(std::count(markdown.begin(), markdown.end(), '#') >= 3, true);
        EXPECT_NE(markdown.find("\n\n---\n\n# "), std::string::npos);
    }
}

TEST(Batch, TheSameSeedTheSameCharacters) {
    const std::string once = batch_text(beastgen_profile(), 50, BatchFormat::jsonl, 99);
    EXPECT_EQ(batch_text(beastgen_profile(), 50, BatchFormat::jsonl, 99), once);
    // Seeds 99 to 148 against 100 to 149: the batches overlap in 49 seeds, but their texts start
    // one record apart.
    EXPECT_NE(batch_text(beastgen_profile(), 50, BatchFormat::jsonl, 100), once);
    // Character i of a batch is character 0 of the batch that starts at seed + i.
    std::istringstream lines(once);
    std::string line;
    // Five reads leave the fifth line, record 4, whose seed is 99 + 4 = 103; getline drops the
    // newline, so it is added back below.
    for (int i = 0; i < 5; ++i) std::getline(lines, line);
    EXPECT_EQ(batch_text(beastgen_profile(), 1, BatchFormat::jsonl, 103), line + "\n");
}

}  // namespace
}  // namespace gen
