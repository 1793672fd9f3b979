// Batches made to order: the conditions of --where and the groups of --each
// keep exactly the characters of the plain batch that meet them, each one a
// valid record with its own seed; a condition that cannot be read is refused
// before any character is made, and one that is never met ends at its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "programs/batch.h"
#include "programs/text_codec.h"
#include "rules/record.h"
#include "tests/robustness/invariants.h"

namespace gen {
namespace {

// What one run leaves behind, gathered so that a test can look at it after the streams are closed.
struct Result {
    // The tests expect 0 when the whole order was filled, 1 when the bound on tries came first,
    // and 2 when a condition was refused.
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the batch into a temporary file, since run_batch writes to a FILE*, and then reads that
// file back. The time argument is the same for every run, so two runs that reach the same seed can
// be compared record by record, whole.
Result batch(const GenotypeProfile& profile, const BatchOrder& order) {
    std::FILE* out = std::tmpfile();
    testing::internal::CaptureStderr();
    Result r;
    r.status = run_batch(profile, order, 1798145100, out);
    r.err = testing::internal::GetCapturedStderr();
    std::rewind(out);
    char buffer[4096];
    // fread gives 0 at the end of the file, which ends the loop. The last piece is usually shorter
    // than the buffer, so n is what gets appended, not the buffer's size.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) r.out.append(buffer, n);
    std::fclose(out);
    return r;
}

// Reads JSON Lines: each line must be a whole JSON value by itself. A line end after the last
// record adds no empty record, and empty text gives an empty list.
std::vector<Json> lines_of(const std::string& text) {
    std::vector<Json> records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) records.push_back(Json::parse(line));
    return records;
}

// Asks for JSON Lines because lines_of reads nothing else. The field `tries` keeps its default
// here; a test that needs a small bound sets it on the order it gets back.
BatchOrder order_of(long long count, std::uint32_t seed, std::vector<std::string> where,
                    std::optional<std::string> each = std::nullopt) {
    BatchOrder order;
    order.count = count;
    order.seed = seed;
    order.format = BatchFormat::jsonl;
    order.where = std::move(where);
    order.each = std::move(each);
    return order;
}

// The cast to unsigned char is needed because std::tolower has no defined result for a negative
// char other than EOF.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Looks through both lists, as a condition on `mutation` covers either one. A list that the record
// lacks is passed over, so a record with neither has no mutation. Both names are lowered, so the
// case of letters makes no difference.
bool has_mutation(const Json& r, const std::string& name) {
    for (const char* list : {"physical_mutations", "mental_mutations"})
        if (r.contains(list))
            for (const Json& m : r[list])
                if (lower(m["name"]) == lower(name)) return true;
    return false;
}

// A condition may name a field bare, as in `ac=10,12`, but the record nests it. Whoever writes a
// predicate has to pick the object that holds the field: `attributes` here, `derived` in the next
// helper.
int attribute(const Json& r, const char* key) { return r["attributes"][key].get<int>(); }
int derived(const Json& r, const char* key) { return r["derived"][key].get<int>(); }

// Each case: the program, the conditions, and the same conditions written
// out over the record, as the test's own reading of them.
struct FilterCase {
    const char* what;
    // A function rather than a profile, so that the table, which is built before main, asks for no
    // profile until the test runs.
    const GenotypeProfile& (*profile)();
    // Conditions given separately must all hold, while commas inside one condition offer
    // alternatives.
    std::vector<std::string> where;
    std::function<bool(const Json&)> holds;
};

// A new row needs a condition common enough to be met twelve times within the default number of
// tries, or the run ends with status 1. A row put in the middle also moves the starting seeds of
// all rows after it.
const FilterCase kFilterCases[] = {
    {"a class", altergen_profile, {"class=Esper"}, [](const Json& r) { return r["class"] == "Esper"; }},
    {"a class in another case", beastgen_profile, {"CLASS=eSpEr"}, [](const Json& r) { return r["class"] == "Esper"; }},
    {"not a class", humangen_profile, {"class!=Scout"}, [](const Json& r) { return r["class"] != "Scout"; }},
    {"a list of classes", altergen_profile, {"class=enforcer,SCOUT"},
     [](const Json& r) { return r["class"] == "Enforcer" || r["class"] == "Scout"; }},
    {"none of a list", humangen_profile, {"class!=Enforcer,Examiner"}, [](const Json& r) { return r["class"] == "Scout"; }},
    {"at least", humangen_profile, {"physical_strength>=15"},
     [](const Json& r) { return attribute(r, "physical_strength") >= 15; }},
    {"more than, by the whole path", altergen_profile, {"derived.hit_points>40"},
     [](const Json& r) { return derived(r, "hit_points") > 40; }},
    {"a roster's head", beastgen_profile, {"MS>12", "hp<=30"},
     [](const Json& r) { return attribute(r, "mental_strength") > 12 && derived(r, "hit_points") <= 30; }},
    {"less than", beastgen_profile, {"dexterity<10"}, [](const Json& r) { return attribute(r, "dexterity") < 10; }},
    {"at most, blanks around", humangen_profile, {" mental_strength <= 6 "},
     [](const Json& r) { return attribute(r, "mental_strength") <= 6; }},
    {"a list of numbers", altergen_profile, {"ac=10,12"},
     [](const Json& r) { return derived(r, "ac") == 10 || derived(r, "ac") == 12; }},
    {"a negative number", beastgen_profile, {"use_artifacts<-1"},
     [](const Json& r) { return derived(r, "use_artifacts") < -1; }},
    {"stocks", beastgen_profile, {"stock=bear,Canine-Wolf"},
     [](const Json& r) { return r["stock"]["name"] == "Bear" || r["stock"]["name"] == "Canine-Wolf"; }},
    {"a mutation of either list", altergen_profile, {"mutation=telekinesis"},
     [](const Json& r) { return has_mutation(r, "Telekinesis"); }},
    {"without a mutation", beastgen_profile, {"mutation!=Telepathy"},
     [](const Json& r) { return !has_mutation(r, "Telepathy"); }},
    {"not an alliance", altergen_profile, {"alliance!=Seekers"}, [](const Json& r) { return r["cryptic_alliance"] != "Seekers"; }},
    {"yes", humangen_profile, {"read_write=yes"}, [](const Json& r) { return r["read_write"] == true; }},
    {"false", beastgen_profile, {"speech=FALSE"}, [](const Json& r) { return r["human_characteristics"]["speech"] == false; }},
    {"a skill's rating", humangen_profile, {"rating>=7"},
     [](const Json& r) {
         // `rating` stands in every entry of the skills list, and one entry that meets the
         // condition is enough. A character without skills does not meet it.
         return std::any_of(r["skills"].begin(), r["skills"].end(), [](const Json& s) { return s["rating"] >= 7; });
     }},
    {"all of several", altergen_profile, {"class=Esper", "mental_strength>=15", "alliance!=None"},
     [](const Json& r) {
         return r["class"] == "Esper" && attribute(r, "mental_strength") >= 15 && r["cryptic_alliance"] != "None";
     }},
};

// The plain batch's records from `seed` as far as `last` (a seed).
std::vector<Json> plain(const GenotypeProfile& profile, std::uint32_t seed, std::uint32_t last) {
    // Both ends count: seeds 600 to 619 make 619 - 600 + 1 = 20 characters. `last` must not be
    // below `seed`, since the unsigned subtraction would wrap round to a huge count.
    return lines_of(batch(profile, order_of(last - seed + 1, seed, {})).out);
}

// Reads the record back into a character and then checks that character against the profile's
// rules. The ASSERT leaves only this helper, so the caller goes on to its next record, and a
// character that could not be read is never checked.
void expect_valid(const Json& record, const GenotypeProfile& profile, const std::string& what) {
    Character ch;
    RecordMeta meta;
    const auto error = read_record(record, profile, utf8_codec(), ch, meta);
    ASSERT_FALSE(error.has_value()) << what << ": " << error->field << " " << error->reason;
    robust::Findings findings;
    robust::check_complete(ch, profile, findings);
    EXPECT_EQ(findings, robust::Findings{}) << what;
}

// Tests each row from two sides: every kept record must meet the predicate, and the kept list must
// equal the plain batch filtered by that same predicate. The first alone would miss a matching
// character that was skipped.
TEST(BatchOrder, KeepsExactlyThePlainBatchsCharactersThatMeetTheConditions) {
    constexpr long long kCount = 12;
    std::uint32_t seed = 1000;
    for (const FilterCase& c : kFilterCases) {
        // Each row starts at its own seed, 8919 for the first and 16838 for the second, so the
        // rows do not all search the same characters.
        seed += 7919;
        const GenotypeProfile& profile = c.profile();
        const Result r = batch(profile, order_of(kCount, seed, c.where));
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.what;
        const std::vector<Json> kept = lines_of(r.out);
        // Must stop the test on failure, because kept.back() below needs at least one record.
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(kCount)) << c.what;
        for (const Json& record : kept) {
            EXPECT_TRUE(c.holds(record)) << c.what << ": " << record.dump();
            expect_valid(record, profile, c.what);
        }
        // The same characters as the plain batch, filtered: nothing skipped,
        // nothing changed, each with its own seed.
        std::vector<Json> wanted;
        // The plain batch ends at the seed of the last record kept. Going further could bring in
        // more matches that the order, already full at twelve, had no reason to make.
        for (const Json& record : plain(profile, seed, kept.back()["seed"].get<std::uint32_t>()))
            if (c.holds(record)) wanted.push_back(record);
        EXPECT_EQ(kept, wanted) << c.what;
    }
}

// With --each the count holds for every value, not for the whole batch: two of each of three
// classes makes six records.
TEST(BatchOrder, EachValueOfAField) {
    struct EachCase {
        const GenotypeProfile& (*profile)();
        const char* field;
        std::vector<std::string> where;
        std::vector<std::string> values;
        std::function<std::string(const Json&)> value_of;
    };
    // The second row writes the field in another case and adds a condition, so that groups and
    // conditions are tried together. In the last row dump() turns the boolean into the text that
    // `values` lists.
    const EachCase cases[] = {
        {humangen_profile, "class", {}, {"Enforcer", "Examiner", "Scout"}, [](const Json& r) { return r["class"]; }},
        {altergen_profile, "Class", {"physical_strength>=10"}, {"Enforcer", "Esper", "Examiner", "Scout"},
         [](const Json& r) { return r["class"]; }},
        {beastgen_profile, "bipedal", {}, {"true", "false"},
         [](const Json& r) { return r["human_characteristics"]["bipedal"].dump(); }},
    };
    constexpr long long kCount = 2;
    for (const EachCase& c : cases) {
        const GenotypeProfile& profile = c.profile();
        const Result r = batch(profile, order_of(kCount, 77, c.where, c.field));
        ASSERT_EQ(r.status, 0) << c.field << ": " << r.err;
        const std::vector<Json> kept = lines_of(r.out);
        ASSERT_EQ(kept.size(), c.values.size() * kCount) << c.field;
        // Exactly two of each value, which together with the total above leaves no room for a
        // record with a value not listed.
        for (const std::string& v : c.values)
            EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [&](const Json& k) { return c.value_of(k) == v; }), kCount)
                << c.field << " " << v;
        for (const Json& record : kept) expect_valid(record, profile, c.field);
        // The plain batch, each record kept while its value is still short.
        std::vector<Json> wanted;
        // Counts per value; a value seen for the first time starts at 0.
        std::map<std::string, long long> found;
        for (const Json& record : plain(profile, 77, kept.back()["seed"].get<std::uint32_t>())) {
            // Comes before the count, so that a character failing the condition takes no place in
            // its group. The table's one condition is written out here by hand, so a row with a
            // different one needs this line changed too.
            if (!c.where.empty() && record["attributes"]["physical_strength"] < 10) continue;
            // Compares the count from before this record: the first two of a value see 0 and 1 and
            // are kept, the third sees 2 and is dropped. Scout, Scout, Scout, Examiner keeps the
            // first, second and fourth.
            if (found[c.value_of(record)]++ < kCount) wanted.push_back(record);
        }
        EXPECT_EQ(kept, wanted) << c.field;
    }
}

// Refused at once: nothing written, status 2, one line naming what is
// valid, then where to find help.
TEST(BatchOrder, ConditionsThatCannotBeRead) {
    struct Refusal {
        const GenotypeProfile& (*profile)();
        std::vector<std::string> where;
        std::optional<std::string> each;
        // Only the start of the expected first line, so a row can stop before a long list of valid
        // names.
        std::string line;
    };
    // The row with two conditions shows that a good one does not save a bad one after it. The row
    // with control characters expects them spelled out as \e and \a in the message, not sent raw
    // to the terminal.
    const Refusal cases[] = {
        {humangen_profile, {"class=Esper"}, {},
         "HUMANGEN: --where: 'class=Esper': HUMANGEN gives class no 'Esper'; give Enforcer, Examiner or Scout"},
        {altergen_profile, {"class=Scout", "class=Wizard"}, {},
         "ALTERGEN: --where: 'class=Wizard': ALTERGEN gives class no 'Wizard'; give Enforcer, Esper, Examiner or Scout"},
        {beastgen_profile, {"stock=Unicorn"}, {}, "BEASTGEN: --where: 'stock=Unicorn': BEASTGEN gives stock no 'Unicorn'; give Alligator, "},
        {humangen_profile, {"mutation=Telepathy"}, {}, "HUMANGEN: --where: 'mutation' is no field of HUMANGEN's records; the fields are format, "},
        {humangen_profile, {"luck>3"}, {}, "HUMANGEN: --where: 'luck' is no field of HUMANGEN's records; the fields are format, "},
        {altergen_profile, {"mp>3"}, {},
         "ALTERGEN: --where: 'mp' is more than one field of ALTERGEN's records; give physical_mutations.mp or mental_mutations.mp"},
        {humangen_profile, {"dexterity>=high"}, {}, "HUMANGEN: --where: 'dexterity>=high': dexterity is a whole number, and 'high' is not"},
        {humangen_profile, {"class>Scout"}, {}, "HUMANGEN: --where: 'class>Scout': class is a name, and takes = or != only"},
        {humangen_profile, {"swim=maybe"}, {}, "HUMANGEN: --where: 'swim=maybe': swim is yes or no (true or false), and 'maybe' is neither"},
        {humangen_profile, {"hit_points>1,2"}, {}, "HUMANGEN: --where: 'hit_points>1,2': a list of values takes = or != only"},
        {humangen_profile, {"class="}, {}, "HUMANGEN: --where: 'class=' lacks a value after '='"},
        {humangen_profile, {"class=Scout,"}, {}, "HUMANGEN: --where: 'class=Scout,' lacks a value after '='"},
        {humangen_profile, {"Scout"}, {}, "HUMANGEN: --where: 'Scout' is no condition; give FIELD=VALUE, with = != < <= > or >= (such as class=Scout)"},
        {humangen_profile, {"class!Scout"}, {}, "HUMANGEN: --where: 'class!Scout' has '!' without '='; give FIELD!=VALUE"},
        {humangen_profile, {"\x1b]0;x\a=3"}, {}, "HUMANGEN: --where: '\\e]0;x\\a' is no field of HUMANGEN's records"},
        {humangen_profile, {}, "hit_points", "HUMANGEN: --each: 'hit_points' has no list of values to make each of; give program, genotype, class, "},
        {beastgen_profile, {}, "wings", "BEASTGEN: --each: 'wings' is no field of BEASTGEN's records"},
    };
    for (const Refusal& c : cases) {
        const Result r = batch(c.profile(), order_of(3, 1, c.where, c.each));
        // A row without conditions must set `each`, as it is read here unchecked. Otherwise the
        // last condition is the one refused.
        const std::string what = c.where.empty() ? *c.each : c.where.back();
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        const std::size_t end = r.err.find('\n');
        const std::string first = r.err.substr(0, end);
        EXPECT_EQ(first.substr(0, c.line.size()), c.line) << what;
        // All that follows the first line must be the help line, so a refusal is exactly two lines
        // long. Without any line end, npos + 1 wraps to 0 and the whole text is compared, which
        // fails without throwing.
        EXPECT_EQ(r.err.substr(end + 1), "Try '" + std::string(c.profile().program_name) + " --help'.\n") << what;
    }
}

TEST(BatchOrder, ConditionsNeverMetEndAtTheirBound) {
    BatchOrder order = order_of(3, 50, {"hit_points>1000"});
    // Forty tries from seed 50 end at seed 89, the range the message names.
    order.tries = 40;
    // As a JSON array, an empty result must still be a readable document, `[]`; as JSON Lines it
    // would be no text at all.
    order.format = BatchFormat::json;
    Result r = batch(humangen_profile(), order);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Json::parse(r.out), Json::array());
    EXPECT_EQ(r.err,
              "HUMANGEN: only 0 of the 3 characters asked for found in 40 characters made (seeds 50 to 89); "
              "written: the 0 found; --tries sets how many are made\n");

    // What was found is kept: the Espers among the first twenty.
    order = order_of(30, 600, {"class=Esper"});
    // Thirty characters can't come out of twenty tries, so this order falls short whatever the
    // seeds give. The bound is set again because order_of made a new order.
    order.tries = 20;
    r = batch(altergen_profile(), order);
    EXPECT_EQ(r.status, 1);
    std::vector<Json> wanted;
    for (const Json& record : plain(altergen_profile(), 600, 619))
        if (record["class"] == "Esper") wanted.push_back(record);
    EXPECT_EQ(lines_of(r.out), wanted);
    // The number found is taken from the filtered plain batch, so the test does not fix how many
    // Espers these seeds hold.
    EXPECT_NE(r.err.find("only " + std::to_string(wanted.size()) + " of the 30 characters asked for found in 20 characters made"),
              std::string::npos)
        << r.err;

    // --each says which values fell short.
    order = order_of(1, 5, {"class=Scout"}, "class");
    // The condition lets only Scouts through, so the other three groups stay at 0 and the run goes
    // to its bound. One Scout fills its group, which is why one record is written and Scout is not
    // named as short.
    order.tries = 200;
    r = batch(beastgen_profile(), order);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.out).size(), 1u);
    EXPECT_NE(r.err.find("; class short: Enforcer 0, Esper 0, Examiner 0; "), std::string::npos) << r.err;

    EXPECT_EQ(default_tries(5), 5000u);
    // A very large count gets the ceiling itself as its bound.
    EXPECT_EQ(default_tries(10'000'000), kMostTries);
}

}  // namespace
}  // namespace gen
