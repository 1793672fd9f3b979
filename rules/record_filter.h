// Characters picked by their records: the fields of a program's records named
// by their JSON paths, conditions on them ("class=Esper",
// "physical_strength>=15"), and the values a program can give a field, from
// the rules' tables. Everything here works on the record as JSON, so a field
// the record gains is a field to select by without a change here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

// The roll log is the record's account of its dice, not a value of the
// character: no filter, column or roster reads it.
inline constexpr std::string_view kRollLogKey = "roll_log";

enum class FieldKind { number, text, boolean };

// One value of the record: its JSON path with the arrays stepped through
// ("attributes.physical_strength", "physical_mutations.name"). A field under
// an array has a list of values, one per entry.
struct RecordField {
    std::string path;
    FieldKind kind = FieldKind::text;
    bool list = false;
};

// A column of a table of records: a value, or a whole list as one cell
// ("physical_mutations", "stock.natural_abilities").
struct RecordColumn {
    std::string path;
    bool list = false;
};

// The fields of one program's records, learnt from records it made (every
// record of a program has the same fields, but an empty list shows none of
// its entries' fields, so a few dozen are read).
class RecordFields {
public:
    RecordFields(const GenotypeProfile& profile, const std::vector<Json>& samples);

    // The paths a name given by a user stands for: a whole path, a path to
    // an entry with a name (its name: "stock" for "stock.name"), one of a few
    // short names ("mutation" for both lists' names, "alliance", the
    // roster's heads "PS" to "SN" and "HP"), or the end of one path
    // ("physical_strength"; where several end so, the one of fewest parts,
    // if one has fewest). Case does not matter. Empty
    // with `error` set when the name is none of these.
    std::vector<const RecordField*> find(std::string_view name, std::string& error) const;

    // The names the program can give to the fields, from its tables; empty
    // where the rules set no list (a number, the character's own name).
    std::vector<std::string> names_for(const std::vector<const RecordField*>& fields) const;

    const std::vector<RecordField>& fields() const { return fields_; }
    const std::vector<RecordColumn>& columns() const { return columns_; }
    const GenotypeProfile& profile() const { return profile_; }

private:
    const GenotypeProfile& profile_;
    std::vector<RecordField> fields_;
    std::vector<RecordColumn> columns_;
};

enum class Comparison { equal, not_equal, less, less_or_equal, greater, greater_or_equal };

// One condition of --where, ready to test records with.
struct RecordFilter {
    std::string text;                        // as given
    std::string field;                       // as given
    std::vector<std::string> paths;
    FieldKind kind = FieldKind::text;
    Comparison comparison = Comparison::equal;
    std::vector<std::string> names;          // text and yes/no: in lower case
    std::vector<long long> numbers;
};

// Reads "FIELD OP VALUE[,VALUE...]" with OP one of = != < <= > >=. Empty
// `error` when it holds; else the reason, naming what is valid.
RecordFilter parse_record_filter(std::string_view text, const RecordFields& fields, std::string& error);

// Whether the record meets the condition. A field with a list of values
// meets = when one of them is one of the names or numbers, != when none is,
// and the other comparisons when one of them does.
bool record_matches(const RecordFilter& filter, const Json& record);

// The groups of --each: the names the program can give the field, each with
// the condition "FIELD=name". Empty with `error` set for a field the rules
// give no list of names to.
std::vector<RecordFilter> groups_of(std::string_view field, const RecordFields& fields, std::string& error);

// The values of a record at a path, arrays stepped through.
std::vector<const Json*> values_at(const Json& record, std::string_view path);

}  // namespace gen
