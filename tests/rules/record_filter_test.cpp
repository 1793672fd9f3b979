// The fields of records as filters and tables see them, on a small record
// that also keeps how it was made (its choices, which repeat some of its
// fields deeper down, and a roll log): names resolve to one field or say
// why not, lists match as lists, the roll log is in no field and no column,
// and CSV cells never start a spreadsheet formula.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/record_filter.h"
#include "rules/record_rows.h"

namespace gen {
namespace {

// Puts one small beast record through name lookup, condition matching and CSV writing. The record
// serves twice: fields() learns the field names from it, and the filters and csv_row() then take
// their values from it. The expected paths, results and cells follow from its literals, so a value
// changed here has to be followed through the case tables. The tests share this record and the
// learnt fields, and change neither.
const Json kRecord = Json::parse(R"({
  "format": "chargen-character", "version": 2, "program": "BEASTGEN", "genotype": "Mutated Animal",
  "seed": 7, "name": "=Rex", "level": 1,
  "stock": {"name": "Bear", "natural_abilities": ["Claws", ""]},
  "attributes": {"physical_strength": 15, "dexterity": 9},
  "human_characteristics": {"speech": true},
  "physical_mutations": [{"name": "Gills"}, {"name": "Poison", "mp": 12}],
  "mental_mutations": [{"name": "Telepathy", "mp": 8, "mhac": 0}],
  "class": "Esper",
  "skills": [{"name": "Hypnosis", "rating": 6}, {"name": "Photographic Memory", "rating": 2}],
  "derived": {"ac": 10, "use_artifacts": -2},
  "cryptic_alliance": "Seekers",
  "choices": {"class": "Esper", "human_characteristics": {"speech": true},
              "turned_down_sets": [{"physical_strength": 11, "dexterity": 4}]},
  "roll_log": [{"for": "Physical Strength", "die": "3-18", "result": 15}]
})");

// Learnt at the first call and kept for the later ones. As a local static it is built when a test
// first asks for it, by which time kRecord at namespace scope has its value.
const RecordFields& fields() {
    static const RecordFields learnt(beastgen_profile(), {kRecord});
    return learnt;
}

// For a name that stands for no field, or for too many, the cases expect an empty list and the
// reason in `error`.
std::vector<std::string> paths_of(std::string_view name, std::string& error) {
    std::vector<std::string> paths;
    for (const RecordField* f : fields().find(name, error)) paths.push_back(f->path);
    return paths;
}

TEST(RecordFilter, NamesStandForFields) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        const char* error;   // the start of the reason, where there is one
    };
    // Letter case does not count, as "Stock" and "MUTATION" show. "class" means the top-level
    // field, and its repeat has to be asked for as "choices.class". "mp" occurs in both mutation
    // lists and is refused, with the full names to choose from.
    const Case cases[] = {
        {"physical_strength", {"attributes.physical_strength"}, ""},
        {"speech", {"human_characteristics.speech"}, ""},
        {"class", {"class"}, ""},
        {"choices.class", {"choices.class"}, ""},
        {"Stock", {"stock.name"}, ""},
        {"skills", {"skills.name"}, ""},
        {"rating", {"skills.rating"}, ""},
        {"MUTATION", {"physical_mutations.name", "mental_mutations.name"}, ""},
        {"alliance", {"cryptic_alliance"}, ""},
        {"ps", {"attributes.physical_strength"}, ""},
        {"mp", {}, "'mp' is more than one field of BEASTGEN's records; give physical_mutations.mp or mental_mutations.mp"},
        {"for", {}, "'for' is no field of BEASTGEN's records; the fields are format, version, "},
        {"roll_log.result", {}, "'roll_log.result' is no field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(paths_of(c.name, error), c.paths) << c.name;
        // Compares no more of the message than the expected start, so the long list of fields
        // after "format, version, " is not pinned here.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.name;
    }
}

TEST(RecordFilter, ListsMatchByTheirEntries) {
    struct Case {
        const char* condition;
        bool kept;
    };
    // A list passes when one entry does: the ratings are 6 and 2, so both "skills.rating>5" and
    // "rating<=2" hold. "!=" is the opposite of "=" on the whole list, so "mutation!=Wings,Gills"
    // fails because Gills is there.
    const Case cases[] = {
        {"mutation=telepathy", true},        {"mutation=Telepathy,Wings", true}, {"mutation!=Telepathy", false},
        {"mutation!=Wings,Gills", false},    {"mutation!=Wings", true},          {"skills.rating>5", true},
        {"skills.rating>6", false},          {"rating<=2", true},                {"physical_mutations.mp=12", true},
        {"mental_mutations.mhac!=0", false}, {"use_artifacts<-1", true},         {"ac=9,10,11", true},
        {"speech=no", false},                {"speech!=false", true},            {"stock=BEAR", true},
        {"class!=Esper,Scout", false},       {"name=Nobody", false},               {"seed>=7", true},
    };
    const RecordFields& f = fields();
    for (const Case& c : cases) {
        std::string error;
        const RecordFilter filter = parse_record_filter(c.condition, f, error);
        ASSERT_EQ(error, "") << c.condition;
        EXPECT_EQ(record_matches(filter, kRecord), c.kept) << c.condition;
    }
}

TEST(RecordFilter, TheRollLogIsNoColumn) {
    std::vector<std::string> columns;
    for (const RecordColumn& c : fields().columns()) columns.push_back(c.path);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "roll_log"), 0);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "choices.turned_down_sets"), 1);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "physical_mutations"), 1);
    const std::string row = csv_row(kRecord, fields());
    // The apostrophe before =Rex keeps a spreadsheet from reading the name as a formula.
    EXPECT_NE(row.find(",'=Rex,"), std::string::npos) << row;
    EXPECT_NE(row.find(",Gills; Poison (mp 12),"), std::string::npos) << row;
    // The cell holds a comma, so it stands in quotes; it is also the last of the row, before the
    // CR LF.
    EXPECT_NE(row.find(",\"physical_strength 11, dexterity 4\"\r\n"), std::string::npos) << row;
    // This spelling, with capitals and a blank, stands in the record only inside the roll log; the
    // attribute's key is physical_strength.
    EXPECT_EQ(row.find("Physical Strength"), std::string::npos) << row;
}

TEST(RecordFilter, NoCellStartsAFormula) {
    struct Case {
        Json value;
        const char* cell;
    };
    // The first character decides, and only for text: "-3" as a string gets the apostrophe, the
    // number -3 does not, and "a=b" stays as it is.
    const Case cases[] = {
        {"=1+2", "'=1+2"}, {"+1", "'+1"},   {"-3", "'-3"}, {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"},
        {"\rx", "'\rx"},   {"a=b", "a=b"}, {-3, "-3"},     {true, "true"},            {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(csv_cell(&c.value, false), c.cell) << c.value.dump();
    const Json list = Json::array({"-x", "y"});
    EXPECT_EQ(csv_cell(&list, true), "'-x; y");
}

}  // namespace
}  // namespace gen
