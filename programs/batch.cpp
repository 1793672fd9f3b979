#include "programs/batch.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "programs/record_files.h"
#include "programs/text_codec.h"
#include "rules/random_choices.h"
#include "rules/sheet_files.h"

namespace gen {
namespace {

// What comes before character i, and after the last.
struct Framing {
    const char* first;
    const char* between;
    const char* last;
};

Framing framing_of(BatchFormat format) {
    switch (format) {
    case BatchFormat::json: return {"[\n", ",\n", "\n]\n"};
    case BatchFormat::jsonl: return {"", "", ""};
    case BatchFormat::markdown: return {"", "\n---\n\n", ""};
    case BatchFormat::text: return {"", "\f", ""};
    }
    return {"", "", ""};
}

std::string formatted(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, BatchFormat format) {
    const TextCodec& codec = utf8_codec();
    switch (format) {
    case BatchFormat::json: return record_json(ch, profile, meta, codec).dump(2);
    case BatchFormat::jsonl: return record_json(ch, profile, meta, codec).dump() + "\n";
    case BatchFormat::markdown:
        return markdown_sheet(ch, profile, codec, record_json(ch, profile, meta, codec)["roll_code"].get<std::string>());
    case BatchFormat::text: return text_sheet(ch, profile, codec);
    }
    return "";
}

}  // namespace

int run_batch(const GenotypeProfile& profile, long long count, BatchFormat format, std::uint32_t seed, std::time_t now,
              std::FILE* out) {
    const Framing framing = framing_of(format);
    RandomChoices choices;
    RecordMeta meta{record_time(now), std::nullopt, RollRecord{std::string(rules_version()), true, {}, {}, {}}};
    // The text sheet has no roll code: it is the paper sheet.
    RollLog* log = format == BatchFormat::text ? nullptr : &meta.roll->log;
    std::string text = framing.first;
    for (long long i = 0; i < count; ++i) {
        const auto own_seed = static_cast<std::uint32_t>(seed + static_cast<std::uint32_t>(i));
        SeededSource source(own_seed);
        Dice dice(source);
        meta.roll->log.clear();
        dice.keep_log(log);
        Character ch;
        build_character(ch, profile, choices, dice, &meta.roll->choices);
        meta.seed = own_seed;
        if (i > 0) text += framing.between;
        text += formatted(ch, profile, meta, format);
        if (i + 1 == count) text += framing.last;
        // Written a few characters at a time: memory stays flat however many.
        if (text.size() >= 1 << 16 || i + 1 == count) {
            if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) break;
            text.clear();
        }
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(stderr, "%s: cannot write the characters: %s\n", std::string(profile.program_name).c_str(),
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace gen
