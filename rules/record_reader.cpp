// Reading a record file back: every field checked against the rules, the
// whole character rebuilt from the tables and the record's values.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "rules/alliance_and_name.h"
#include "rules/attributes.h"
#include "rules/build.h"
#include "rules/classes.h"
#include "rules/derived_values.h"
#include "rules/human_characteristics.h"
#include "rules/mutation_tables.h"
#include "rules/numbers.h"
#include "rules/plain_json.h"
#include "rules/record.h"
#include "rules/record_fields.h"
#include "rules/skill_ratings.h"
#include "rules/stock_table.h"

namespace gen {
namespace {

using namespace record_fields;

// Bounds far above any real run (a record file is at most 1 MiB anyway).
constexpr long long kMostRerolls = 10000;
constexpr std::size_t kMostThrows = 100000;

// The first fault found ends the reading.
struct Refused {
    RecordError error;
};

// Throws instead of returning, so code after a failed check needs no else branch. read_record
// catches the Refused and hands its error to the caller.
[[noreturn]] void refuse(std::string field, std::string reason) { throw Refused{{std::move(field), std::move(reason)}}; }

std::string in_quotes(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    return quoted;
}

// Paths are made for every value read: each in one allocation at most.
std::string joined(const std::string& path, std::string_view key) {
    std::string at;
    at.reserve(path.size() + 1 + key.size());
    if (!path.empty()) at.append(path).push_back('.');
    at.append(key);
    return at;
}
std::string indexed(const std::string& path, std::size_t i) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    std::string at;
    at.reserve(path.size() + 2 + static_cast<std::size_t>(end - digits));
    at.append(path).append("[", 1).append(digits, end).push_back(']');
    return at;
}

// "a number", "an array", "null": what a value is, with its article.
std::string type_name(const Json& v) {
    const std::string name = v.type_name();
    if (v.is_null()) return name;
    return (std::string_view("aeiou").find(name[0]) != std::string_view::npos ? "an " : "a ") + name;
}

// A JSON object with exactly the given fields, each read by the caller.
class Fields {
public:
    Fields(const Json& object, std::string path, const std::vector<std::string_view>& allowed,
           const std::string& owner = "this record")
        : object_(object), path_(std::move(path)) {
        if (!object.is_object())
            refuse(path_, "is " + type_name(object) + ", not an object");
        for (const auto& item : object.items())
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
                refuse(joined(path_, item.key()), "is not a field of " + owner);
    }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    std::pair<const Json&, std::string> operator[](std::string_view key) const {
        std::string path = joined(path_, key);
        const Json* value = find(key);
        if (!value) refuse(path, "is missing");
        return {*value, std::move(path)};
    }

private:
    // A record's objects have a few keys each: looked for in order, without
    // making the key a string.
    const Json* find(std::string_view key) const {
        for (const auto& member : object_.get_ref<const Json::object_t&>())
            if (member.first == key) return &member.second;
        return nullptr;
    }
    const Json& object_;
    std::string path_;
};

using Value = std::pair<const Json&, std::string>;

// Takes JSON integers only; 5.0 is stored as a floating-point number and is refused. The bounds
// are inclusive.
long long whole(const Value& v, long long low, long long high) {
    const auto& [j, path] = v;
    if (!j.is_number_integer()) refuse(path, "is " + type_name(j) + ", not a whole number");
    long long n = 0;
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        // Must come before the cast. 18446744073709551615 would turn into -1 and then pass a range
        // such as -4..7.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            refuse(path, "is " + j.dump() + ", outside " + std::to_string(low) + ".." + std::to_string(high));
        n = static_cast<long long>(u);
    } else {
        n = j.get<long long>();
    }
    if (n < low || n > high)
        refuse(path, "is " + std::to_string(n) + ", outside " + std::to_string(low) + ".." + std::to_string(high));
    return n;
}

// The range check comes before the cast, so nothing is cut off as long as low and high themselves
// fit an i16.
i16 small(const Value& v, int low, int high) { return static_cast<i16>(whole(v, low, high)); }

bool yes_no(const Value& v) {
    if (!v.first.is_boolean()) refuse(v.second, "is " + type_name(v.first) + ", not true or false");
    return v.first.get<bool>();
}

std::string text(const Value& v) {
    if (!v.first.is_string()) refuse(v.second, "is " + type_name(v.first) + ", not a text");
    return v.first.get<std::string>();
}

// `most` is only an upper limit, which keeps the callers' indexes inside their fixed arrays. A
// caller that needs an exact count checks it itself.
const Json& list(const Value& v, std::size_t most) {
    if (!v.first.is_array()) refuse(v.second, "is " + type_name(v.first) + ", not a list");
    if (v.first.size() > most) refuse(v.second, "has " + std::to_string(v.first.size()) + " entries, more than " + std::to_string(most));
    return v.first;
}

// An entry of a list of texts of the profile; 1-based.
i16 entry_of(const Value& v, std::span<const std::string_view> entries, std::string_view what) {
    // The match is exact, letter case and blanks included. The position is returned plus one: the
    // first entry gives 1.
    const std::string name = text(v);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == name) return static_cast<i16>(i + 1);
    refuse(v.second, in_quotes(name) + " is not " + std::string(what));
}

// YYYY-MM-DDTHH:MM:SSZ, of the shape alone.
bool has_time_shape(std::string_view t) {
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    if (t.size() != shape.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (shape[i] == 'd' ? (t[i] < '0' || t[i] > '9') : t[i] != shape[i]) return false;
    return true;
}

// A time of that shape that the calendar has (Gregorian, leap years
// included); a second 60 only where UTC puts its leap seconds, at the end of
// June or of December.
bool is_calendar_time(std::string_view t) {
    const auto number = [&](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t i = at; i < at + digits; ++i) n = n * 10 + (t[i] - '0');
        return n;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 60) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap_year = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap_year ? 1 : 0)) return false;
    const bool month_end = (month == 6 && day == 30) || (month == 12 && day == 31);
    return second < 60 || (month_end && hour == 23 && minute == 59);
}

// A name as the name entry takes it, in the code page.
std::string name_text(const Value& v, const TextCodec& codec) {
    const std::optional<std::string> name = codec.to_cp437(text(v));
    if (!name) refuse(v.second, "is not UTF-8, or holds a character the screen cannot show");
    if (name->size() > kNameLength) refuse(v.second, "is longer than " + std::to_string(kNameLength) + " characters");
    for (const char c : *name) {
        const auto code = static_cast<unsigned char>(c);
        // What the name entry takes: no control codes.
        if (code < 32 || code == 127 || code == 255) refuse(v.second, "holds a control code");
    }
    return *name;
}

void read_name(const Value& v, const TextCodec& codec, Character& ch) { take_name(ch, name_text(v, codec)); }

// The row of the stock a text names; 1-based.
i16 stock_row_named(const Value& name) {
    const std::string wanted = text(name);
    // The table's names are blank-filled to their column.
    for (int k = 1; k <= kStockRows; ++k) {
        const std::string_view row = stock_row(k).name;
        if (row.size() >= wanted.size() && row.substr(0, wanted.size()) == wanted &&
            row.find_first_not_of(' ', wanted.size()) == std::string_view::npos &&
            (wanted.empty() || wanted.back() != ' '))
            return static_cast<i16>(k);
    }
    refuse(name.second, in_quotes(wanted) + " is not an animal stock");
}

void read_stock(const Fields& record, const GenotypeProfile& profile, Character& ch) {
    const Fields stock(record["stock"].first, "stock", {"name", "natural_abilities"});
    const Value name = stock["name"];
    const std::string wanted = text(name);
    take_stock(ch, profile, stock_row_named(name));
    const Value abilities = stock["natural_abilities"];
    const Json& lines = list(abilities, 2);
    if (lines.size() != 2 || lines[0] != trimmed(ch.stock.ability_1) || lines[1] != trimmed(ch.stock.ability_2))
        refuse(abilities.second, "are not those of the " + wanted);
}

// Seven attributes, each within what the roll gives (on ch's stock).
AttributeSet attribute_set(const Value& v, const GenotypeProfile& profile, const Character& ch) {
    const Fields attributes(v.first, v.second, std::vector<std::string_view>(kAttributeKeys.begin(), kAttributeKeys.end()));
    AttributeSet set{};
    for (int a = 0; a < kAttributeCount; ++a) {
        const AttributeRange r = attribute_range(profile, ch, static_cast<Attribute>(a));
        set[static_cast<std::size_t>(a)] = small(attributes[kAttributeKeys[static_cast<std::size_t>(a)]], r.low, r.high);
    }
    return set;
}

void read_attributes(const Fields& record, const GenotypeProfile& profile, Character& ch) {
    ch.attributes = attribute_set(record["attributes"], profile, ch);
    apply_genotype_bases(ch, profile);
}

void read_characteristics(const Fields& record, Character& ch) {
    // The allowed keys and the reading loop both come from kCharacteristics, so a row added there
    // is at once permitted and required in a record.
    std::vector<std::string_view> keys;
    for (const Characteristic& f : kCharacteristics) keys.push_back(f.key);
    const Fields hc(record["human_characteristics"].first, "human_characteristics", keys);
    // f.answer is a pointer to a member of Character: the table row says which field receives the
    // answer text.
    for (const Characteristic& f : kCharacteristics) ch.*f.answer = answer_text(yes_no(hc[f.key]));
    settle_human_characteristics(ch);
}

// What differs between the two mutation lists, so that one reader serves both. `growth` is the
// text that marks a growth entry in this side's table. `mental` must be true exactly when an mhac
// array is passed along.
struct ListSide {
    const char* key;
    std::span<const MutationRow> rows;
    std::string_view growth;
    bool mental;
};

// Fills the slots from 0 in the record's order and returns how many were filled; the slots after
// that are left as they were. The count is judged later, by read_mutations, as it depends on both
// lists.
i16 read_mutation_list(const Fields& record, const ListSide& side, std::array<MutationEntry, kMutationSlots>& slots,
                       std::array<i16, kMutationSlots>& mp, std::array<i16, kMutationSlots>* mhac) {
    const Value v = record[side.key];
    const Json& entries = list(v, kMutationSlots);
    int defects = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string path = indexed(v.second, i);
        // A physical entry with an "mhac" field is refused right here as having an unknown field.
        const Fields m(entries[i], path, side.mental ? std::vector<std::string_view>{"name", "mp", "mhac"}
                                                     : std::vector<std::string_view>{"name", "mp"});
        const Value name = m["name"];
        const std::string wanted = text(name);
        const MutationRow* row = nullptr;
        // The table's name is compared in the fitted form that the slot will hold, less its
        // padding. The first matching row wins.
        for (const MutationRow& r : side.rows)
            if (row == nullptr && trimmed(fitted(r.name, kMutationNameWidth)) == wanted) row = &r;
        if (row == nullptr) refuse(name.second, in_quotes(wanted) + " is not in the table of " + side.key);
        // A growth entry shows only in the length of the list, which counts_possible allows for.
        if (wanted.find(side.growth) != std::string::npos) refuse(name.second, in_quotes(wanted) + " is never kept: it adds two draws");
        // The counter goes up only for a name holding "(D)", so the first defect passes and the
        // second is refused. It starts anew for each list: one physical and one mental defect may
        // stand together.
        if (wanted.find("(D)") != std::string::npos && ++defects > 1) refuse(name.second, "a second defect in one list");
        slots[i] = MutationEntry{fitted(row->name, kMutationNameWidth), row->power_flag};
        // has() looks only for the key, so even a null score is refused for a mutation without
        // power.
        if (!slots[i].has_power()) {
            if (m.has("mp")) refuse(joined(path, "mp"), in_quotes(wanted) + " has no power score");
            if (m.has("mhac")) refuse(joined(path, "mhac"), in_quotes(wanted) + " has no power score");
            continue;
        }
        mp[i] = small(m["mp"], 3, 18);
        // Null for the physical list. The MHAC follows from the MP, so the record's value is not
        // taken on trust: it must equal attribute_modifier of the MP just read.
        if (mhac) {
            const Value h = m["mhac"];
            (*mhac)[i] = small(h, -4, 7);
            if ((*mhac)[i] != attribute_modifier(mp[i]))
                refuse(h.second, "is " + std::to_string((*mhac)[i]) + ", but an MP of " + std::to_string(mp[i]) + " gives " +
                                     std::to_string(attribute_modifier(mp[i])));
        }
    }
    return static_cast<i16>(entries.size());
}

// Whether the counts can come from the draws: one split of five between the
// lists (plus the animal's extra physical slot), two more slots for each
// growth entry, and at most fifteen a list.
bool counts_possible(int physical, int mental, int extra) {
    // Growth adds two at a time, so from a base of 2 the counts 4 and 6 can be reached but 3
    // cannot. A full list is accepted at either parity, since the limit can cut a pair short.
    const auto reachable = [](int count, int base) {
        return count >= base && ((count - base) % 2 == 0 || count == kMutationSlots);
    };
    // With no extra slot, 3 physical and 2 mental pass at split 3. 3 and 3 fail: splits 1 and 3
    // suit the physical list, but leave mental bases of 4 and 2, neither of which leads to 3.
    for (int split = 0; split <= 5; ++split)
        if (reachable(physical, std::min(split + extra, kMutationSlots)) && reachable(mental, 5 - split)) return true;
    return false;
}

void read_mutations(const Fields& record, Character& ch) {
    ch.physical_count = read_mutation_list(record, {"physical_mutations", physical_mutation_rows(), "Roll 2", false},
                                           ch.physical_mutations, ch.physical_mp, nullptr);
    ch.mental_count = read_mutation_list(record, {"mental_mutations", mental_mutation_rows(), "Roll Two", true},
                                         ch.mental_mutations, ch.mental_mp, &ch.mental_mhac);
    // The fault lies in the two counts together; it is reported under the physical list because an
    // error names one field.
    if (!counts_possible(ch.physical_count, ch.mental_count, ch.extra_physical))
        refuse("physical_mutations", std::to_string(ch.physical_count) + " physical and " + std::to_string(ch.mental_count) +
                                         " mental mutations cannot come from the draws");
    // Stays true for an empty mental list and for one whose entries all lack a power score. It is
    // set before the class is read, as esper_refused is given this character.
    ch.no_mental_power = true;
    for (int i = 0; i < ch.mental_count; ++i)
        if (ch.mental_mutations[static_cast<std::size_t>(i)].has_power()) ch.no_mental_power = false;
}

// The class comes first: the number of skills, their names and the points to spend are all taken
// from the character after apply_class.
void read_class_and_skills(const Fields& record, const GenotypeProfile& profile, Character& ch) {
    const Value name = record["class"];
    const i16 number = entry_of(name, profile.class_list, "a class of " + std::string(profile.program_name));
    if (esper_refused(profile, number, ch)) refuse(name.second, "an Esper needs a mental mutation with a power score");
    take_class(ch, profile, number);
    apply_class(ch);

    const Value v = record["skills"];
    const Json& skills = list(v, ch.skill_names.size());
    // The count must match exactly, since the loop below goes by the record's list while
    // points_left goes by skill_count.
    if (skills.size() != static_cast<std::size_t>(ch.skill_count))
        refuse(v.second, "has " + std::to_string(skills.size()) + " skills; the " + ch.class_name + " has " +
                             std::to_string(ch.skill_count));
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const std::string path = indexed(v.second, i);
        const Fields skill(skills[i], path, {"name", "rating"});
        const Value skill_name = skill["name"];
        // Skills are matched by position, so the right names in another order are refused. The
        // message counts from 1, the path from 0.
        if (text(skill_name) != ch.skill_names[i])
            refuse(skill_name.second, "is not " + in_quotes(ch.skill_names[i]) + ", skill " + std::to_string(i + 1) + " of the " + ch.class_name);
        ch.skill_ratings[i] = small(skill["rating"], kLowestRating, kHighestRating);
    }
    // Can only be asked once all ratings are stored. Unspent points are refused as well as
    // overspent ones: with 30 points and 2 left, the message gives a sum of 28.
    if (const int left = points_left(ch); left != 0)
        refuse(v.second, "the ratings add up to " + std::to_string(ch.skill_points - left) + ", not the " +
                             std::to_string(ch.skill_points) + " points of the " + ch.class_name);
}

void read_results(const Fields& record, Character& ch) {
    for (const Percentile& f : kPercentiles) {
        const Value v = record[f.key];
        const bool yes = yes_no(v);
        // The roll is 1 to 100 against the chance: a chance of 100 never fails.
        if (!yes && ch.*f.chance >= 100) refuse(v.second, "cannot fail with the " + ch.class_name + "'s chance of 100");
        // "No " is padded to the width of "Yes"; the Markdown sheet trims it again.
        ch.*f.result = yes ? "Yes" : "No ";
    }
}

// Hit points are checked against a range, while the other values must equal what derive_values and
// the alliance have already put into the character. It therefore has to run last.
void read_derived(const Fields& record, const GenotypeProfile& profile, Character& ch) {
    std::vector<std::string_view> keys;
    for (const Derived& f : kDerived)
        if (!f.animal_only || is_animal(profile)) keys.push_back(f.key);
    const Fields derived(record["derived"].first, "derived", keys);
    const HitPointRange hp = hit_point_range(ch);
    // Stored before the loop, which compares the kDerived rows with the character. "hit_points"
    // has to be one of those rows, or Fields would refuse it as unknown.
    ch.hit_points = small(derived["hit_points"], hp.low, hp.high);
    for (const Derived& f : kDerived) {
        if (f.animal_only && !is_animal(profile)) continue;
        const Value v = derived[f.key];
        const i16 wanted = ch.*f.value;
        // Read over the full i16 range, so that a wrong value is reported together with the one
        // the rules give.
        const long long got = whole(v, std::numeric_limits<i16>::min(), std::numeric_limits<i16>::max());
        if (got != wanted) refuse(v.second, "is " + std::to_string(got) + ", but the rules give " + std::to_string(wanted));
    }
}


void read_header(const Fields& r, const GenotypeProfile& profile, RecordMeta& meta) {
    const Value format = r["format"];
    if (text(format) != kRecordFormat) refuse(format.second, "is " + in_quotes(text(format)) + ", not " + in_quotes(kRecordFormat));
    const Value version = r["version"];
    if (!version.first.is_number_integer() || (version.first != 1 && version.first != kRecordVersion))
        refuse(version.second, "is " + version.first.dump() + ": this program reads versions 1 and " + std::to_string(kRecordVersion));
    const Value program = r["program"];
    const GenotypeProfile* of = profile_named(text(program));
    if (of == nullptr) refuse(program.second, in_quotes(text(program)) + " is none of HUMANGEN, ALTERGEN and BEASTGEN");
    if (of != &profile)
        refuse(program.second, "a record of " + std::string(of->program_name) + " (" + std::string(genotype_name(of->genotype)) +
                                   "), not of " + std::string(profile.program_name));
    const Value genotype = r["genotype"];
    if (text(genotype) != genotype_name(profile.genotype))
        refuse(genotype.second, "is " + in_quotes(text(genotype)) + ", not " + in_quotes(genotype_name(profile.genotype)));
    const Value made = r["made"];
    meta.made = text(made);
    if (!has_time_shape(meta.made)) refuse(made.second, "is not a time such as \"2026-12-24T21:05:00Z\"");
    if (!is_calendar_time(meta.made)) refuse(made.second, in_quotes(meta.made) + " is no date and time of the calendar");
    meta.seed.reset();
    meta.roll.reset();
    const bool rolled = version.first == kRecordVersion;
    // A version 2 record always has its seed, and says how it was rolled.
    if (rolled || r.has("seed"))
        meta.seed = static_cast<std::uint32_t>(whole(r["seed"], 0, std::numeric_limits<std::uint32_t>::max()));
    if (!rolled)
        for (const char* key : {"program_version", "choices", "roll_code", "roll_log"})
            if (r.has(key)) refuse(key, "is not a field of a version 1 record");
    small(r["level"], 1, 1);
}

// "1.0": numbers between single dots.
bool is_version_text(std::string_view v) {
    if (v.empty() || v.size() > 20 || v.front() == '.' || v.back() == '.') return false;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!(v[i] >= '0' && v[i] <= '9') && !(v[i] == '.' && v[i - 1] != '.')) return false;
    return true;
}

std::vector<std::string_view> choice_keys(const GenotypeProfile& profile) {
    std::vector<std::string_view> keys = {"made_by", "attribute_sets_turned_down", "turned_down_sets", "class",
                                          "skill_ratings", "cryptic_alliance", "name"};
    if (is_animal(profile)) keys.insert(keys.end(), {"stock", "human_characteristics"});
    return keys;
}

// The choices in their own shape and against the tables; how they agree
// with the character's values is the caller's to check.
void read_choices(const Value& v, const GenotypeProfile& profile, const TextCodec& codec, RollRecord& roll) {
    const Fields c(v.first, v.second, choice_keys(profile), "the choices of a " + std::string(profile.program_name) + " record");
    Choices& made = roll.choices;
    const Value by = c["made_by"];
    const std::string who = text(by);
    if (who != "player" && who != "dice") refuse(by.second, "is " + in_quotes(who) + ", not \"player\" or \"dice\"");
    roll.chosen_by_dice = who == "dice";
    if (is_animal(profile)) made.stock = stock_row_named(c["stock"]);
    const Value sets = c["turned_down_sets"];
    const Json& list_of_sets = list(sets, kMostRerolls);
    const Value count = c["attribute_sets_turned_down"];
    made.rerolls = static_cast<int>(whole(count, 0, kMostRerolls));
    if (static_cast<std::size_t>(made.rerolls) != list_of_sets.size())
        refuse(count.second, "is " + std::to_string(made.rerolls) + ", but " + sets.second + " holds " +
                                 std::to_string(list_of_sets.size()));
    roll.turned_down.clear();
    if (!list_of_sets.empty()) {
        // The attribute ranges of an animal are those of its stock (a
        // character made only for its ranges, when a set was turned down).
        Character stocked;
        start_character(stocked, profile);
        if (is_animal(profile)) take_stock(stocked, profile, made.stock);
        for (std::size_t i = 0; i < list_of_sets.size(); ++i)
            roll.turned_down.push_back(attribute_set({list_of_sets[i], indexed(sets.second, i)}, profile, stocked));
    }
    if (is_animal(profile)) {
        std::vector<std::string_view> keys;
        for (const Characteristic& f : kCharacteristics) keys.push_back(f.key);
        const Value hc_value = c["human_characteristics"];
        const Fields hc(hc_value.first, hc_value.second, keys);
        for (std::size_t i = 0; i < std::size(kCharacteristics); ++i) made.characteristics[i] = yes_no(hc[kCharacteristics[i].key]);
    }
    made.class_number = entry_of(c["class"], profile.class_list, "a class of " + std::string(profile.program_name));
    const Value ratings = c["skill_ratings"];
    const Json& list_of_ratings = list(ratings, made.ratings.size());
    made.ratings.fill(0);
    for (std::size_t i = 0; i < list_of_ratings.size(); ++i)
        made.ratings[i] = small({list_of_ratings[i], indexed(ratings.second, i)}, kLowestRating, kHighestRating);
    made.alliance = entry_of(c["cryptic_alliance"], profile.alliance_list, "an alliance of " + std::string(profile.program_name));
    made.name = name_text(c["name"], codec);
}

// One throw as the log writes it, "Physical Strength: 11 on 4-18": what it
// was for (a short text of the rules), what it showed, and its range.
Throw read_throw(const Value& v) {
    const std::string entry = text(v);
    const auto refuse_entry = [&](const std::string& why) {
        refuse(v.second, "is " + in_quotes(entry) + ", " + why);
    };
    const std::size_t colon = entry.rfind(": ");
    if (colon == std::string::npos || colon == 0 || colon > 60)
        refuse_entry("not a throw such as \"Hit Points: 4 on 1-6\"");
    for (std::size_t i = 0; i < colon; ++i)
        if (entry[i] < 32 || entry[i] > 126) refuse_entry("which holds a character no purpose of a throw has");
    const std::string_view rest = std::string_view(entry).substr(colon + 2);
    const std::size_t on = rest.find(" on ");
    const std::size_t dash = on == std::string_view::npos ? on : rest.find('-', on + 4);
    const auto number = [](std::string_view d, int& n) {
        if (d.empty() || d.size() > 5 || !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        n = 0;
        for (const char c : d) n = n * 10 + (c - '0');
        return n <= std::numeric_limits<i16>::max();
    };
    int result = 0, low = 0, high = 0;
    if (dash == std::string_view::npos || !number(rest.substr(0, on), result) ||
        !number(rest.substr(on + 4, dash - on - 4), low) || !number(rest.substr(dash + 1), high))
        refuse_entry("not a throw such as \"Hit Points: 4 on 1-6\"");
    if (low > high) refuse_entry("whose range is empty");
    if (result < low || result > high) refuse_entry("a result outside its range");
    Throw thrown;
    thrown.low = static_cast<i16>(low);
    thrown.high = static_cast<i16>(high);
    thrown.result = static_cast<i16>(result);
    thrown.stated = entry.substr(0, colon);
    return thrown;
}

// The roll part of a version 2 record, without the character.
void read_roll_part(const Fields& r, const GenotypeProfile& profile, const TextCodec& codec, RollRecord& roll,
                    bool with_log = true) {
    const Value version = r["program_version"];
    roll.rules_version = text(version);
    if (!is_version_text(roll.rules_version)) refuse(version.second, "is " + in_quotes(roll.rules_version) + ", not a version such as \"1.0\"");
    read_choices(r["choices"], profile, codec, roll);
    const Value code = r["roll_code"];
    text(code);
    const Value log = r["roll_log"];
    const Json& throws = list(log, kMostThrows);
    roll.log.clear();
    if (!with_log) return;
    for (std::size_t i = 0; i < throws.size(); ++i) roll.log.push_back(read_throw({throws[i], indexed(log.second, i)}));
}

// Where the choices and the character they made disagree, as (the
// character's field, the choice's field, both values); each pair is given
// in the record order of the character's field.
void check_choices_agree(const Json& record, const GenotypeProfile& profile) {
    if (const std::optional<RecordError> e = choices_disagree(record, profile)) refuse(e->field, e->reason);
}

// Where in the text the byte at `at` is: "line 3, column 7", the column
// counted in characters (UTF-8), as an editor shows it.
std::string place_of(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    const std::size_t line_start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;   // npos + 1 is 0
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(line_start), '\n');
    const auto column = 1 + std::count_if(text.begin() + static_cast<std::ptrdiff_t>(line_start),
                                          text.begin() + static_cast<std::ptrdiff_t>(at),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; });
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The JSON library's own words for a syntax fault, without the place (given
// apart) and without the text it last read (which may be long).
std::string syntax_fault(const std::string& what) {
    std::string words = what;
    if (const std::size_t column = words.find(", column "); column != std::string::npos)
        if (const std::size_t colon = words.find(": ", column); colon != std::string::npos) words.erase(0, colon + 2);
    if (const std::size_t last_read = words.find("; last read:"); last_read != std::string::npos) words.erase(last_read);
    return words;
}

// Keeps the path to the value being parsed and the keys of every open
// object, so that a key given twice is refused: the JSON library would keep
// the last silently, and a record must mean one thing to every reader.
class KeyWatch {
public:
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
        case Event::object_start: open_.push_back({true, {}, {}, 0}); break;
        case Event::array_start: open_.push_back({false, {}, {}, 0}); break;
        case Event::key: {
            Open& object = open_.back();
            std::string key = parsed.get<std::string>();
            // A record's objects have a few keys each: a list is quicker than a set.
            if (std::find(object.keys.begin(), object.keys.end(), key) != object.keys.end())
                refuse(joined(path(), key), "is given twice");
            object.keys.push_back(key);
            object.key = std::move(key);
            break;
        }
        case Event::object_end:
        case Event::array_end:
            open_.pop_back();
            next_entry();
            break;
        case Event::value: next_entry(); break;
        }
        return true;
    }

private:
    struct Open {
        bool object;
        std::vector<std::string> keys;
        std::string key;          // of an object: the value being parsed
        std::size_t index;        // of a list: the entry being parsed
    };
    void next_entry() {
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
    }
    // The path of the innermost open object or list.
    std::string path() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i)
            path = open_[i].object ? joined(path, open_[i].key) : indexed(path, open_[i].index);
        return path;
    }
    std::vector<Open> open_;
};

Json parse_strictly_saying_where(std::string_view text);   // below

// The quick way to a strict record: the JSON library's own reader, told
// of every key so that one given twice stops it. It says only whether the
// text is strict JSON; the slow way below says where it is not.
class StrictReader {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
    explicit StrictReader(Json& into) : dom_(into, false) {}
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        // The lists of keys are kept for the next objects: no allocation
        // for each.
        if (depth_ == keys_.size()) keys_.emplace_back();
        keys_[depth_++].clear();
        return dom_.start_object(n);
    }
    bool key(Json::string_t& k) {
        std::vector<std::string>& seen = keys_[depth_ - 1];
        if (std::find(seen.begin(), seen.end(), k) != seen.end()) return false;
        seen.push_back(k);
        return dom_.key(k);
    }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    template <typename Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);
    }

private:
    Dom dom_;
    std::vector<std::vector<std::string>> keys_;
    std::size_t depth_ = 0;
};

// The text as one JSON value and nothing else: no key twice in an object, no
// byte after the value but blanks (the JSON library would stop at a NUL and
// take the rest for the end); a fault says where it is. What the programs
// write is read by the plain reader; the rest by the library.
void parse_strictly(std::string_view text, Json& value) {
    if (read_plain_json(text, value)) return;
    if (!text.empty() && text.find('\0') == std::string_view::npos) {
        StrictReader reader(value);
        if (Json::sax_parse(text.begin(), text.end(), &reader)) return;
    }
    value = parse_strictly_saying_where(text);
}

// The same, slowly, with the path of each value at hand: for the fault and
// where it is.
Json parse_strictly_saying_where(std::string_view text) {
    if (text.empty()) refuse("", "is not JSON: the file is empty");
    const std::size_t nul = text.find('\0');
    const std::string_view parsed = text.substr(0, nul);
    Json value;
    try {
        value = Json::parse(parsed.begin(), parsed.end(), KeyWatch());
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1 the byte it stopped at (one past the end: the end).
        const std::size_t at = e.byte == 0 ? 0 : static_cast<std::size_t>(e.byte) - 1;
        refuse("", "is not JSON: " + place_of(text, at) + ": " + (at == nul ? "a NUL byte" : syntax_fault(e.what())));
    } catch (const Json::exception& e) {
        refuse("", e.id == 406 ? "is not JSON: a number too large to read" : "is not JSON");
    }
    if (nul != std::string_view::npos) refuse("", "is not JSON: " + place_of(text, nul) + ": a NUL byte");
    return value;
}

std::vector<std::string_view> record_keys(const GenotypeProfile& profile) {
    std::vector<std::string_view> keys = {"format", "version", "program", "genotype", "made", "seed", "name", "level",
                                          "attributes", "class", "skills", "read_write", "swim", "ride", "derived",
                                          "cryptic_alliance", "program_version", "choices", "roll_code", "roll_log"};
    if (is_animal(profile)) keys.insert(keys.end(), {"stock", "human_characteristics"});
    if (has_mutations(profile)) keys.insert(keys.end(), {"physical_mutations", "mental_mutations"});
    return keys;
}

}  // namespace

std::optional<RecordError> read_record(const Json& record, const GenotypeProfile& profile, const TextCodec& codec,
                                       Character& ch, RecordMeta& meta) {
    try {
        if (!record.is_object()) refuse("", "the file holds " + type_name(record) + ", not a record object");
        // The header first, among the fields of any program, so that a record
        // of another program is named as that.
        read_header(Fields(record, "", record_keys(beastgen_profile())), profile, meta);
        const Fields r(record, "", record_keys(profile), "a " + std::string(profile.program_name) + " record");
        start_character(ch, profile);
        read_name(r["name"], codec, ch);
        if (is_animal(profile)) read_stock(r, profile, ch);
        read_attributes(r, profile, ch);
        if (is_animal(profile)) read_characteristics(r, ch);
        if (has_mutations(profile)) read_mutations(r, ch);
        read_class_and_skills(r, profile, ch);
        read_results(r, ch);
        // The derived values before the alliance's bonus, then the bonus, then
        // every value compared with what the record says.
        derive_values(ch, profile);
        const Value alliance = r["cryptic_alliance"];
        take_alliance(ch, profile, entry_of(alliance, profile.alliance_list, "an alliance of " + std::string(profile.program_name)));
        read_derived(r, profile, ch);
        if (record["version"] == kRecordVersion) {
            RollRecord roll;
            read_roll_part(r, profile, codec, roll);
            check_choices_agree(record, profile);
            const Value code = r["roll_code"];
            if (const std::string given = text(code), wanted = roll_code(record); given != wanted)
                refuse(code.second, "is " + in_quotes(given) + ", but the record's values give " + in_quotes(wanted));
            meta.roll = std::move(roll);
        }
    } catch (const Refused& refused) {
        return refused.error;
    }
    return std::nullopt;
}

std::optional<RecordError> read_roll(const Json& record, const GenotypeProfile& profile, const TextCodec& codec,
                                     std::uint32_t& seed, RollRecord& roll) {
    try {
        const Fields r(record, "", record_keys(profile), "a " + std::string(profile.program_name) + " record");
        seed = static_cast<std::uint32_t>(whole(r["seed"], 0, std::numeric_limits<std::uint32_t>::max()));
        read_roll_part(r, profile, codec, roll, false);
    } catch (const Refused& refused) {
        return refused.error;
    }
    return std::nullopt;
}

std::optional<RecordError> parse_record_text(std::string_view text, Json& record) {
    try {
        parse_strictly(text, record);
    } catch (const Refused& refused) {
        return refused.error;
    }
    return std::nullopt;
}

namespace {

// How deep the text's arrays and objects nest and how many values they
// hold (a comma or an opening bracket starts one), read from the text
// outside strings without parsing it; the scan stops at the first bound
// passed.
struct TextShape {
    int depth = 0;
    std::size_t values = 0;
};

TextShape shape_of(std::string_view text) {
    TextShape shape;
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size() && shape.depth <= kDeepestRecord && shape.values <= kMostRecordValues; ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            shape.depth = std::max(shape.depth, ++depth);
            ++shape.values;
        } else if (c == ',') {
            ++shape.values;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return shape;
}

}  // namespace

std::optional<RecordError> read_record_text(std::string_view text, const GenotypeProfile& profile,
                                            const TextCodec& codec, Character& ch, RecordMeta& meta) {
    if (text.size() > kLargestRecordBytes)
        return RecordError{"", "is more than " + std::to_string(kLargestRecordBytes) + " bytes, too large for a record"};
    const TextShape shape = shape_of(text);
    if (shape.depth > kDeepestRecord)
        return RecordError{"", "nests more than " + std::to_string(kDeepestRecord) + " levels deep, deeper than a record"};
    if (shape.values > kMostRecordValues)
        return RecordError{"", "holds more than " + std::to_string(kMostRecordValues) + " values, more than a record"};
    Json record;
    if (std::optional<RecordError> fault = parse_record_text(text, record)) return fault;
    return read_record(record, profile, codec, ch, meta);
}

}  // namespace gen
