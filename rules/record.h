// The record file of a character: one JSON object holding every value the
// sheets show, written by the programs and read back by them (and by other
// tools). Reading checks the record in full against the rules and rebuilds the
// whole character from it, so that a record read back prints the same sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "rules/build.h"
#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"

namespace gen {

inline constexpr std::string_view kRecordFormat = "chargen-character";
// Version 2 adds how the character was rolled; version 1 records are read too.
inline constexpr int kRecordVersion = 2;

// The version of these rules (and of the programs), "1.0": a record names
// the one it was rolled by, and is verified only against that one.
std::string_view rules_version();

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

// How a character was rolled: what replaying its seed needs, and the dice
// the run threw.
struct RollRecord {
    std::string rules_version;   // as the record names it
    bool chosen_by_dice = false; // --batch: every choice was drawn by the dice too
    Choices choices;
    std::vector<AttributeSet> turned_down;   // in the order rolled; choices.rerolls of them
    RollLog log;
};

// When and how a character was made.
struct RecordMeta {
    RecordMeta() = default;
    RecordMeta(std::string when, std::optional<std::uint32_t> seed_of_dice, std::optional<RollRecord> rolled = std::nullopt)
        : made(std::move(when)), seed(seed_of_dice), roll(std::move(rolled)) {}
    std::string made;                     // ISO 8601, UTC: "2026-12-24T21:05:00Z"
    std::optional<std::uint32_t> seed;    // the seed of the dice (a version 1 record may lack it)
    std::optional<RollRecord> roll;       // version 2: a record is written with it
};

// The time as a record states it: ISO 8601 in UTC.
std::string record_time(std::time_t when);

using Json = nlohmann::ordered_json;

// A version 2 record when `meta` has the seed and the roll, else version 1.
Json record_json(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, const TextCodec& codec);

// The roll code of a record: eight characters of Crockford's base 32 shown
// as "7KQ2-M9TD", from a hash of every field but "made", "roll_code" and
// "roll_log" (the program, the version, the seed, the choices and every
// value), in an order that does not depend on the file's.
std::string roll_code(const Json& record);

// A throw as the roll log keeps it, one text a throw: what it was for, what
// it showed and the range thrown: "Physical Strength: 11 on 4-18",
// "physical mutation 2: 41 on 1-95".
std::string throw_text(const Throw& t);
// The same at the end of `text`.
void append_throw_text(std::string& text, const Throw& t);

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

// The text as one JSON value, strictly: no key twice, nothing after it.
// Read into the room of what `record` held (a reader of many records keeps
// one value for them all).
std::optional<RecordError> parse_record_text(std::string_view text, Json& record);

// The roll part of a version 2 record alone (seed, rules version, choices),
// each field in its shape and against the tables; the character's values
// are not read, nor the entries of the roll log (roll.log stays empty: a
// replay compares them).
std::optional<RecordError> read_roll(const Json& record, const GenotypeProfile& profile, const TextCodec& codec,
                                     std::uint32_t& seed, RollRecord& roll);

// The first field of the character that a choice sets (the class, a
// rating, the name, ...) and that disagrees with that choice in the record:
// the field, and "is A, but choices.x is B". Names are compared without
// trailing blanks: a name cut at 20 characters may end in one.
std::optional<RecordError> choices_disagree(const Json& record, const GenotypeProfile& profile);

// The value at a record path such as "skills[2].rating"; nullptr when the
// record has none.
const Json* at_path(const Json& record, std::string_view path);

// A value as a message shows it: its JSON, or "missing".
std::string shown_value(const Json* value);

// The profile of a program by its name ("HUMANGEN", ...), if it is one.
const GenotypeProfile* profile_named(std::string_view program);
// "Pure Strain Human", "Altered Human" or "Mutated Animal".
std::string_view genotype_name(Genotype genotype);

}  // namespace gen
