// The record file of a character: one JSON object holding every value the
// sheets show, written by the programs and read back by them (and by other
// tools). Reading checks the record in full against the rules and rebuilds the
// whole character from it, so that a record read back prints the same sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

inline constexpr std::string_view kRecordFormat = "chargen-character";
inline constexpr int kRecordVersion = 1;

// A record is a few kilobytes of at most a few hundred values, at most three
// levels deep (the record, a list of mutations, one mutation). Anything far
// larger, fuller or deeper is no record, and is refused before it is parsed:
// the parser would first build all of it in memory (more than the web page
// has, for a megabyte of empty arrays). Every reader of records keeps to
// these (the files, and the web page's links).
inline constexpr std::size_t kLargestRecordBytes = 1 << 20;
inline constexpr int kDeepestRecord = 8;
inline constexpr std::size_t kMostRecordValues = 10000;

// The programs keep text in code page 437, files hold UTF-8. The caller hands
// in the two conversions (the code page's table lives with the PC).
struct TextCodec {
    std::string (*to_utf8)(std::string_view cp437);
    // nullopt: not UTF-8, or a character the code page does not have.
    std::optional<std::string> (*to_cp437)(std::string_view utf8);
};

// When and how a character was made.
struct RecordMeta {
    std::string made;                     // ISO 8601, UTC: "2026-12-24T21:05:00Z"
    std::optional<std::uint32_t> seed;    // the seed of the dice, when one was given
};

using Json = nlohmann::ordered_json;

Json record_json(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, const TextCodec& codec);

// Why a record was refused: the field (a JSON path such as
// "attributes.dexterity" or "mental_mutations[2].mp") and the reason.
struct RecordError {
    std::string field;
    std::string reason;
};

// Reads a record of `profile`'s program into `ch` and `meta`. Returns the
// first fault found; `ch` is then incomplete.
std::optional<RecordError> read_record(const Json& record, const GenotypeProfile& profile, const TextCodec& codec,
                                       Character& ch, RecordMeta& meta);
// The same from the file's text (which must be one JSON object, within the
// bounds above).
std::optional<RecordError> read_record_text(std::string_view text, const GenotypeProfile& profile,
                                            const TextCodec& codec, Character& ch, RecordMeta& meta);

// The profile of a program by its name ("HUMANGEN", ...), if it is one.
const GenotypeProfile* profile_named(std::string_view program);
// "Pure Strain Human", "Altered Human" or "Mutated Animal".
std::string_view genotype_name(Genotype genotype);

}  // namespace gen
