// The record file: what it holds, that it reads back to the same character,
// and that a record the rules could not have made is refused with its field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "programs/text_codec.h"
#include "rules/build.h"
#include "rules/random_choices.h"
#include "rules/record.h"
#include "rules/sheet_files.h"
#include "rules/stock_table.h"
#include "tests/support/fixture_files.h"

namespace gen {
namespace {

// Builds characters from fixed seeds, writes them as records and sheets, and reads the records
// back. The refusal tests start from a valid record and spoil one thing: refusal_of() changes the
// parsed JSON and calls read_record(), while the tests of strict reading and of the bounds hand
// raw text to read_record_text(). The expected results lean on the seeds, so a change in the order
// of the dice rolls can move the fixtures and the cases that need a certain kind of mutation.
const GenotypeProfile& (*const kProfiles[])() = {humangen_profile, altergen_profile, beastgen_profile};

// The tests that name a seed (5, 11 or 13) count on getting the same character for it in each run.
Character random_character(const GenotypeProfile& profile, std::uint32_t seed) {
    SeededSource source(seed);
    Dice dice(source);
    RandomChoices choices;
    Character ch;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a character.
    EXPECT_EQ(build_character(ch, profile, choices, dice), ChoiceFault::none);
    return ch;
}

TEST(Record, ReadsBackToTheSameCharacter) {
    for (const auto profile_of : kProfiles) {
        const GenotypeProfile& profile = profile_of();
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            const Character made = random_character(profile, seed);
            const RecordMeta meta{"2026-12-24T21:05:00Z", seed};
            // The same codec has to write and read: the character keeps its name in code page 437,
            // the record holds it in UTF-8.
            const std::string text = record_json(made, profile, meta, utf8_codec()).dump(2);
            Character read;
            RecordMeta read_meta;
            const std::optional<RecordError> error = read_record_text(text, profile, utf8_codec(), read, read_meta);
            // The streamed message is evaluated only when the assertion fails, so `error` is
            // dereferenced only when it holds something.
            ASSERT_FALSE(error) << profile.program_name << " seed " << seed << ": " << error->field << ": " << error->reason;
            ASSERT_TRUE(read == made) << profile.program_name << " seed " << seed;
            // The time and the seed are not part of the character, so the comparison above says
            // nothing about them.
            EXPECT_EQ(read_meta.made, meta.made);
            EXPECT_EQ(read_meta.seed, meta.seed);
        }
    }
}

// One forced character per program, with a name beyond ASCII, in all three
// files, against fixtures read by a person once.
TEST(Record, TheThreeFilesOfOneCharacter) {
    struct Case {
        const GenotypeProfile& (*profile)();
        std::uint32_t seed;
        const char* stem;
    };
    for (const Case& c : {Case{humangen_profile, 11, "record_humangen"}, Case{altergen_profile, 12, "record_altergen"},
                          Case{beastgen_profile, 13, "record_beastgen"}}) {
        const GenotypeProfile& profile = c.profile();
        // As a batch makes it, with its choices and roll log; the name is
        // put in afterwards (in the choices too), so this record shows the
        // format but does not verify.
        SeededSource source(c.seed);
        Dice dice(source);
        RollRecord roll{std::string(rules_version()), true, {}, {}, {}};
        // The log is attached before build_character() runs, so that the rolls of the build go
        // into it. The dice are given the address of roll.log, so `roll` has to stay in place
        // until the build is done.
        dice.keep_log(&roll.log);
        RandomChoices choices;
        Character ch;
        ASSERT_EQ(build_character(ch, profile, choices, dice, &roll.choices, &roll.turned_down), ChoiceFault::none);
        // The literal is split because a hex escape takes in all the hex digits that follow:
        // "\x82e" would be one escape and not é followed by e. The stars and bars are there
        // because Markdown gives them a meaning of its own.
        ch.character_name = roll.choices.name = "Ren\x82" "e *the* |Bold|";   // é in code page 437
        // `roll` goes into the record only now, when the build has filled its log and choices and
        // the name has been replaced in both places.
        const Json record = record_json(ch, profile, {"2026-12-24T21:05:00Z", c.seed, roll}, utf8_codec());
        // dump() ends without a line break, but the fixture file has one.
        const std::string json = record.dump(2) + "\n";
        EXPECT_EQ(json, testing::fixture_bytes(std::string(c.stem) + ".json")) << c.stem;
        EXPECT_EQ(text_sheet(ch, profile, utf8_codec()), testing::fixture_bytes(std::string(c.stem) + ".txt")) << c.stem;
        // The roll code is taken from the record just made, so the Markdown sheet and the JSON
        // file show the same one.
        EXPECT_EQ(markdown_sheet(ch, profile, utf8_codec(), record["roll_code"].get<std::string>()),
                  testing::fixture_bytes(std::string(c.stem) + ".md"))
            << c.stem;
    }
}

// The lines between "## HEADING" and the next heading.
std::vector<std::string> section_lines(const std::string& md, const std::string& heading) {
    // A heading that is not found gives an empty list. Blank lines are kept, which is why the
    // expected list for the Armadillo starts and ends with an empty string.
    std::vector<std::string> lines;
    // The line breaks on both sides make the heading match as a whole line, not as the start of a
    // longer one.
    std::size_t at = md.find("\n## " + heading + "\n");
    if (at == std::string::npos) return lines;
    // The match begins at the line break before the heading, so the search goes on one past it to
    // find the end of the heading line itself.
    at = md.find('\n', at + 1) + 1;
    while (at < md.size() && md.compare(at, 3, "## ") != 0) {
        const std::size_t end = md.find('\n', at);
        // The last line of the sheet may lack a line break; it is then taken up to the end of the
        // text, and the loop stops below.
        lines.push_back(md.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// A stock's line may hold two abilities three blanks apart, which Markdown
// shows as one blank: each ability is an item of its own.
TEST(Record, EachNaturalAbilityIsAnItemOfItsOwn) {
    const GenotypeProfile& profile = beastgen_profile();
    Character ch = random_character(profile, 13);
    take_stock(ch, profile, 2);   // Armadillo
    EXPECT_EQ(section_lines(markdown_sheet(ch, profile, utf8_codec()), "Natural Abilities"),
              (std::vector<std::string>{"", "- Claws for 1d4 damage", "- Digs burrows at 2 speed",
                                        "- Rolls into an armored ball for +3 AC while it does not move", ""}));
    // Rows of the stock table count from 1. The same character takes one stock after another, and
    // the check at the end of the loop reads the abilities from ch.stock.
    for (int k = 1; k <= kStockRows; ++k) {
        take_stock(ch, profile, k);
        const std::vector<std::string> lines = section_lines(markdown_sheet(ch, profile, utf8_codec()), "Natural Abilities");
        // Every word of both lines, in order, and no blank run inside an item.
        const auto letters = [](std::string text) {
            // Blanks are dropped on both sides before the texts are compared, because splitting a
            // line into items loses the blank run between two abilities. What is left must agree
            // letter by letter and in order.
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            return text;
        };
        std::string items;
        for (const std::string& line : lines) {
            // The blank lines around the list are skipped, which also keeps back() below from
            // being called on an empty string.
            if (line.empty()) continue;
            EXPECT_EQ(line.rfind("- ", 0), 0u) << k << ": " << line;
            EXPECT_EQ(line.find("  "), std::string::npos) << k << ": " << line;
            EXPECT_NE(line.back(), ' ') << k << ": " << line;
            items += line.substr(2);
        }
        EXPECT_EQ(letters(items), letters(ch.stock.ability_1 + ch.stock.ability_2)) << k;
    }
}

// A name cut at its 20th character can end in a blank: the record, the
// Markdown title and the file name leave it out, the paper sheet keeps its
// columns.
TEST(Record, ANameEndingInABlank) {
    const GenotypeProfile& profile = humangen_profile();
    Character ch = random_character(profile, 11);
    // Exactly 20 characters, the last one a blank: 3 + 1 + 6 + 1 + 8 + 1.
    ch.character_name = "Zyx Mutant Longname ";
    EXPECT_EQ(record_json(ch, profile, {"2026-12-24T21:05:00Z", 11}, utf8_codec())["name"], "Zyx Mutant Longname");
    const std::string md = markdown_sheet(ch, profile, utf8_codec());
    EXPECT_EQ(md.substr(0, md.find('\n')), "# Zyx Mutant Longname — Pure Strain Human");
    EXPECT_NE(text_sheet(ch, profile, utf8_codec()).find("Name: Zyx Mutant Longname "), std::string::npos);
}

// One way to spoil a valid record and the answer expected. `change` works on the JSON in place;
// `field` and `reason` need only occur somewhere in the error's field and reason.
struct Refusal {
    const char* what;
    const GenotypeProfile& (*profile)();
    std::function<void(Json&)> change;
    const char* field;
    const char* reason;   // words of the reason
};

// A valid record of the program, changed by `change`.
std::optional<RecordError> refusal_of(const Refusal& r) {
    const GenotypeProfile& profile = r.profile();
    // Seed 5 gives each program mutations with and without power scores.
    const Character ch = random_character(profile, 5);
    Json record = record_json(ch, profile, {"2026-12-24T21:05:00Z", 5}, utf8_codec());
    // The change is made after the record is complete, so values worked out from the changed one
    // keep their old state, and a case must spoil something that the reader checks.
    r.change(record);
    Character read;
    RecordMeta meta;
    return read_record(record, profile, utf8_codec(), read, meta);
}

// The first mental mutation with a power score, or the first one.
Json& powered(Json& list) {
    // Returns a reference into the list, so that the caller's change lands in the record itself.
    // An empty list makes at(0) throw, so the seed must give at least one mental mutation.
    for (Json& m : list)
        if (m.contains("mp")) return m;
    return list.at(0);
}

TEST(Record, RefusedWithTheFieldAndTheReason) {
    // Many cases sit just past a bound: constitution 6 against 7..21, or seed 4294967296, one more
    // than 32 bits hold. The case of the ratings turns a 1 into 2 and anything else into 1, so the
    // rating stays within 1..8 and only the sum is off.
    const Refusal cases[] = {
        {"another format", humangen_profile, [](Json& j) { j["format"] = "sheet"; }, "format", "not \"chargen-character\""},
        {"an unknown version", humangen_profile, [](Json& j) { j["version"] = 3; }, "version", "reads versions 1 and 2"},
        {"a record of another program", humangen_profile, [](Json& j) { j["program"] = "ALTERGEN"; }, "program",
         "a record of ALTERGEN"},
        {"no such program", beastgen_profile, [](Json& j) { j["program"] = "VORLE"; }, "program", "none of"},
        {"a wrong genotype", altergen_profile, [](Json& j) { j["genotype"] = "Pure Strain Human"; }, "genotype", "not"},
        {"a time of no shape", humangen_profile, [](Json& j) { j["made"] = "yesterday"; }, "made", "not a time"},
        {"a day February has not", humangen_profile, [](Json& j) { j["made"] = "2026-02-30T10:00:00Z"; }, "made",
         "no date and time of the calendar"},
        {"February 29 of a common year", humangen_profile, [](Json& j) { j["made"] = "2100-02-29T10:00:00Z"; }, "made",
         "no date"},
        {"an hour 24", humangen_profile, [](Json& j) { j["made"] = "2026-12-24T24:00:00Z"; }, "made", "no date"},
        {"a month 13", humangen_profile, [](Json& j) { j["made"] = "2026-13-01T10:00:00Z"; }, "made", "no date"},
        {"a leap second off a month's end", humangen_profile, [](Json& j) { j["made"] = "2026-12-24T21:05:60Z"; },
         "made", "no date"},
        {"a seed out of range", humangen_profile, [](Json& j) { j["seed"] = 4294967296LL; }, "seed", "outside"},
        {"a field missing", humangen_profile, [](Json& j) { j.erase("class"); }, "class", "missing"},
        {"a field unknown", humangen_profile, [](Json& j) { j["gold"] = 12; }, "gold", "not a field"},
        {"a mutant's field on a human", humangen_profile, [](Json& j) { j["mental_mutations"] = Json::array(); },
         "mental_mutations", "not a field of a HUMANGEN record"},
        {"a number as text", humangen_profile, [](Json& j) { j["attributes"]["dexterity"] = "12"; },
         "attributes.dexterity", "not a whole number"},
        {"an attribute out of the human range", humangen_profile, [](Json& j) { j["attributes"]["constitution"] = 6; },
         "attributes.constitution", "outside 7..21"},
        {"an altered CN below 8", altergen_profile, [](Json& j) { j["attributes"]["constitution"] = 7; },
         "attributes.constitution", "outside 8..18"},
        {"an animal's PS off its stock", beastgen_profile, [](Json& j) { j["attributes"]["physical_strength"] = 60; },
         "attributes.physical_strength", "outside"},
        {"a level above 1", humangen_profile, [](Json& j) { j["level"] = 2; }, "level", "outside 1..1"},
        {"a name too long", humangen_profile, [](Json& j) { j["name"] = "ABCDEFGHIJKLMNOPQRSTU"; }, "name",
         "longer than 20"},
        {"a name with a control code", humangen_profile, [](Json& j) { j["name"] = "Bob\x1b[2J"; }, "name", "control code"},
        {"a name the screen cannot show", humangen_profile, [](Json& j) { j["name"] = "Bob \u4e2d"; }, "name",
         "cannot show"},
        {"a class of another program", humangen_profile, [](Json& j) { j["class"] = "Esper"; }, "class",
         "not a class of HUMANGEN"},
        {"ratings that do not sum", humangen_profile,
         [](Json& j) { j["skills"][0]["rating"] = j["skills"][0]["rating"].get<int>() == 1 ? 2 : 1; }, "skills",
         "add up to"},
        {"a rating above 8", humangen_profile, [](Json& j) { j["skills"][0]["rating"] = 9; }, "skills[0].rating",
         "outside 1..8"},
        {"a skill of another class", humangen_profile, [](Json& j) { j["skills"][0]["name"] = "Hunting"; },
         "skills[0].name", "is not"},
        {"a derived value off its formula", humangen_profile,
         [](Json& j) { j["derived"]["ac"] = j["derived"]["ac"].get<int>() + 1; }, "derived.ac", "the rules give"},
        {"hit points no roll gives", humangen_profile, [](Json& j) { j["derived"]["hit_points"] = 1000; },
         "derived.hit_points", "outside"},
        {"an alliance of another program", humangen_profile, [](Json& j) { j["cryptic_alliance"] = "Zoopremists"; },
         "cryptic_alliance", "not an alliance of HUMANGEN"},
        {"a mutation not in the table", altergen_profile,
         [](Json& j) { j["mental_mutations"] = Json::array({Json{{"name", "Laser Eyes"}}}); },
         "mental_mutations[0].name", "not in the table"},
        {"an MP where the table has none", altergen_profile,
         [](Json& j) { j["mental_mutations"] = Json::array({Json{{"name", "Duality"}, {"mp", 10}, {"mhac", 0}}}); },
         "mental_mutations[0].mp", "has no power score"},
        {"a flagged mutation without its MP", altergen_profile, [](Json& j) { powered(j["mental_mutations"]).erase("mp"); },
         "mp", "missing"},
        {"an MHAC off its MP", altergen_profile,
         [](Json& j) {
             // Both numbers are set, so the case does not depend on what the seed rolled: an mp of
             // 18 calls for an mhac of 3, and 0 is given.
             Json& m = powered(j["mental_mutations"]);
             m["mp"] = 18;
             m["mhac"] = 0;
         },
         "mhac", "gives 3"},
        {"counts no draw gives", altergen_profile,
         [](Json& j) {
             // Duality is in the table and has no power score, so the entry is sound in itself and
             // the fault left to report is the count: no physical mutation and one mental.
             j["physical_mutations"] = Json::array();
             j["mental_mutations"] = Json::array({Json{{"name", "Duality"}}});
         },
         "physical_mutations", "cannot come from the draws"},
        {"a stock not in the table", beastgen_profile, [](Json& j) { j["stock"]["name"] = "Dragon"; }, "stock.name",
         "not an animal stock"},
        {"abilities of another stock", beastgen_profile, [](Json& j) { j["stock"]["natural_abilities"][0] = "Flies"; },
         "stock.natural_abilities", "not those of"},
        {"a characteristic not true or false", beastgen_profile, [](Json& j) { j["human_characteristics"]["speech"] = "Yes"; },
         "human_characteristics.speech", "not true or false"},
        {"not an object", humangen_profile, [](Json& j) { j = Json::array({1, 2}); }, "", "not a record object"},
    };
    for (const Refusal& r : cases) {
        const std::optional<RecordError> error = refusal_of(r);
        ASSERT_TRUE(error) << r.what;
        // The field is searched for and not compared whole, so "mp" also matches a path such as
        // mental_mutations[2].mp, whichever entry powered() picked.
        EXPECT_NE(error->field.find(r.field), std::string::npos) << r.what << ": " << error->field << ": " << error->reason;
        EXPECT_NE(error->reason.find(r.reason), std::string::npos) << r.what << ": " << error->field << ": " << error->reason;
    }
}

// The counterpart of the refused times above. 2000 divides by 400 and has a February 29, 2100 does
// not. A second 60 is taken at the end of June or December, but was refused on December 24.
TEST(Record, EveryTimeOfTheCalendarIsTaken) {
    for (const char* made : {"2028-02-29T00:00:00Z", "2000-02-29T12:00:00Z", "2026-12-31T23:59:59Z",
                             "2016-12-31T23:59:60Z", "2015-06-30T23:59:60Z", "0001-01-01T00:00:00Z"}) {
        // Only `profile` and `change` matter here; no error is expected, so the field and the
        // reason stay empty.
        const Refusal r{made, humangen_profile, [made](Json& j) { j["made"] = made; }, "", ""};
        const std::optional<RecordError> error = refusal_of(r);
        EXPECT_FALSE(error) << made << ": " << error->field << ": " << error->reason;
    }
}

// The text of a record must be one JSON value and mean one thing: no key
// given twice (the JSON library would keep the last), nothing after the
// value, and a syntax fault says where it is.
TEST(Record, TheTextIsReadStrictly) {
    const Character beast = random_character(beastgen_profile(), 5);
    // The indent of 2 puts each key on a line of its own, and the line and column numbers expected
    // below rest on that layout.
    const std::string record = record_json(beast, beastgen_profile(), {"2026-12-24T21:05:00Z", 5}, utf8_codec()).dump(2);
    // The record with `added` put before the first occurrence of `before`.
    const auto with = [&](std::string_view before, std::string_view added) {
        std::string text = record;
        // `before` must occur in the record, as insert() throws when find() has found nothing. The
        // first occurrence counts: for "rating" that is the first skill, hence skills[0].rating.
        text.insert(text.find(before), added);
        return text;
    };
    // The dump has no line break at its end, so the last line's number is the count of breaks plus
    // one. That line holds just the closing brace, which is why a NUL put after it is at column 2.
    const std::size_t lines = static_cast<std::size_t>(std::count(record.begin(), record.end(), '\n')) + 1;
    const std::string last_line = "line " + std::to_string(lines);
    struct Case {
        const char* what;
        // A std::string and not a C string, because two cases hold a NUL byte; their literals are
        // given with a length for the same reason.
        std::string text;
        const char* field;
        std::string reason;
    };
    const Case cases[] = {
        {"a program given twice", with("\"program\"", "\"program\": \"HUMANGEN\", "), "program", "is given twice"},
        {"a key spelled with an escape", with("\"program\"", "\"\\u0070rogram\": \"BEASTGEN\", "), "program",
         "is given twice"},
        {"a nested key given twice", with("\"dexterity\"", "\"dexterity\": 3, "), "attributes.dexterity", "is given twice"},
        {"a key twice in a list's entry", with("\"rating\"", "\"rating\": 1, "), "skills[0].rating", "is given twice"},
        {"a NUL and garbage after the record", record + std::string("\0garbage", 8), "",
         "is not JSON: " + last_line + ", column 2: a NUL byte"},
        {"a NUL inside the record", with("\"program\"", std::string("\0", 1)), "", "is not JSON: line 4, column 3: a NUL byte"},
        {"bytes after the record", record + "\n{}", "",
         "is not JSON: line " + std::to_string(lines + 1) +
             ", column 1: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"the column counted in characters", "{\"\xc3\xa9\": x}", "", "is not JSON: line 1, column 7: syntax error while parsing value - invalid literal"},
        {"a comma too many", "{\n  \"a\": 1,\n}", "", "is not JSON: line 3, column 1: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"cut short", record.substr(0, 40), "", "is not JSON: line 3, column 6: syntax error while parsing object key - invalid string: missing closing quote"},
        {"an empty file", "", "", "is not JSON: the file is empty"},
    };
    for (const Case& c : cases) {
        Character ch;
        RecordMeta meta;
        const std::optional<RecordError> error = read_record_text(c.text, beastgen_profile(), utf8_codec(), ch, meta);
        ASSERT_TRUE(error) << c.what;
        // Compared whole, unlike the refusals above, because the exact place and wording are what
        // this test is about.
        EXPECT_EQ(error->field, c.field) << c.what;
        EXPECT_EQ(error->reason, c.reason) << c.what;
    }
    Character ch;
    RecordMeta meta;
    // White space after the value is no garbage: the same record with blanks, tabs and line breaks
    // behind it is still taken.
    EXPECT_FALSE(read_record_text(record + "\n \t\r\n", beastgen_profile(), utf8_codec(), ch, meta)) << "blanks after it";
}

TEST(Record, ReadingTextThatIsNoJson) {
    Character ch;
    RecordMeta meta;
    // "null" is sound JSON but no record; the others fail as text, \xff\xfe because these bytes
    // cannot occur in UTF-8.
    for (const char* text : {"", "{", "{\"format\": \"chargen-character\",}", "\xff\xfe{}", "null"}) {
        const std::optional<RecordError> error = read_record_text(text, humangen_profile(), utf8_codec(), ch, meta);
        EXPECT_TRUE(error) << text;
    }
}

// Text nested, sized or filled past any record is refused before it is
// parsed, with the bound it passes; brackets and commas inside strings do
// not count.
TEST(Record, TextBeyondTheBoundsOfARecord) {
    Character ch;
    RecordMeta meta;
    const auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    const std::string nested_deep = nested(300000);
    // If the contents of strings counted, the 100 brackets would pass the depth bound and the
    // 20,000 commas the bound on values. The escaped quote checks that the string is not taken to
    // end there, with the two braces still inside it. The text is then parsed and refused for a
    // missing field.
    const std::string bracket_names = "{\"name\": \"" + std::string(100, '[') + std::string(20000, ',') + "\\\"{{\"}";
    // The name alone fills the bound, and the 12 characters around it take the text past it.
    const std::string too_large = "{\"name\": \"" + std::string(kLargestRecordBytes, 'a') + "\"}";
    // 900,004 bytes and two levels deep, so it keeps within the bounds on size and depth, and the
    // count of values has to stop it.
    std::string wide = "[";
    for (int i = 0; i < 300000; ++i) wide += "[],";
    wide += "[]]";
    // The keys all differ and the text stays below 1,048,576 bytes, so neither a key given twice
    // nor the size can be the reason for the refusal.
    std::string many_fields = "{";
    for (int i = 0; i < 80000; ++i) many_fields += "\"k" + std::to_string(i) + "\": 0,";
    many_fields += "\"k\": 0}";
    struct Case {
        const char* what;
        // Refers to the strings built above, so the large texts are not copied into the table;
        // they have to be named variables that outlive it.
        const std::string& text;
        const char* reason;
    };
    // The bound itself is allowed: 8 levels are parsed and then refused for being an array, while
    // 9 are refused for their depth.
    const std::string at_the_bound = nested(kDeepestRecord);
    const std::string past_the_bound = nested(kDeepestRecord + 1);
    const Case cases[] = {
        {"300,000 nested arrays", nested_deep, "nests more than 8 levels deep"},
        {"one level past the bound", past_the_bound, "nests more than 8 levels deep"},
        {"at the bound: read, and refused as no record", at_the_bound, "not a record object"},
        {"brackets in a string", bracket_names, "is missing"},
        {"more bytes than a record", too_large, "is more than 1048576 bytes"},
        {"a megabyte of empty arrays", wide, "holds more than 10000 values"},
        {"80,000 fields", many_fields, "holds more than 10000 values"},
    };
    for (const Case& c : cases) {
        const std::optional<RecordError> error = read_record_text(c.text, humangen_profile(), utf8_codec(), ch, meta);
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << c.what << ": " << error->field << ": " << error->reason;
    }
}

}  // namespace
}  // namespace gen
