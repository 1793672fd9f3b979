// A batch made to order, written to a sink: the terminal's stream (batch.cpp)
// or the web page's memory (web_party.cpp), from the same code.
#include <algorithm>
#include <string>

#include "platform/terminal/message_text.h"
#include "programs/batch.h"
#include "programs/text_codec.h"
#include "rules/file_names.h"
#include "rules/foundry_actor.h"
#include "rules/random_choices.h"
#include "rules/record_filter.h"
#include "rules/record_rows.h"
#include "rules/sheet_files.h"

namespace gen {
namespace {

// What comes before character i, and after the last.
struct Framing {
    std::string first;
    std::string between;
    std::string last;
};

// Two characters as JSON come out as "[", the first, a comma, the second, "]"; with none kept, the
// opening and closing still make a valid empty array.
Framing framing_of(BatchFormat format, const GenotypeProfile& profile, const RecordFields* fields) {
    switch (format) {
    case BatchFormat::json: return {"[\n", ",\n", "\n]\n"};
    case BatchFormat::jsonl: return {"", "", ""};
    case BatchFormat::markdown: return {"", "\n---\n\n", ""};
    case BatchFormat::text: return {"", "\f", ""};
    case BatchFormat::pdf: break;   // one document: run_pdf_batch
    // Without fields there is no header line; run_batch() builds them whenever the format is CSV.
    case BatchFormat::csv: return {fields ? csv_header(*fields) : "", "", ""};
    case BatchFormat::roster: return {roster_header(profile), "", ""};
    case BatchFormat::foundry: return {"", "", ""};
    }
    return {"", "", ""};
}

// (The Markdown sheet shows the record's roll code.)
bool needs_record(BatchFormat format) { return format != BatchFormat::text; }

// One character of a batch, made from its own seed.
struct Made {
    Character ch;
    RecordMeta meta;
    Json record;
};

// Makes one character from nothing but its seed and the profile: choices, source and dice are new
// for each call, so its place in the batch has no influence. Without with_record, made.record is
// left as it was, and a caller that reads the record must ask for it.
void make(Made& made, const GenotypeProfile& profile, std::uint32_t own_seed, bool with_record) {
    RandomChoices choices;
    SeededSource source(own_seed);
    Dice dice(source);
    // The caller reuses `made`, so the previous character is wiped before building.
    made.ch = Character{};
    // How it was rolled: every choice, drawn by the dice too, and every throw
    // (the text sheet, the paper sheet, has no roll code and needs none).
    RollRecord& roll = made.meta.roll.emplace(RollRecord{std::string(rules_version()), true, {}, {}, {}});
    // The dice write into the log inside made.meta, so the roll record must be in place before
    // this line and the build must come after it.
    dice.keep_log(with_record ? &roll.log : nullptr);
    build_character(made.ch, profile, choices, dice, &roll.choices);
    made.meta.seed = own_seed;
    if (with_record) made.record = record_json(made.ch, profile, made.meta, utf8_codec());
}

// `fields` may be null except for CSV, which dereferences it. Text is the one format here that
// needs no record; Markdown takes only the roll code from it, or an empty one if the record has
// none.
std::string formatted(const Made& made, const GenotypeProfile& profile, BatchFormat format,
                      const RecordFields* fields) {
    const TextCodec& codec = utf8_codec();
    switch (format) {
    case BatchFormat::json: return made.record.dump(2);
    case BatchFormat::jsonl: return made.record.dump() + "\n";
    case BatchFormat::markdown: return markdown_sheet(made.ch, profile, codec, made.record.value("roll_code", ""));
    case BatchFormat::text: return text_sheet(made.ch, profile, codec);
    case BatchFormat::csv: return csv_row(made.record, *fields);
    case BatchFormat::roster: return roster_row(made.record, profile);
    case BatchFormat::foundry: return foundry_actor(made.record, profile).dump(2) + "\n";
    case BatchFormat::pdf: break;
    }
    return "";
}

// The fields of the program's records, from records made as the batch makes
// them: the seeds' records hold the same fields as any other, and a few
// dozen show every list's entries.
RecordFields fields_of(const GenotypeProfile& profile, const RecordMeta& meta) {
    // The samples use seeds 0 to 63 whatever seed the batch has, so the CSV columns and the valid
    // field names do not change with --seed.
    constexpr std::uint32_t kSamples = 64;
    std::vector<Json> samples;
    Made made;
    made.meta = meta;
    for (std::uint32_t s = 0; s < kSamples; ++s) {
        make(made, profile, s, true);
        // The record can be moved out because the next make() assigns a new one.
        samples.push_back(std::move(made.record));
    }
    return RecordFields(profile, samples);
}

std::string plural(unsigned long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// 5 characters asked for allow 5000 tries, unless kMostTries is lower.
unsigned long long default_tries(unsigned long long asked) { return std::min(asked * 1000, kMostTries); }

// Works in two stages. First the conditions, groups and folder are checked, and a refusal returns
// 2 before anything is written to the output. Then one loop makes characters in seed order, passes
// each through the filters and the groups, and writes those that are kept.
int run_batch(const GenotypeProfile& profile, const BatchOrder& order, std::time_t now, BatchSink& output) {
    const std::string program(profile.program_name);
    const RecordMeta meta{record_time(now), std::nullopt};
    const bool selected = !order.where.empty() || order.each.has_value();

    std::optional<RecordFields> fields;
    // Finding the fields costs 64 sample characters, so it is done only when conditions or CSV
    // columns need them.
    if (selected || order.format == BatchFormat::csv) fields.emplace(fields_of(profile, meta));
    std::vector<RecordFilter> filters;
    std::vector<RecordFilter> groups;
    // The reason can quote what the user typed, so it is escaped before it goes into the message.
    // The 2 returned is the exit status, which the callers pass straight on.
    const auto refuse = [&](const char* option, const std::string& reason) {
        output.message(program + ": " + option + ": " + term::escaped_for_message(reason, std::string::npos) + "\nTry '" +
                       program + " --help'.\n");
        return 2;
    };
    for (const std::string& text : order.where) {
        std::string error;
        filters.push_back(parse_record_filter(text, *fields, error));
        if (!error.empty()) return refuse("--where", error);
    }
    if (order.each) {
        std::string error;
        groups = groups_of(*order.each, *fields, error);
        if (!error.empty()) return refuse("--each", error);
    }

    // Without --each there is one nominal group, so that `asked` is the plain count. With it, a
    // count of 3 and a field of 4 values ask for 12 characters.
    const unsigned long long groups_count = groups.empty() ? 1 : groups.size();
    const auto asked = static_cast<unsigned long long>(order.count) * groups_count;
    // Foundry imports one actor a file: one on stdout, or a folder of them.
    if (order.format == BatchFormat::foundry && !order.output && asked > 1)
        return refuse("--format foundry",
                      "an actor is imported one file at a time: give --output DIR for " + std::to_string(asked) +
                          " characters, one file each");
    if (order.output)
        if (const std::optional<std::string> error = output.prepare_folder(*order.output)) return refuse("--output", *error);
    // Without conditions every character made is kept, so the tries equal the number asked for and
    // order.tries has no effect.
    const unsigned long long tries =
        selected ? std::min(order.tries.value_or(default_tries(asked)), kMostTries) : asked;
    std::vector<unsigned long long> found(groups_count, 0);
    unsigned long long kept = 0, made_count = 0;

    const Framing framing = framing_of(order.format, profile, fields ? &*fields : nullptr);
    // The filters and groups look at the record, so a selected batch needs one even in the text
    // format, which otherwise does without.
    const bool with_record = needs_record(order.format) || selected;
    output.write(framing.first);
    Made made;
    made.meta = meta;
    // Ends when enough are kept, the tries are used up, or the output has failed.
    while (kept < asked && made_count < tries && !output.failed()) {
        // Counted by characters made, not kept: rejected ones use up their seeds too. This is what
        // makes the kept ones a subset of the plain batch from the same seed.
        const auto own_seed = static_cast<std::uint32_t>(order.seed + static_cast<std::uint32_t>(made_count));
        ++made_count;
        make(made, profile, own_seed, with_record);
        // With no filters all_of is true, and every character passes.
        if (!std::all_of(filters.begin(), filters.end(), [&](const RecordFilter& f) { return record_matches(f, made.record); }))
            continue;
        if (!groups.empty()) {
            // The first value of the field still short of its count: a record
            // with a list (its mutations) counts once.
            std::size_t g = 0;
            // Skips values that are full or do not match. With a count of 2 and found at {2, 1}, a
            // record that matches both values goes to the second; once both stand at 2 it matches
            // nothing, g reaches the end and the character is dropped.
            while (g < groups.size() &&
                   (found[g] >= static_cast<unsigned long long>(order.count) || !record_matches(groups[g], made.record)))
                ++g;
            if (g == groups.size()) continue;
            ++found[g];
        }
        // With a folder each character is a file of its own, so no separator is written between
        // them. The seed is passed into the file name's stem.
        if (order.output) {
            const std::string error =
                output.save(*order.output, seeded_file_stem(made.ch.character_name, profile.program_name, own_seed),
                            formatted(made, profile, order.format, fields ? &*fields : nullptr));
            // A failed save ends the batch at once; the files saved before it stay in the folder.
            if (!error.empty()) {
                output.message(program + ": " + error + "\n");
                return 1;
            }
            ++kept;
            continue;
        }
        // The separator goes before each character but the first kept one, so none trails after
        // the last, which JSON would not allow.
        if (kept > 0) output.write(framing.between);
        output.write(formatted(made, profile, order.format, fields ? &*fields : nullptr));
        ++kept;
    }
    // Written even when too few were found, so that a JSON array is closed in that case too.
    output.write(framing.last);
    // Buffered text may fail only now, so this check has to come before success is reported.
    if (const std::string error = output.finish(); !error.empty()) {
        output.message(program + ": cannot write the characters: " + error + "\n");
        return 1;
    }
    if (kept == asked) return 0;

    // Reached only by a selected batch whose tries ran out. The last seed is the first plus
    // made_count - 1: from seed 10, 5000 made are seeds 10 to 5009. It wraps like the seeds
    // themselves, so it can be the smaller number.
    std::string line = program + ": only " + std::to_string(kept) + " of the " + plural(asked, "character", "characters") +
                       " asked for found in " + plural(made_count, "character", "characters") + " made (seeds " +
                       std::to_string(order.seed) + " to " +
                       std::to_string(static_cast<std::uint32_t>(order.seed + static_cast<std::uint32_t>(made_count - 1))) +
                       ")";
    // Names only the values still short of the count, each with the number found, so the user sees
    // which ones are rare.
    if (!groups.empty()) {
        std::vector<std::string> short_of;
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (found[g] < static_cast<unsigned long long>(order.count))
                short_of.push_back(groups[g].text + " " + std::to_string(found[g]));
        line += "; " + *order.each + " short: ";
        for (std::size_t i = 0; i < short_of.size(); ++i) line += (i ? ", " : "") + short_of[i];
    }
    line += "; written: the " + std::to_string(kept) + " found; --tries sets how many are made";
    // The line can hold the field name as the user typed it, so it is escaped as a whole, and the
    // line feed is added after that.
    output.message(term::escaped_for_message(line, std::string::npos) + "\n");
    return 1;
}

}  // namespace gen
