/*
 * Turns user conditions such as "class=Scout" into tests on records held as JSON. The fields are
 * learnt first: sample records are merged into one shape, and a walk over it lists the paths of
 * values and the columns of a table. A condition is then split at its operator, its field name
 * resolved to one or more learnt paths, and its values checked against the field's kind and the
 * rules' tables. Testing a record gathers the values at those paths and compares them with the
 * prepared names or numbers. Grouping builds one such condition for each name a field can take.
 */
#include "rules/record_filter.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "rules/classes.h"
#include "rules/mutation_tables.h"
#include "rules/mutations.h"
#include "rules/stock_table.h"

namespace gen {
namespace {

// The step through unsigned char is needed: std::tolower is undefined for a negative char, which a
// byte of UTF-8 text above 127 can be.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only blanks are cut, not tabs or line ends. A text of nothing but blanks gives an empty one,
// which the condition parser then reports as a missing value.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Matches whole parts only: "physical_strength" ends "attributes.physical_strength", but
// "strength" does not, since '_' and not '.' stands before it. The path must be longer than the
// end, so the index of that dot cannot run below zero.
bool ends_with_part(std::string_view path, std::string_view end) {
    return path.size() > end.size() && path.substr(path.size() - end.size()) == end &&
           path[path.size() - end.size() - 1] == '.';
}

// Three items give "a, b or c", two give "a or b", and one stands alone without a joint.
std::string joined(const std::vector<std::string>& items, std::string_view last_joint = " or ") {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? std::string(last_joint) : ", ";
        out += items[i];
    }
    return out;
}

// The names the rules' tables give a field of the record; the record writer
// takes each of these fields from one of these tables.
std::vector<std::string> class_names(const GenotypeProfile& p) { return {p.class_list.begin(), p.class_list.end()}; }
std::vector<std::string> alliance_names(const GenotypeProfile& p) {
    return {p.alliance_list.begin(), p.alliance_list.end()};
}
std::vector<std::string> stock_table_names(const GenotypeProfile&) {
    std::vector<std::string> names;
    // The table fills its names with blanks to a fixed width, while a record holds them without,
    // so they are trimmed to compare equal.
    for (const std::string& n : stock_names()) names.push_back(trimmed(n));
    return names;
}
std::vector<std::string> physical_names(const GenotypeProfile&) {
    std::vector<std::string> names;
    // The tables count from 1. Entries for which adds_slots holds are left out, so they are
    // neither accepted as a value nor made into a group.
    for (int k = 1; k <= kPhysicalEntries; ++k)
        if (!adds_slots(physical_mutation(k).name)) names.push_back(trimmed(physical_mutation(k).name));
    return names;
}
std::vector<std::string> mental_names(const GenotypeProfile&) {
    std::vector<std::string> names;
    for (int k = 1; k <= kMentalEntries; ++k)
        if (!adds_slots(mental_mutation(k).name)) names.push_back(trimmed(mental_mutation(k).name));
    return names;
}
// The skills of all the program's classes in one list, in class order. A skill that several
// classes share is listed once, and empty names are passed over.
std::vector<std::string> skill_names(const GenotypeProfile& p) {
    std::vector<std::string> names;
    for (const std::string_view c : p.class_list)
        for (const std::string_view s : class_record(c).skill_names)
            if (!s.empty() && std::find(names.begin(), names.end(), s) == names.end()) names.emplace_back(s);
    return names;
}
std::vector<std::string> program_names(const GenotypeProfile& p) { return {std::string(p.program_name)}; }
std::vector<std::string> genotype_names(const GenotypeProfile& p) { return {std::string(genotype_name(p.genotype))}; }

// Ties a path to the function that lists its names. The list is built from the profile when asked
// for, so one table serves every program.
struct NamedField {
    std::string_view path;
    std::vector<std::string> (*names)(const GenotypeProfile&);
};
// The paths must be spelt exactly as learn() builds them, with no index for a list. A path not
// listed here counts as having no fixed names, and its text values are then taken unchecked.
constexpr NamedField kNamedFields[] = {
    {"program", program_names},
    {"genotype", genotype_names},
    {"class", class_names},
    {"cryptic_alliance", alliance_names},
    {"stock.name", stock_table_names},
    {"physical_mutations.name", physical_names},
    {"mental_mutations.name", mental_names},
    {"skills.name", skill_names},
};

// Short names of fields that the paths do not give.
struct ShortName {
    // Must be in lower case: find() compares it with the user's name after lowering that.
    std::string_view name;
    // Up to two fields; an empty path fills the unused place. Paths the program's records do not
    // have are skipped by find().
    std::string_view paths[2];
};
constexpr ShortName kShortNames[] = {
    {"mutation", {"physical_mutations.name", "mental_mutations.name"}},
    {"mutations", {"physical_mutations.name", "mental_mutations.name"}},
    {"alliance", {"cryptic_alliance", ""}},
    {"skill", {"skills.name", ""}},
    // As the roster heads its columns.
    {"ps", {"attributes.physical_strength", ""}},
    {"dx", {"attributes.dexterity", ""}},
    {"cn", {"attributes.constitution", ""}},
    {"ms", {"attributes.mental_strength", ""}},
    {"in", {"attributes.intelligence", ""}},
    {"ch", {"attributes.charisma", ""}},
    {"sn", {"attributes.senses", ""}},
    {"hp", {"derived.hit_points", ""}},
};

// Null never gets here, as learn() drops it first; what is neither a boolean nor a number counts
// as text.
FieldKind kind_of(const Json& value) {
    if (value.is_boolean()) return FieldKind::boolean;
    if (value.is_number()) return FieldKind::number;
    return FieldKind::text;
}

// The entries of every list merged into one, and the objects of all the
// samples into one, keys in the order first met: a shape of the record with
// every field the samples hold.
void merge(Json& shape, const Json& value) {
    if (value.is_object()) {
        // The shape starts as null and takes its type from the first value that has one. A null in
        // one sample thus does not hide the field if another sample fills it.
        if (!shape.is_object()) shape = Json::object();
        for (const auto& item : value.items()) merge(shape[item.key()], item.value());
    } else if (value.is_array()) {
        if (!shape.is_array()) shape = Json::array();
        for (const Json& entry : value) {
            // A list in the shape has at most one entry, into which all the entries are merged.
            // The null is only a place to merge into; a list that is empty in every sample stays
            // empty and gives no fields below it.
            if (shape.empty()) shape.push_back(nullptr);
            merge(shape[0], entry);
        }
    } else if (shape.is_null()) {
        // The first value that is not null stays, and its type later decides the field's kind.
        shape = value;
    }
}

// Walks the shape and adds each path once. `in_list` marks fields below an array, and
// `column_taken` says that an enclosing list already has the column, so that its parts get none of
// their own.
void learn(const Json& value, const std::string& path, bool in_list, std::vector<RecordField>& fields,
           std::vector<RecordColumn>& columns, bool column_taken) {
    if (value.is_object()) {
        for (const auto& item : value.items()) {
            // Only the key at the top of the record is skipped, since the path is empty only
            // there.
            if (path.empty() && item.key() == kRollLogKey) continue;
            learn(item.value(), path.empty() ? item.key() : path + "." + item.key(), in_list, fields, columns,
                  column_taken);
        }
        return;
    }
    if (value.is_array()) {
        if (!column_taken && std::none_of(columns.begin(), columns.end(), [&](const RecordColumn& c) { return c.path == path; }))
            columns.push_back({path, true});
        // The entries keep the list's own path, without an index: the names in "skills" are learnt
        // as "skills.name". The list is one column, but each value inside it is still a field to
        // select by.
        for (const Json& entry : value) learn(entry, path, true, fields, columns, true);
        return;
    }
    if (value.is_null()) return;
    if (!column_taken && std::none_of(columns.begin(), columns.end(), [&](const RecordColumn& c) { return c.path == path; }))
        columns.push_back({path, false});
    if (std::none_of(fields.begin(), fields.end(), [&](const RecordField& f) { return f.path == path; }))
        fields.push_back({path, kind_of(value), in_list});
}

// Follows the path one part at a time. Arrays use up no part, so "skills.name" on a record with
// three skills gives three pointers, in the order of the list. A missing key gives nothing and is
// no error.
void collect(const Json& node, std::string_view path, std::vector<const Json*>& out) {
    if (node.is_array()) {
        for (const Json& entry : node) collect(entry, path, out);
        return;
    }
    // Tested after the array case, so a path that ends at a list gives its entries and not the
    // list itself; an empty list gives nothing.
    if (path.empty()) {
        out.push_back(&node);
        return;
    }
    if (!node.is_object()) return;
    // Without a dot, substr(0, npos) takes the whole path as the key, and the call below passes on
    // an empty path, which ends the descent.
    const std::size_t dot = path.find('.');
    const auto found = node.find(std::string(path.substr(0, dot)));
    if (found == node.end()) return;
    collect(*found, dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1), out);
}

const char* operator_text(Comparison c) {
    switch (c) {
    case Comparison::equal: return "=";
    case Comparison::not_equal: return "!=";
    case Comparison::less: return "<";
    case Comparison::less_or_equal: return "<=";
    case Comparison::greater: return ">";
    case Comparison::greater_or_equal: return ">=";
    }
    return "=";
}

bool compare(long long a, Comparison c, long long b) {
    switch (c) {
    case Comparison::equal: return a == b;
    case Comparison::not_equal: return a != b;
    case Comparison::less: return a < b;
    case Comparison::less_or_equal: return a <= b;
    case Comparison::greater: return a > b;
    case Comparison::greater_or_equal: return a >= b;
    }
    return false;
}

// What the user gave, as a message shows it: a long text cut.
std::string shown(std::string_view text) {
    // Counted in bytes, and without the quotes and the dots.
    constexpr std::size_t kLongestShown = 120;
    std::string out = "'";
    out.append(text.substr(0, kLongestShown));
    return out.append(text.size() > kLongestShown ? "...'" : "'");
}

}  // namespace

// The pointers lead into `record`, so they hold only while it lives and is not changed.
std::vector<const Json*> values_at(const Json& record, std::string_view path) {
    std::vector<const Json*> out;
    collect(record, path, out);
    return out;
}

// The profile is kept by reference and must outlive this object. All samples are merged before
// anything is learnt, so a field that only one of them shows is found too.
RecordFields::RecordFields(const GenotypeProfile& profile, const std::vector<Json>& samples) : profile_(profile) {
    Json shape;
    for (const Json& record : samples) merge(shape, record);
    learn(shape, "", false, fields_, columns_, false);
}

// Tries run from the most exact to the loosest, and the first that finds something ends the
// search: the whole path, the path with ".name", the short names, then the end of a path. The
// pointers lead into this object's own list of fields.
std::vector<const RecordField*> RecordFields::find(std::string_view name, std::string& error) const {
    error.clear();
    const std::string wanted = lower(name);
    std::vector<const RecordField*> found;
    // Compares exactly with a name already lowered, so the learnt paths themselves have to be in
    // lower case to be found.
    const auto at = [&](std::string_view path) -> const RecordField* {
        for (const RecordField& f : fields_)
            if (f.path == path) return &f;
        return nullptr;
    };
    if (const RecordField* f = at(wanted)) return {f};
    if (const RecordField* f = at(wanted + ".name")) return {f};
    for (const ShortName& s : kShortNames)
        if (s.name == wanted) {
            // Both paths count when both exist, so "mutation" covers the two lists at once. If the
            // program has neither, the search goes on with the path ends.
            for (const std::string_view path : s.paths)
                if (const RecordField* f = at(path)) found.push_back(f);
            if (!found.empty()) return found;
        }
    // Of the paths that end so, the shallowest: a record that also keeps
    // how it was made ("choices.human_characteristics.speech") still has
    // one "speech".
    const auto depth = [](const RecordField* f) { return std::count(f->path.begin(), f->path.end(), '.'); };
    for (const RecordField& f : fields_)
        if (ends_with_part(f.path, wanted)) {
            // A shallower match throws out the deeper ones gathered so far, and the next line
            // keeps only matches of equal depth. The result therefore does not depend on the order
            // of the fields.
            if (!found.empty() && depth(&f) < depth(found.front())) found.clear();
            if (found.empty() || depth(&f) == depth(found.front())) found.push_back(&f);
        }
    // Several matches of one depth are refused rather than guessed at: "mp" ends both
    // "physical_mutations.mp" and "mental_mutations.mp" where a program has both, and the message
    // then offers the two paths.
    if (found.size() == 1) return found;
    std::vector<std::string> paths;
    if (found.size() > 1) {
        for (const RecordField* f : found) paths.push_back(f->path);
        error = shown(name) + " is more than one field of " + std::string(profile_.program_name) +
                "'s records; give " + joined(paths);
        return {};
    }
    for (const RecordField& f : fields_) paths.push_back(f.path);
    error = shown(name) + " is no field of " + std::string(profile_.program_name) + "'s records; the fields are " +
            joined(paths, " and ");
    return {};
}

// Joins the lists of all the given fields, each name once, in table order. Fields without a table
// add nothing.
std::vector<std::string> RecordFields::names_for(const std::vector<const RecordField*>& fields) const {
    std::vector<std::string> names;
    for (const RecordField* f : fields)
        for (const NamedField& n : kNamedFields)
            if (n.path == f->path)
                for (const std::string& name : n.names(profile_))
                    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

// On a fault the filter comes back half filled, so the caller must look at `error` before using
// it. A good condition leaves `error` empty because fields.find() clears it.
RecordFilter parse_record_filter(std::string_view text, const RecordFields& fields, std::string& error) {
    RecordFilter filter;
    filter.text = std::string(text);
    // The first operator character ends the field name, so later ones belong to the value:
    // "name=a=b" asks for "a=b". An operator at position 0 leaves no field name and is refused.
    const std::size_t op = text.find_first_of("=!<>");
    if (op == std::string_view::npos || op == 0) {
        error = shown(text) + " is no condition; give FIELD=VALUE, with = != < <= > or >= (such as class=Scout)";
        return filter;
    }
    // True for "!=", "<=" and ">=", and also for "==", which is read as a plain "=".
    const bool two = op + 1 < text.size() && text[op + 1] == '=';
    const char c = text[op];
    if (c == '!' && !two) {
        error = shown(text) + " has '!' without '='; give FIELD!=VALUE";
        return filter;
    }
    filter.comparison = c == '=' ? Comparison::equal
                        : c == '!' ? Comparison::not_equal
                        : c == '<' ? (two ? Comparison::less_or_equal : Comparison::less)
                                   : (two ? Comparison::greater_or_equal : Comparison::greater);
    filter.field = trimmed(text.substr(0, op));
    const std::string_view value_text = text.substr(op + (two ? 2 : 1));
    const std::vector<const RecordField*> found = fields.find(filter.field, error);
    if (found.empty()) return filter;
    for (const RecordField* f : found) filter.paths.push_back(f->path);
    // The first field decides for all of them; the names that stand for two fields lead to two
    // lists of names, both text.
    filter.kind = found.front()->kind;

    std::vector<std::string> values;
    // Splits at commas, giving one value more than there are commas. A condition with nothing
    // after the operator thus gives one empty value, which the next check refuses, as it does the
    // gap in "class=Scout,".
    for (std::size_t start = 0;;) {
        const std::size_t comma = value_text.find(',', start);
        values.push_back(trimmed(value_text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (std::any_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); })) {
        error = shown(text) + " lacks a value after " + shown(operator_text(filter.comparison));
        return filter;
    }
    const bool ordered = filter.comparison != Comparison::equal && filter.comparison != Comparison::not_equal;
    if (ordered && values.size() > 1) {
        error = shown(text) + ": a list of values takes = or != only";
        return filter;
    }
    switch (filter.kind) {
    case FieldKind::number:
        for (const std::string& v : values) {
            long long n = 0;
            const char* end = v.data() + v.size();
            // std::from_chars takes a minus but no plus, so a leading plus is stepped over.
            // Reading must end at the end of the text: "15x" and "3.5" are refused, and so is a
            // number too large for long long.
            const auto [ptr, ec] = std::from_chars(v.data() + (v[0] == '+' ? 1 : 0), end, n);
            if (ec != std::errc{} || ptr != end) {
                error = shown(text) + ": " + filter.field + " is a whole number, and " + shown(v) + " is not";
                return filter;
            }
            filter.numbers.push_back(n);
        }
        break;
    case FieldKind::boolean:
        if (ordered) {
            error = shown(text) + ": " + filter.field + " is yes or no, and takes = or != only";
            return filter;
        }
        for (const std::string& v : values) {
            const std::string l = lower(v);
            if (l != "yes" && l != "no" && l != "true" && l != "false") {
                error = shown(text) + ": " + filter.field + " is yes or no (true or false), and " + shown(v) +
                        " is neither";
                return filter;
            }
            // The four spellings become two, the same words record_matches() makes of a JSON
            // boolean.
            filter.names.push_back(l == "yes" || l == "true" ? "true" : "false");
        }
        break;
    case FieldKind::text: {
        if (ordered) {
            error = shown(text) + ": " + filter.field + " is a name, and takes = or != only";
            return filter;
        }
        // Empty for a free text such as the character's own name; any value is then accepted.
        // Otherwise each value has to be in the tables, whatever its case.
        const std::vector<std::string> names = fields.names_for(found);
        for (const std::string& v : values) {
            const std::string l = lower(v);
            if (!names.empty() &&
                std::none_of(names.begin(), names.end(), [&](const std::string& n) { return lower(n) == l; })) {
                error = shown(text) + ": " + std::string(fields.profile().program_name) + " gives " + filter.field +
                        " no " + shown(v) + "; give " + joined(names);
                return filter;
            }
            filter.names.push_back(l);
        }
        break;
    }
    }
    return filter;
}

// One hit among all the values at all the paths settles the answer: true for the other
// comparisons, false for !=. With no hit it is the reverse, so a record without the field, or with
// an empty list, meets != and fails the rest.
bool record_matches(const RecordFilter& filter, const Json& record) {
    const bool negated = filter.comparison == Comparison::not_equal;
    for (const std::string& path : filter.paths) {
        for (const Json* value : values_at(record, path)) {
            bool hit = false;
            if (value->is_number_integer()) {
                const long long n = value->get<long long>();
                // For != a hit also means "is one of the numbers"; the turn to its opposite comes
                // only at the return. The ordered comparisons use the first number, the only one
                // the parser lets them have.
                if (negated || filter.comparison == Comparison::equal)
                    hit = std::find(filter.numbers.begin(), filter.numbers.end(), n) != filter.numbers.end();
                else
                    hit = !filter.numbers.empty() && compare(n, filter.comparison, filter.numbers.front());
            } else if (value->is_boolean()) {
                hit = std::find(filter.names.begin(), filter.names.end(), value->get<bool>() ? "true" : "false") !=
                      filter.names.end();
            } else if (value->is_string()) {
                // Lowered to match the names, which the parser stored in lower case.
                const std::string l = lower(value->get_ref<const std::string&>());
                hit = std::find(filter.names.begin(), filter.names.end(), l) != filter.names.end();
            }
            if (hit) return !negated;
        }
    }
    return negated;
}

std::vector<RecordFilter> groups_of(std::string_view field, const RecordFields& fields, std::string& error) {
    const std::vector<const RecordField*> found = fields.find(field, error);
    if (found.empty()) return {};
    std::vector<std::string> names = fields.names_for(found);
    // A boolean has no table of names, so its two groups are given here in words the parser takes.
    if (found.front()->kind == FieldKind::boolean) names = {"yes", "no"};
    if (names.empty()) {
        std::vector<std::string> named;
        // The message offers only fields that would work: the yes/no ones and those with a table
        // of names.
        for (const RecordField& f : fields.fields())
            if (f.kind == FieldKind::boolean || !fields.names_for({&f}).empty()) named.push_back(f.path);
        error = shown(field) + " has no list of values to make each of; give " + joined(named);
        return {};
    }
    std::vector<RecordFilter> groups;
    for (const std::string& name : names) {
        // Each name goes through the same parser as a typed condition, so groups and conditions
        // resolve the field alike. One fault drops all the groups.
        groups.push_back(parse_record_filter(std::string(field) + "=" + name, fields, error));
        if (!error.empty()) return {};
        // The group is labelled by the bare name, "Scout" and not "class=Scout".
        groups.back().text = name;
    }
    return groups;
}

}  // namespace gen
