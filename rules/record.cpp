/*
 * Turns a finished character into its JSON record and provides the tools to check one.
 * record_json() writes the character's fields, then, for a character with both a seed and a roll,
 * the choices, a short code over the values so far and the log of throws. choices_disagree() goes
 * the other way: it looks up each choice and the field it led to with at_path() and reports the
 * first pair that differs. The key tables of record_fields drive both, so writer and checker use
 * the same names.
 */
#include "rules/numbers.h"
#include "rules/record.h"

#include <algorithm>
#include <charconv>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "rules/record_fields.h"

namespace gen {
namespace {

using namespace record_fields;

// Lists only the slots in use. `mhac` is null for the physical mutations, which have no such
// value; a mutation without power gets neither number, so a reader must take a missing "mp" as
// having none, not as zero.
Json mutation_list(const std::array<MutationEntry, kMutationSlots>& slots, const std::array<i16, kMutationSlots>& mp,
                   const std::array<i16, kMutationSlots>* mhac, i16 count) {
    Json list = Json::array();
    for (int i = 0; i < static_cast<int>(slots_used(count)); ++i) {
        const auto s = static_cast<std::size_t>(i);
        // The double braces matter: a list holding one pair that starts with a string becomes an
        // object with one member, not an array.
        Json m = {{"name", trimmed(slots[s].name)}};
        if (slots[s].has_power()) {
            m["mp"] = mp[s];
            if (mhac) m["mhac"] = (*mhac)[s];
        }
        list.push_back(std::move(m));
    }
    return list;
}

Json attribute_object(const AttributeSet& set) {
    Json attributes = Json::object();
    for (int a = 0; a < kAttributeCount; ++a)
        attributes[kAttributeKeys[static_cast<std::size_t>(a)]] = set[static_cast<std::size_t>(a)];
    return attributes;
}

// The choices in the order the profile's steps make them.
Json choices_json(const RollRecord& roll, const Character& ch, const GenotypeProfile& profile, const TextCodec& codec) {
    // Stock, class and alliance are written as the names found in the character, not as the
    // numbers in `c`, so the record can be read without the pick lists.
    const Choices& c = roll.choices;
    Json j = Json::object();
    j["made_by"] = roll.chosen_by_dice ? "dice" : "player";
    for (const Step step : profile.steps) {
        switch (step) {
        case Step::stock_pick: j["stock"] = trimmed(ch.stock.name); break;
        case Step::attributes: {
            // The count repeats the length of the list that follows, and is 0 with an empty list
            // when the first roll was kept.
            j["attribute_sets_turned_down"] = roll.turned_down.size();
            // The reference is used up before `j` gets its next member, since adding a member may
            // move those already there. The same holds for the other references into an object in
            // this function and in record_json().
            Json& sets = j["turned_down_sets"] = Json::array();
            for (const AttributeSet& set : roll.turned_down) sets.push_back(attribute_object(set));
            break;
        }
        case Step::human_characteristics: {
            Json& hc = j["human_characteristics"] = Json::object();
            for (std::size_t i = 0; i < std::size(kCharacteristics); ++i) hc[kCharacteristics[i].key] = c.characteristics[i];
            break;
        }
        case Step::class_pick: j["class"] = ch.class_name; break;
        case Step::skill_points: {
            // The ratings have room for more skills than a class may give; only the first
            // skill_count places mean anything.
            Json& ratings = j["skill_ratings"] = Json::array();
            for (int i = 0; i < ch.skill_count; ++i) ratings.push_back(c.ratings[static_cast<std::size_t>(i)]);
            break;
        }
        case Step::alliance: j["cryptic_alliance"] = ch.alliance_name; break;
        case Step::name: j["name"] = codec.to_utf8(c.name); break;
        default: break;
        }
    }
    return j;
}

Json log_json(const RollLog& log) {
    Json j = Json::array();
    for (const Throw& t : log) j.push_back(throw_text(t));
    return j;
}

// FNV-1a, 64 bits, over a canonical text of a record's values: the keys of
// each object in sorted order, each text with its length before it. A code
// to compare by eye, not a seal against forgery (--verify is that).
class Fnv1a {
public:
    // The cast to unsigned keeps a byte of 128 or more, as in UTF-8 text, from being widened as a
    // negative number, which would change the upper bits of the hash on platforms where char is
    // signed.
    void bytes(std::string_view b) {
        for (const char c : b) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 1099511628211ull;
        }
    }
    // The longest long long takes 20 characters with its sign, so 24 are enough and the conversion
    // cannot run out of room.
    void number(long long n) {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, n).ptr;
        bytes(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    // The length in front keeps neighbouring texts apart: "ab" and "c" give 2:ab1:c, while "a" and
    // "bc" give 1:a2:bc. Without it both would hash as abc.
    void text(std::string_view t) {
        number(static_cast<long long>(t.size()));
        bytes(":");
        bytes(t);
    }
    // Walks the value and hashes a mark for its kind before its content, so the text "1" (s1:1)
    // differs from the number 1 (i1), and [1,2] (\[i1i2]) from [12] (\[i12]). Changing a mark or
    // the order changes the code of every record that holds such a value.
    void value(const Json& v) {
        switch (v.type()) {
        case Json::value_t::object: {
            const auto& members = v.get_ref<const Json::object_t&>();
            // Sorts pointers, not members, so nothing is copied and the record keeps its own
            // order.
            std::vector<const Json::object_t::value_type*> sorted;
            sorted.reserve(members.size());
            for (const auto& m : members) sorted.push_back(&m);
            std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
            bytes("{");
            for (const auto* m : sorted) {
                text(m->first);
                value(m->second);
            }
            bytes("}");
            return;
        }
        case Json::value_t::array:
            bytes("[");
            for (const Json& e : v) value(e);
            bytes("]");
            return;
        case Json::value_t::string: bytes("s"); text(v.get_ref<const std::string&>()); return;
        case Json::value_t::boolean: bytes(v.get<bool>() ? "t" : "f"); return;
        // A whole number is one, whether read as signed or not.
        case Json::value_t::number_integer: bytes("i"); number(v.get<long long>()); return;
        // Has its own branch because an unsigned value may be too large for a long long. The mark
        // and digits are those of the signed branch, so 7 hashes as i7 either way.
        case Json::value_t::number_unsigned: bytes("i"); bytes(std::to_string(v.get<unsigned long long>())); return;
        case Json::value_t::number_float: bytes("d"); bytes(v.dump()); return;
        default: bytes("n"); return;
        }
    }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// Gives the time in UTC to the second, whatever the local zone: 0 becomes 1970-01-01T00:00:00Z.
// The tm fields count years from 1900 and months from 0, hence the two additions.
std::string record_time(std::time_t when) {
    std::tm t{};
    gmtime_r(&when, &t);
    // snprintf rather than strftime: strftime is a large part of the web
    // pages' script.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string_view rules_version() { return CHARGEN_VERSION; }

std::string throw_text(const Throw& t) {
    std::string text;
    text.reserve(40);
    append_throw_text(text, t);
    return text;
}

// Appends to the caller's string, so a long log can be built in one buffer. A stated text replaces
// the whole purpose; otherwise the purpose is put together from its parts, and a number of 0 means
// there is none. A purpose of "class" alone, with a 3 thrown from 1 to 4, reads "class: 3 on 1-4".
void append_throw_text(std::string& text, const Throw& t) {
    if (t.stated.empty()) {
        text.append(t.purpose.what);
        if (t.purpose.number != 0) text.append(" ", 1).append(std::to_string(t.purpose.number));   // short: no allocation
        text.append(t.purpose.tail);
    } else {
        text.append(t.stated);
    }
    // Eight characters hold any 16-bit number, the longest being -32768 with six.
    const auto number = [&](int n) {
        char digits[8];
        text.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
    };
    text.append(": ", 2);
    number(t.result);
    text.append(" on ", 4);
    number(t.low);
    text.push_back('-');
    number(t.high);
}

// Hashes the values of the record and shows 40 bits of the result as two groups of four symbols.
// The time, the code itself and the log are left out, so a finished record gives the same code as
// the unfinished one record_json() passes in, and the moment of making does not matter. Only these
// top-level keys are skipped; the same names deeper down would count. Anything but an object gives
// the code of the hash's starting value.
std::string roll_code(const Json& record) {
    Fnv1a fnv;
    if (record.is_object()) {
        const auto& members = record.get_ref<const Json::object_t&>();
        std::vector<const Json::object_t::value_type*> sorted;
        for (const auto& m : members)
            if (m.first != "made" && m.first != "roll_code" && m.first != "roll_log") sorted.push_back(&m);
        std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        fnv.bytes("{");
        for (const auto* m : sorted) {
            fnv.text(m->first);
            fnv.value(m->second);
        }
        fnv.bytes("}");
    }
    std::uint64_t hash = fnv.hash();
    // Crockford's base 32: no I, L, O or U, which read as other symbols.
    static constexpr char kSymbols[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string code;
    // Each symbol takes the lowest five bits, then shifts them out: a remainder of 10 shows as A,
    // 31 as Z. The upper 24 bits of the hash are never shown.
    for (int i = 0; i < 8; ++i) {
        if (i == 4) code += '-';
        code += kSymbols[hash & 31];
        hash >>= 5;
    }
    return code;
}

// Follows a path such as skills[2].rating: the key "skills", then index 2, then past the dot to
// "rating". A missing member, an index past the end or a value of the wrong kind gives null, and
// an empty path gives the record itself. Brackets must hold plain digits. The result points into
// `record` and lasts only as long as that is left unchanged.
const Json* at_path(const Json& record, std::string_view path) {
    const Json* at = &record;
    std::size_t i = 0;
    while (i < path.size() && at != nullptr) {
        if (path[i] == '[') {
            const std::size_t close = path.find(']', i);
            if (close == std::string_view::npos || !at->is_array()) return nullptr;
            std::size_t index = 0;
            for (std::size_t k = i + 1; k < close; ++k) index = index * 10 + static_cast<std::size_t>(path[k] - '0');
            at = index < at->size() ? &(*at)[index] : nullptr;
            i = close + 1;
            continue;
        }
        if (path[i] == '.') ++i;
        // With no further dot or bracket the search gives npos, which min() brings back to the end
        // of the path.
        const std::size_t end = std::min(path.find_first_of(".[", i), path.size());
        const std::string_view key = path.substr(i, end - i);
        if (!at->is_object()) return nullptr;
        // A record's objects have a few keys each: looked for in order,
        // without making the key a string.
        const Json::object_t& members = at->get_ref<const Json::object_t&>();
        const auto member = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == key; });
        at = member == members.end() ? nullptr : &member->second;
        i = end;
    }
    return at;
}

std::string shown_value(const Json* value) { return value ? value->dump() : "missing"; }

// Goes through name, stock and characteristics (animals only), class, ratings and alliance, and
// returns the first pair that differs, or nothing when they agree. It compares the record only
// with itself; no dice or rules are run again.
std::optional<RecordError> choices_disagree(const Json& record, const GenotypeProfile& profile) {
    // Each pair in the record order of the character's fields; the paths
    // are written out only for the message.
    const auto disagree = [&](const Json* field, const Json* choice, bool is_name) {
        // A value missing on either side, or on both, counts as a difference, so a record without
        // its choices is reported and not passed over.
        if (!field || !choice) return true;
        // The name field is written trimmed and the choice as it was made, so blanks at the ends
        // are not a difference.
        if (is_name && field->is_string() && choice->is_string())
            return trimmed(field->get_ref<const std::string&>()) != trimmed(choice->get_ref<const std::string&>());
        return *field != *choice;
    };
    const auto fault = [](const std::string& field, const Json* value, const std::string& choice, const Json* chosen) {
        return RecordError{field, "is " + shown_value(value) + ", but " + choice + " is " + shown_value(chosen)};
    };
    const auto pair = [&](const std::string& field, const std::string& choice, bool is_name) -> std::optional<RecordError> {
        const Json* value = at_path(record, field);
        const Json* chosen = at_path(record, choice);
        if (disagree(value, chosen, is_name)) return fault(field, value, choice, chosen);
        return std::nullopt;
    };
    if (auto e = pair("name", "choices.name", true)) return e;
    if (is_animal(profile)) {
        if (auto e = pair("stock.name", "choices.stock", false)) return e;
        const Json* answers = at_path(record, "human_characteristics");
        const Json* chosen = at_path(record, "choices.human_characteristics");
        for (const Characteristic& f : kCharacteristics) {
            const Json* answer = answers ? at_path(*answers, f.key) : nullptr;
            const Json* choice = chosen ? at_path(*chosen, f.key) : nullptr;
            if (disagree(answer, choice, false))
                return fault(std::string("human_characteristics.") + f.key, answer,
                             std::string("choices.human_characteristics.") + f.key, choice);
        }
    }
    if (auto e = pair("class", "choices.class", false)) return e;
    const Json* skills = at_path(record, "skills");
    const Json* ratings = at_path(record, "choices.skill_ratings");
    // Takes the longer of the two lists so that a surplus on either side is noticed: with 3 skills
    // and 2 ratings, the pass for index 2 finds no chosen rating and reports it as missing.
    const std::size_t count = std::max(skills && skills->is_array() ? skills->size() : 0,
                                       ratings && ratings->is_array() ? ratings->size() : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const Json* skill = skills && skills->is_array() && i < skills->size() ? &(*skills)[i] : nullptr;
        const Json* rating = skill ? at_path(*skill, "rating") : nullptr;
        const Json* chosen = ratings && ratings->is_array() && i < ratings->size() ? &(*ratings)[i] : nullptr;
        if (disagree(rating, chosen, false))
            return fault("skills[" + std::to_string(i) + "].rating", rating, "choices.skill_ratings[" + std::to_string(i) + "]", chosen);
    }
    if (auto e = pair("cryptic_alliance", "choices.cryptic_alliance", false)) return e;
    return std::nullopt;
}

// Gives the full name for the record; a profile's label_text will not do, since for an animal it
// is only "Mutated ".
std::string_view genotype_name(Genotype genotype) {
    switch (genotype) {
    case Genotype::pure_strain_human: return "Pure Strain Human";
    case Genotype::altered_human: return "Altered Human";
    case Genotype::mutated_animal: return "Mutated Animal";
    }
    return "";
}

// The match is exact, capitals included: "BEASTGEN" finds its profile, "beastgen" gives null. The
// profile belongs to the program and is not to be freed.
const GenotypeProfile* profile_named(std::string_view program) {
    for (const GenotypeProfile* p : {&humangen_profile(), &altergen_profile(), &beastgen_profile()})
        if (p->program_name == program) return p;
    return nullptr;
}

// Adds members in the order a reader of the record meets them. The codec is applied to the name
// alone, the text a player may type.
Json record_json(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, const TextCodec& codec) {
    Json j;
    j["format"] = std::string(kRecordFormat);
    // Both parts are needed for the newer form. With a seed but no roll the record still shows the
    // seed, but is marked version 1 and has no choices, code or log.
    const bool rolled = meta.seed && meta.roll;
    j["version"] = rolled ? kRecordVersion : 1;
    j["program"] = std::string(profile.program_name);
    if (rolled) j["program_version"] = meta.roll->rules_version;
    j["genotype"] = std::string(genotype_name(profile.genotype));
    j["made"] = meta.made;
    if (meta.seed) j["seed"] = *meta.seed;
    // A name cut at its 20th character may end in a blank, which the screen
    // keeps in its columns and a record has no use for.
    j["name"] = codec.to_utf8(trimmed(ch.character_name));
    j["level"] = 1;
    if (is_animal(profile))
        j["stock"] = {{"name", trimmed(ch.stock.name)},
                      {"natural_abilities", {trimmed(ch.stock.ability_1), trimmed(ch.stock.ability_2)}}};
    Json& attributes = j["attributes"] = Json::object();
    for (int a = 0; a < kAttributeCount; ++a)
        attributes[kAttributeKeys[static_cast<std::size_t>(a)]] = ch.attributes[static_cast<std::size_t>(a)];
    if (is_animal(profile)) {
        Json& hc = j["human_characteristics"] = Json::object();
        // The character keeps the answer as text; the record holds true for exactly "Yes" and
        // false for anything else. The percentiles below are treated alike.
        for (const Characteristic& f : kCharacteristics) hc[f.key] = ch.*f.answer == "Yes";
    }
    if (has_mutations(profile)) {
        j["physical_mutations"] = mutation_list(ch.physical_mutations, ch.physical_mp, nullptr, ch.physical_count);
        j["mental_mutations"] = mutation_list(ch.mental_mutations, ch.mental_mp, &ch.mental_mhac, ch.mental_count);
    }
    j["class"] = ch.class_name;
    Json& skills = j["skills"] = Json::array();
    for (int i = 0; i < ch.skill_count; ++i)
        skills.push_back({{"name", ch.skill_names[static_cast<std::size_t>(i)]},
                          {"rating", ch.skill_ratings[static_cast<std::size_t>(i)]}});
    for (const Percentile& f : kPercentiles) j[f.key] = ch.*f.result == "Yes";
    Json& derived = j["derived"] = Json::object();
    // Values that only animals have are left out for the others, not written as zero.
    for (const Derived& f : kDerived)
        if (!f.animal_only || is_animal(profile)) derived[f.key] = ch.*f.value;
    j["cryptic_alliance"] = ch.alliance_name;
    // The order counts: the code covers the choices, so they must be in place before it is worked
    // out. A member added after that line would be missing from the code here, yet counted when
    // the finished record is hashed again, unless roll_code() skips it by name.
    if (rolled) {
        j["choices"] = choices_json(*meta.roll, ch, profile, codec);
        j["roll_code"] = roll_code(j);
        j["roll_log"] = log_json(meta.roll->log);
    }
    return j;
}

}  // namespace gen
