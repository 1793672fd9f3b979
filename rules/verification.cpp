#include "rules/verification.h"

#include <algorithm>
#include <string>

#include "rules/build.h"
#include "rules/character_fields.h"
#include "rules/numbers.h"
#include "rules/plain_json.h"
#include "rules/random_choices.h"

namespace gen {
namespace {

int rank(Verdict v) {
    switch (v) {
    case Verdict::verified: return 0;
    case Verdict::unverifiable: return 1;
    case Verdict::differs: return 2;
    case Verdict::not_a_record: return 3;
    }
    return 3;
}

Verification differs(std::string line) { return {Verdict::differs, std::move(line)}; }

std::string joined(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// The first place where the record and the one the dice give differ, in
// the order of the latter; empty when none.
std::string first_difference(const Json& record, const Json& rolled, const std::string& path) {
    if (record.is_object() && rolled.is_object()) {
        for (const auto& item : rolled.items()) {
            const std::string at = joined(path, item.key());
            if (!record.contains(item.key())) return at + " is missing, the dice gave " + item.value().dump();
            if (std::string d = first_difference(record[item.key()], item.value(), at); !d.empty()) return d;
        }
        for (const auto& item : record.items())
            if (!rolled.contains(item.key())) return joined(path, item.key()) + " is not a field of the record the dice give";
        return "";
    }
    if (record.is_array() && rolled.is_array()) {
        const std::size_t both = std::min(record.size(), rolled.size());
        for (std::size_t i = 0; i < both; ++i)
            if (std::string d = first_difference(record[i], rolled[i], path + "[" + std::to_string(i) + "]"); !d.empty())
                return d;
        if (record.size() != rolled.size())
            return path + " has " + std::to_string(record.size()) + " entries, the dice gave " + std::to_string(rolled.size());
        return "";
    }
    if (record == rolled) return "";
    return path + " is " + record.dump() + ", the dice gave " + rolled.dump();
}

// The field a choice the rules refuse stands in.
const char* choice_field(ChoiceFault fault) {
    switch (fault) {
    case ChoiceFault::stock: return "choices.stock";
    case ChoiceFault::class_number:
    case ChoiceFault::esper_refused: return "choices.class";
    case ChoiceFault::ratings: return "choices.skill_ratings";
    case ChoiceFault::alliance: return "choices.cryptic_alliance";
    case ChoiceFault::none: break;
    }
    return "choices";
}

// How many of the first throws a replay compares to tell a wrong seed from
// an edit of the log.
constexpr std::size_t kEarlyThrows = 8;

std::string plural(std::size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

Verdict worse(Verdict a, Verdict b) { return rank(a) >= rank(b) ? a : b; }

Verification verify_record(const Json& record, const TextCodec& codec) {
    if (!record.is_object()) return {Verdict::not_a_record, "is " + std::string(record.type_name()) + ", not a record object"};
    const Json* format = at_path(record, "format");
    if (!format || *format != kRecordFormat)
        return {Verdict::not_a_record, "format is " + shown_value(format) + ", not \"" + std::string(kRecordFormat) + "\""};
    const Json* program = at_path(record, "program");
    const GenotypeProfile* profile = program && program->is_string() ? profile_named(program->get<std::string>()) : nullptr;
    if (!profile) return {Verdict::not_a_record, "program is " + shown_value(program) + ", none of HUMANGEN, ALTERGEN and BEASTGEN"};
    const Json* version = at_path(record, "version");
    if (!version || !version->is_number_integer()) return {Verdict::not_a_record, "version is " + shown_value(version) + ", not a whole number"};
    if (*version == 1)
        return {Verdict::unverifiable, "a version 1 record, which does not keep how it was rolled: cannot be verified"};
    if (*version != kRecordVersion)
        return {Verdict::unverifiable, "version is " + version->dump() + ": this program verifies version " +
                                           std::to_string(kRecordVersion) + " records"};
    for (const char* key : {"choices", "roll_log", "program_version"})
        if (!record.contains(key)) return {Verdict::unverifiable, std::string(key) + " is missing: a record without it cannot be verified"};
    const Json& rules = record["program_version"];
    if (!rules.is_string() || rules != rules_version())
        return {Verdict::unverifiable, "program_version is " + rules.dump() + ": rolled by other rules than these (" +
                                           std::string(rules_version()) + "), against which alone it can be verified"};

    std::uint32_t seed = 0;
    RollRecord roll;
    if (const std::optional<RecordError> e = read_roll(record, *profile, codec, seed, roll))
        return differs(e->field.empty() ? e->reason : e->field + ": " + e->reason);
    if (const std::optional<RecordError> e = choices_disagree(record, *profile)) return differs(e->field + " " + e->reason);

    // The replay, with the dice logged as the run logged them.
    SeededSource source(seed);
    Dice dice(source);
    RollRecord rolled{roll.rules_version, roll.chosen_by_dice, {}, {}, {}};
    dice.keep_log(&rolled.log);
    Character ch;
    ChoiceFault fault = ChoiceFault::none;
    if (roll.chosen_by_dice) {
        RandomChoices maker;
        fault = build_character(ch, *profile, maker, dice, &rolled.choices, &rolled.turned_down);
    } else {
        fault = build_character(ch, *profile, roll.choices, dice, &rolled.choices, &rolled.turned_down);
    }
    if (fault != ChoiceFault::none) {
        const std::string field = choice_field(fault);
        return differs(field + " is " + shown_value(at_path(record, field)) + ", which the rules refuse for the character it makes");
    }

    // The dice as the replay threw them, against the record's log. A seed
    // that is not the record's shows as throws that differ from the start
    // (one throw that differs is an edit of the log).
    const Json& log = record["roll_log"];
    bool same_log = log.is_array() && log.size() == rolled.log.size();
    std::string text;   // one buffer for every throw's text
    for (std::size_t i = 0; same_log && i < rolled.log.size(); ++i) {
        append_throw_text(text, rolled.log[i]);
        same_log = log[i].is_string() && log[i].get_ref<const std::string&>() == text;
        text.clear();
    }
    if (!same_log) {
        Json thrown = Json::array();
        for (const Throw& t : rolled.log) thrown.push_back(throw_text(t));
        std::size_t early_differences = 0;
        for (std::size_t i = 0; i < std::min<std::size_t>(kEarlyThrows, thrown.size()); ++i)
            if (!log.is_array() || i >= log.size() || log[i] != thrown[i]) ++early_differences;
        const std::string d = first_difference(log, thrown, "roll_log");
        if (early_differences >= 2)
            return differs("the roll log is not what seed " + std::to_string(seed) + " and the choices give: " + d);
        return differs(d);
    }

    // The record the replay makes, the name compared by its rule for
    // trailing blanks.
    // Without its log, which agrees: the rest of the record is compared.
    const std::size_t down = rolled.turned_down.size();
    rolled.log.clear();
    const Json* made = at_path(record, "made");
    const RecordMeta meta{made && made->is_string() ? made->get<std::string>() : "", seed, std::move(rolled)};
    Json regenerated = record_json(ch, *profile, meta, codec);
    const Json* name = at_path(record, "name");
    if (name && name->is_string() && regenerated["name"].is_string() &&
        trimmed(name->get_ref<const std::string&>()) ==
            trimmed(regenerated["name"].get_ref<const std::string&>()))
        regenerated["name"] = *name;
    const auto same_but_the_log = [&] {
        if (record.size() != regenerated.size()) return false;
        for (const auto& item : regenerated.items()) {
            if (item.key() == "roll_log") continue;
            const auto at = record.find(item.key());
            if (at == record.end() || *at != item.value()) return false;
        }
        return true;
    };
    if (!same_but_the_log()) {
        regenerated["roll_log"] = log;
        // The first field that differs: the character's values by their
        // table, then everything else in the record's order.
        for (const CharacterField& field : character_fields(ch, *profile, codec)) {
            const Json* given = at_path(record, field.path);
            if (field.path == "name" ? given && given->is_string() &&
                                           trimmed(given->get_ref<const std::string&>()) == field.value
                                     : given && *given == field.value)
                continue;
            return differs(field.path + " is " + shown_value(given) + ", the dice gave " + field.value.dump());
        }
        // Equal but for the order of keys (a file reordered by another tool).
        if (std::string d = first_difference(record, regenerated, ""); !d.empty()) return differs(std::move(d));
    }

    free_json(regenerated);
    return {Verdict::verified, "verified: rolled by " + std::string(profile->program_name) + " " + roll.rules_version +
                                   " with seed " + std::to_string(seed) + ", " +
                                   plural(down, "set of attributes", "sets of attributes") + " turned down" +
                                   (roll.chosen_by_dice ? " (every choice drawn by the dice)" : "") + ", roll code " +
                                   record["roll_code"].get<std::string>()};
}

Verification verify_record_text(std::string_view text, const TextCodec& codec) {
    // Kept from one record to the next: the records of a batch share their
    // shape, and each is read into the room of the one before.
    thread_local Json record;
    if (const std::optional<RecordError> e = parse_record_text(text, record)) return {Verdict::not_a_record, e->reason};
    return verify_record(record, codec);
}

}  // namespace gen
