// Records that keep how they were rolled, and --verify: records made at the
// screens (with rerolls and every kind of choice) and by --batch verify;
// every single-field edit of one fails naming that field; a record that
// cannot be verified, a file that is no record and files of mixed records
// end with their status.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "programs/batch.h"
#include "programs/driver.h"
#include "programs/text_codec.h"
#include "programs/verify_files.h"
#include "rules/build.h"
#include "rules/character_fields.h"
#include "rules/numbers.h"
#include "rules/record.h"
#include "rules/verification.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_host.h"
#include "tests/support/typed_choices.h"

namespace gen {
namespace {

// A fixed time, so a record made through the screens depends on the profile, seed and choices
// alone.
constexpr const char* kMade = "2026-12-24T21:05:00Z";

struct Made {
    std::string what;   // how it was made, for the messages
    // Not owned: it points to the object that the profile function returns by reference.
    const GenotypeProfile* profile;
    Json record;
};

// A record as --save writes it after a session at the screens.
Json typed_record(const GenotypeProfile& profile, std::uint32_t seed, const Choices& choices) {
    pc::TestHost host;
    // Queues the keys for the whole session before it starts, since the run reads them without
    // coming back here.
    testing::type_choices(host, profile, choices);
    pc::Pc pc(host);
    SeededSource source(seed);
    Json record;
    RunHooks hooks;
    // The session ends by an exception and returns nothing, so the record is taken in this hook.
    // If the hook did not run, the record would stay null, which the first test catches with
    // is_object().
    hooks.finished = [&](const Character& ch, const RollRecord& roll) {
        record = record_json(ch, profile, {kMade, seed, roll}, utf8_codec());
    };
    Character ch;
    // Any other ending, such as a script that runs out of keys, is reported as a failure under the
    // program's name.
    EXPECT_THROW(run_generator(profile, pc, source, ch, hooks), pc::ProgramStarted) << profile.program_name;
    return record;
}

// The lines --batch writes in JSON Lines.
std::vector<Json> batch_records(const GenotypeProfile& profile, int count, std::uint32_t seed) {
    // A temporary file that vanishes when closed. The rewind after the batch is needed to turn the
    // same stream from writing to reading.
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(run_batch(profile, count, BatchFormat::jsonl, seed, 0, out), 0);
    std::rewind(out);
    std::vector<Json> records;
    std::string line;
    // An int, so that EOF stays distinct from every byte value. A record is added when its newline
    // is read, so a last line without one would be left out and the list would come out short.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        records.push_back(Json::parse(line));
        line.clear();
    }
    std::fclose(out);
    return records;
}

// Sessions with rerolls and every kind of choice of each program; the
// ALTERGEN name is cut at 20 characters, where it ends in a blank.
std::vector<Made> made_records() {
    // Tests pick records by position, so the order matters: 0 to 2 are the HUMANGEN, ALTERGEN and
    // BEASTGEN sessions, then two batch records of each program in the same order, HUMANGEN's at 3
    // and 4, ALTERGEN's at 5 and 6, BEASTGEN's at 7 and 8.
    std::vector<Made> made;
    made.push_back({"HUMANGEN at the screens", &humangen_profile(),
                    typed_record(humangen_profile(), 7,
                                 {.rerolls = 3, .class_number = 2, .ratings = {4, 4, 4, 4}, .alliance = 1, .name = "Thorn"})});
    made.push_back({"ALTERGEN at the screens", &altergen_profile(),
                    typed_record(altergen_profile(), 11,
                                 {.rerolls = 1, .class_number = 3, .ratings = {1, 8, 3, 4}, .alliance = 3,
                                  .name = "Glowing in the dark x"})});
    made.push_back({"BEASTGEN at the screens", &beastgen_profile(),
                    typed_record(beastgen_profile(), 13,
                                 {.rerolls = 2, .stock = 40, .characteristics = {true, false, true, false}, .class_number = 1,
                                  .ratings = {4, 4, 4, 4, 4}, .alliance = 11, .name = "Whisker"})});
    for (const GenotypeProfile* p : {&humangen_profile(), &altergen_profile(), &beastgen_profile()})
        for (Json& r : batch_records(*p, 2, 5))
            made.push_back({std::string(p->program_name) + " --batch, seed " + std::to_string(r["seed"].get<int>()), p, r});
    return made;
}

TEST(Verify, RecordsMadeAtTheScreensAndByBatchVerify) {
    for (const Made& m : made_records()) {
        ASSERT_TRUE(m.record.is_object()) << m.what;
        const Verification v = verify_record(m.record, utf8_codec());
        EXPECT_EQ(v.verdict, Verdict::verified) << m.what << ": " << v.line;
        const std::string sets = std::to_string(m.record["choices"]["attribute_sets_turned_down"].get<int>());
        // Ends in " set" without the plural, so the same prefix fits "1 set" and "3 sets".
        const std::string start = "verified: rolled by " + std::string(m.profile->program_name) + " 1.0 with seed " +
                                  std::to_string(m.record["seed"].get<long long>()) + ", " + sets + " set";
        EXPECT_EQ(v.line.rfind(start, 0), 0u) << m.what << ": " << v.line;
        EXPECT_NE(v.line.find("roll code " + m.record["roll_code"].get<std::string>()), std::string::npos) << v.line;
        // What --show reads back, with the roll.
        Character ch;
        RecordMeta meta;
        // Checked for an error before the roll is used, since the comparison below needs both the
        // character and its roll to be filled in.
        const std::optional<RecordError> e = read_record(m.record, *m.profile, utf8_codec(), ch, meta);
        ASSERT_FALSE(e) << m.what << ": " << e->field << ": " << e->reason;
        ASSERT_TRUE(meta.roll);
        // Writing what was read must give the original record again, so a field lost or altered by
        // the reader shows up here.
        EXPECT_EQ(record_json(ch, *m.profile, meta, utf8_codec()), m.record) << m.what;
        // Its keys in another order, as `jq -S` writes them: the same record.
        const Json sorted = Json::parse(nlohmann::json(m.record).dump());
        EXPECT_EQ(verify_record(sorted, utf8_codec()).line, v.line) << m.what;
        EXPECT_FALSE(read_record(sorted, *m.profile, utf8_codec(), ch, meta)) << m.what;
    }
}

TEST(Verify, TheSessionsKeepTheirSetsTurnedDownAndTheNameAsTyped) {
    const std::vector<Made> made = made_records();
    EXPECT_EQ(made[0].record["choices"]["turned_down_sets"].size(), 3u);
    EXPECT_EQ(made[0].record["choices"]["made_by"], "player");
    // The typed name has 21 characters; the 20 that are kept end in the blank before the "x", and
    // the record must preserve that blank.
    EXPECT_EQ(made[1].record["choices"]["name"], "Glowing in the dark ");
    // Every die: seven a set, the kept one too, before any other throw.
    const Json& log = made[2].record["roll_log"];
    // Two sets turned down and one kept make three sets of seven throws, entries 0 to 20. Entry 14
    // therefore opens the kept set. The size is asserted first because the entries are then read
    // by index.
    ASSERT_GE(log.size(), 21u);
    // Cuts at the last ": ", so "Physical Strength: 5 on 2-8" gives "Physical Strength".
    const auto what_for = [&](std::size_t i) { const std::string t = log[i]; return t.substr(0, t.rfind(": ")); };
    EXPECT_EQ(what_for(0), "Physical Strength");
    EXPECT_EQ(what_for(14), "Physical Strength");
    EXPECT_NE(log[0].get<std::string>().find(" on 2-8"), std::string::npos) << log[0];
    bool hit_points = false, mutation = false;
    // Searches the whole log, because the test fixes no position for the throws that follow the
    // attributes.
    for (std::size_t i = 0; i < log.size(); ++i) {
        hit_points = hit_points || what_for(i) == "Hit Points";
        mutation = mutation || what_for(i) == "physical mutation 1";
    }
    EXPECT_TRUE(hit_points && mutation);
}

// Every value of the character in a record, leaf by leaf, with its path.
void leaves(const Json& v, const std::string& path, std::vector<std::pair<std::string, Json>>& out) {
    // Joins keys with a dot and adds list positions in brackets, as in "skills[0].rating". Values
    // are added in the order they stand in the record, and an empty list or object adds nothing.
    if (v.is_object()) {
        for (const auto& item : v.items()) leaves(item.value(), path.empty() ? item.key() : path + "." + item.key(), out);
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) leaves(v[i], path + "[" + std::to_string(i) + "]", out);
    } else {
        out.emplace_back(path, v);
    }
}

TEST(Verify, TheTableOfFieldsIsTheRecordsCharacter) {
    for (const Made& m : made_records()) {
        // A copy, because the untouched record is still needed for reading the character and for
        // looking up paths. The keys erased next are not values of the character and would have no
        // partner in the table.
        Json values = m.record;
        for (const char* key : {"format", "version", "program", "program_version", "genotype", "made", "seed", "level",
                                "choices", "roll_code", "roll_log"})
            values.erase(key);
        // The name by the table's rule: without trailing blanks.
        values["name"] = trimmed(values["name"].get<std::string>());
        std::vector<std::pair<std::string, Json>> in_record;
        leaves(values, "", in_record);
        Character ch;
        RecordMeta meta;
        ASSERT_FALSE(read_record(m.record, *m.profile, utf8_codec(), ch, meta)) << m.what;
        std::vector<std::pair<std::string, Json>> in_table;
        for (const CharacterField& f : character_fields(ch, *m.profile, utf8_codec())) in_table.emplace_back(f.path, f.value);
        // Compares paths, values and order together, so a field added to the record but not to the
        // table fails here, and so does the reverse.
        EXPECT_EQ(in_table, in_record) << m.what;
        // Each path must also lead to a value in the full record, so the paths are usable for
        // lookup and not just as labels.
        for (const auto& [path, value] : in_table) EXPECT_NE(at_path(m.record, path), nullptr) << path;
    }
}

// One edit of a record, and the field --verify must name.
struct Edit {
    const char* what;
    std::function<std::string(Json&)> apply;   // the field changed; "" where the record has none to change
};

// Gives a value that differs from the given one and lies in low to high, provided low is below
// high. For 4 to 18: 4 becomes 5, 11 becomes 4, and 20 becomes 18.
int other(int value, int low, int high) { return value == low ? low + 1 : (value > high ? high : low); }

// The first entry of either mutation list with a power score.
std::string powered_mp(Json& r) {
    // Looks through the physical list first and changes one entry only. A record may lack either
    // list, and an entry may have no score; if none is found, the empty result makes the test pass
    // over this edit.
    for (const char* side : {"physical_mutations", "mental_mutations"})
        if (r.contains(side))
            for (std::size_t i = 0; i < r[side].size(); ++i)
                if (r[side][i].contains("mp")) {
                    Json& mp = r[side][i]["mp"];
                    mp = other(mp.get<int>(), 3, 18);
                    return std::string(side) + "[" + std::to_string(i) + "].mp";
                }
    return "";
}

// Gives back not_this itself when the list offers nothing else, so a caller needs at least two
// different entries for a real change.
std::string first_of(const Json& list, const std::string& not_this) {
    for (const Json& e : list)
        if (e != not_this) return e.get<std::string>();
    return not_this;
}

// An edit changes one thing and leaves the values that depend on it as they were. The new values
// are mostly plausible ones, so it takes a comparison with the repeated roll, not a range check,
// to find them.
const Edit kEdits[] = {
    {"an attribute", [](Json& r) { r["attributes"]["dexterity"] = other(r["attributes"]["dexterity"].get<int>(), 4, 18); return "attributes.dexterity"; }},
    {"a rating", [](Json& r) { Json& x = r["skills"][0]["rating"]; x = other(x.get<int>(), 1, 8); return "skills[0].rating"; }},
    {"a derived value", [](Json& r) { r["derived"]["hit_points"] = r["derived"]["hit_points"].get<int>() + 1; return "derived.hit_points"; }},
    {"a derived value without dice", [](Json& r) { r["derived"]["ac"] = r["derived"]["ac"].get<int>() - 1; return "derived.ac"; }},
    {"a percentile", [](Json& r) { r["swim"] = !r["swim"].get<bool>(); return "swim"; }},
    {"a mutation", [](Json& r) -> std::string {
         if (!r.contains("physical_mutations") || r["physical_mutations"].empty()) return "";
         Json& name = r["physical_mutations"][0]["name"];
         // Picks the second name when the first is already there, so the edit cannot leave the
         // record unchanged. The stock and the alliance below are switched in the same way.
         name = name == "Night Vision" ? "Heightened Hearing" : "Night Vision";
         return "physical_mutations[0].name";
     }},
    {"its MP", powered_mp},
    {"the stock", [](Json& r) -> std::string {
         if (!r.contains("stock")) return "";
         r["stock"]["name"] = r["stock"]["name"] == "Otter" ? "Badger" : "Otter";
         return "stock.name";
     }},
    {"a logged die", [](Json& r) {
         // "Hit Points: 4 on 1-6" with another result in the range.
         Json& t = r["roll_log"][10];
         const std::string text = t;
         // The range is searched for after the last ": ", so a dash or an " on " in the purpose is
         // not mistaken for it. std::stoi stops at the first character that is no digit: "4 on
         // 1-6" gives 4.
         const std::size_t colon = text.rfind(": "), on = text.find(" on ", colon), dash = text.find('-', on);
         const int result = std::stoi(text.substr(colon + 2)), low = std::stoi(text.substr(on + 4)),
                   high = std::stoi(text.substr(dash + 1));
         // "Hit Points: 4 on 1-6" becomes "Hit Points: 1 on 1-6", and a shown 1 would become 2.
         // The entry keeps its form and range, so only the result is wrong.
         t = text.substr(0, colon + 2) + std::to_string(result == low ? std::min(low + 1, high) : low) + text.substr(on);
         return "roll_log[10]";
     }},
    {"what a die was for", [](Json& r) {
         const std::string text = r["roll_log"][3];
         // Keeps the result and the range: "Physical Strength: 5 on 2-8" becomes "Luck: 5 on 2-8".
         // The purpose of a throw has to match as well as its number.
         r["roll_log"][3] = "Luck" + text.substr(text.rfind(": "));
         return "roll_log[3]";
     }},
    {"the seed", [](Json& r) { r["seed"] = r["seed"].get<long long>() + 1; return "seed"; }},
    {"the class chosen", [](Json& r) {
         static const std::vector<std::string> classes = {"Enforcer", "Examiner", "Scout", "Esper", "Mutant"};
         // Gives "Enforcer", or "Examiner" when the record already has Enforcer.
         r["choices"]["class"] = first_of(Json(classes), r["choices"]["class"]);
         return "choices.class";
     }},
    {"the alliance chosen", [](Json& r) {
         r["choices"]["cryptic_alliance"] = r["choices"]["cryptic_alliance"] == "Seekers" ? "Restorationists" : "Seekers";
         return "choices.cryptic_alliance";
     }},
    {"a rating chosen", [](Json& r) { Json& x = r["choices"]["skill_ratings"][1]; x = other(x.get<int>(), 1, 8); return "choices.skill_ratings[1]"; }},
    {"an answer", [](Json& r) -> std::string {
         // Only some records hold these answers; the others skip the edit.
         if (!r["choices"].contains("human_characteristics")) return "";
         Json& speech = r["choices"]["human_characteristics"]["speech"];
         speech = !speech.get<bool>();
         return "choices.human_characteristics.speech";
     }},
    {"the name typed", [](Json& r) { r["choices"]["name"] = "Someone Else"; return "choices.name"; }},
    {"the name", [](Json& r) { r["name"] = "Someone Else"; return "name"; }},
    {"a set turned down", [](Json& r) -> std::string {
         Json& sets = r["choices"]["turned_down_sets"];
         // Without a set turned down there is nothing to edit, and sets[0] would not exist.
         if (sets.empty()) return "";
         Json& senses = sets[0]["senses"];
         senses = other(senses.get<int>(), 4, 18);
         return "choices.turned_down_sets[0].senses";
     }},
    {"a set fewer turned down", [](Json& r) -> std::string {
         Json& c = r["choices"];
         if (c["turned_down_sets"].empty()) return "";
         c["turned_down_sets"].erase(c["turned_down_sets"].size() - 1);
         // Keeps the count in step with the shortened list. Otherwise the mismatch between the two
         // would be the fault, as in the next edit, and not the surplus throws in the log.
         c["attribute_sets_turned_down"] = c["turned_down_sets"].size();
         return "roll_log";   // the log still has the set's seven throws
     }},
    {"the count turned down", [](Json& r) {
         // Raises the count but leaves the list: with three sets listed it now says four.
         r["choices"]["attribute_sets_turned_down"] = r["choices"]["attribute_sets_turned_down"].get<int>() + 1;
         return "choices.attribute_sets_turned_down";
     }},
    {"the roll code", [](Json& r) { r["roll_code"] = r["roll_code"] == "0000-0000" ? "0000-0001" : "0000-0000"; return "roll_code"; }},
    {"a die left out of the log", [](Json& r) { r["roll_log"].erase(r["roll_log"].size() - 1); return "roll_log"; }},
};

TEST(Verify, EverySingleFieldEditFailsNamingTheField) {
    for (const Made& m : made_records()) {
        for (const Edit& edit : kEdits) {
            // A fresh copy for each edit, so that one change is tested at a time and its message
            // cannot come from an earlier one.
            Json record = m.record;
            const std::string field = edit.apply(record);
            if (field.empty()) continue;
            const Verification v = verify_record(record, utf8_codec());
            EXPECT_EQ(v.verdict, Verdict::differs) << m.what << ", " << edit.what << ": " << v.line;
            EXPECT_NE(v.line.find(field), std::string::npos) << m.what << ", " << edit.what << ": " << v.line;
            // The result has to stay on one line, because the file check prints a line for each
            // record.
            EXPECT_EQ(v.line.find('\n'), std::string::npos) << v.line;
        }
    }
}

TEST(Verify, AForgedLogThatAgreesWithItselfButNotWithTheSeedFails) {
    for (const Made& m : made_records()) {
        // Another Physical Strength, in the log and the record alike, and
        // the values that follow from it: all consistent but the seed.
        Json record = m.record;
        for (Json& t : record["roll_log"]) {
            const std::string text = t;
            // Changes the throw in every set, turned down or kept, and leaves the other entries
            // alone.
            if (text.rfind("Physical Strength: ", 0) != 0) continue;
            const std::size_t on = text.find(" on ");
            // 19 is the length of "Physical Strength: ", so the number starts there.
            const int shown = std::stoi(text.substr(19));
            const int high = std::stoi(text.substr(text.find('-', on) + 1));
            // Moves the result by one and stays in the range: on 2-8 a 5 becomes 6 and an 8
            // becomes 7. The entry is still well formed, so reading the log alone does not give it
            // away.
            t = text.substr(0, 19) + std::to_string(shown == high ? shown - 1 : shown + 1) + text.substr(on);
        }
        Character ch;
        RecordMeta meta;
        ASSERT_FALSE(read_record(m.record, *m.profile, utf8_codec(), ch, meta));
        const Verification v = verify_record(record, utf8_codec());
        EXPECT_EQ(v.verdict, Verdict::differs) << m.what;
        EXPECT_NE(v.line.find("roll_log"), std::string::npos) << v.line;
    }
}

TEST(Verify, RecordsThatCannotBeVerifiedOrAreNone) {
    const Json good = made_records()[0].record;
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        Verdict verdict;
        const char* words;
    };
    // Two verdicts are kept apart. A record of the right kind that lacks something needed to roll
    // it again, or has another version, is unverifiable; one with a foreign format or program, or
    // that is no object, is not a record.
    const Case cases[] = {
        {"a version 1 record", [](Json& r) {
             // Turns the good record into the older form by removing the four fields that version
             // 1 does not have, besides changing the number.
             for (const char* key : {"program_version", "choices", "roll_code", "roll_log"}) r.erase(key);
             r["version"] = 1;
         }, Verdict::unverifiable, "version 1"},
        {"no choices", [](Json& r) { r.erase("choices"); }, Verdict::unverifiable, "choices is missing"},
        {"no roll log", [](Json& r) { r.erase("roll_log"); }, Verdict::unverifiable, "roll_log is missing"},
        {"other rules", [](Json& r) { r["program_version"] = "0.9"; }, Verdict::unverifiable, "program_version is \"0.9\""},
        {"a later format", [](Json& r) { r["version"] = 3; }, Verdict::unverifiable, "version is 3"},
        {"another kind of file", [](Json& r) { r["format"] = "chargen-sheet"; }, Verdict::not_a_record, "format is"},
        {"no program of ours", [](Json& r) { r["program"] = "MONSTERGEN"; }, Verdict::not_a_record, "program is"},
        {"a list", [](Json& r) { r = Json::array({1}); }, Verdict::not_a_record, "not a record object"},
    };
    for (const Case& c : cases) {
        Json record = good;
        c.change(record);
        const Verification v = verify_record(record, utf8_codec());
        EXPECT_EQ(v.verdict, c.verdict) << c.what << ": " << v.line;
        EXPECT_NE(v.line.find(c.words), std::string::npos) << c.what << ": " << v.line;
    }
    // Text that breaks off cannot be parsed at all; it gets a verdict like any other input, with
    // no exception for the caller to handle.
    const Verification broken = verify_record_text("{\"format\": ", utf8_codec());
    EXPECT_EQ(broken.verdict, Verdict::not_a_record);
    EXPECT_NE(broken.line.find("is not JSON"), std::string::npos) << broken.line;
}

// --show reads the new fields as strictly as the old.
TEST(Verify, TheReaderRefusesBrokenRollFields) {
    // The BEASTGEN session is used because it has a stock and sets turned down, which some of the
    // changes need to be there.
    const Made made = made_records()[2];
    struct Case {
        std::function<void(Json&)> change;
        const char* field;
    };
    // Some faults are named at a place other than the changed one: a chosen class that disagrees
    // with the character is reported at "class", and version 1 with the newer fields left in at
    // "program_version". The log entries fail for a reversed range, a range that is no pair of
    // numbers, a result of 9 on 2-8, a control character, a missing purpose and a wrong type.
    const Case cases[] = {
        {[](Json& r) { r["roll_code"] = "ABCD-EFGH"; }, "roll_code"},
        {[](Json& r) { r["choices"]["class"] = r["class"] == "Esper" ? "Mutant" : "Esper"; }, "class"},
        {[](Json& r) { r["choices"]["made_by"] = "robot"; }, "choices.made_by"},
        {[](Json& r) { r["choices"]["luck"] = 1; }, "choices.luck"},
        {[](Json& r) { r["choices"]["attribute_sets_turned_down"] = 5; }, "choices.attribute_sets_turned_down"},
        {[](Json& r) { r["choices"]["turned_down_sets"][0]["dexterity"] = 99; }, "choices.turned_down_sets[0].dexterity"},
        {[](Json& r) { r["choices"]["skill_ratings"][0] = 9; }, "choices.skill_ratings[0]"},
        {[](Json& r) { r["choices"]["stock"] = "Dragon"; }, "choices.stock"},
        {[](Json& r) { r["roll_log"][0] = "Physical Strength: 5 on 8-2"; }, "roll_log[0]"},
        {[](Json& r) { r["roll_log"][0] = "Physical Strength: 5 on d6"; }, "roll_log[0]"},
        {[](Json& r) { r["roll_log"][0] = "Physical Strength: 9 on 2-8"; }, "roll_log[0]"},
        {[](Json& r) { r["roll_log"][0] = "PS\u001b[2J: 5 on 2-8"; }, "roll_log[0]"},
        {[](Json& r) { r["roll_log"][0] = "5 on 2-8"; }, "roll_log[0]"},
        {[](Json& r) { r["roll_log"][0] = Json::object({{"for", "Physical Strength"}}); }, "roll_log[0]"},
        {[](Json& r) { r.erase("roll_log"); }, "roll_log"},
        {[](Json& r) { r.erase("seed"); }, "seed"},
        {[](Json& r) { r["program_version"] = "one"; }, "program_version"},
        {[](Json& r) { r["version"] = 1; }, "program_version"},
    };
    for (const Case& c : cases) {
        Json record = made.record;
        c.change(record);
        Character ch;
        RecordMeta meta;
        const std::optional<RecordError> e = read_record(record, beastgen_profile(), utf8_codec(), ch, meta);
        // Stops here if the reader accepted the record, since the next line uses the error. The
        // field must match exactly, unlike the search in a message used for verification.
        ASSERT_TRUE(e) << c.field;
        EXPECT_EQ(e->field, c.field) << e->reason;
    }
}

// Gives the whole text of a stream just written to, and leaves closing it to the caller.
std::string written(std::FILE* out) {
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
    return text;
}

TEST(Verify, FilesOfMixedRecordsEndWithTheWorst) {
    testing::TempFolder folder;
    const std::vector<Made> made = made_records();
    // Positions 3 and 4 are the HUMANGEN batch records and 5 is the first from ALTERGEN, so the
    // files below mix programs as well as verdicts.
    Json edited = made[3].record;
    edited["attributes"]["senses"] = other(edited["attributes"]["senses"].get<int>(), 4, 18);
    Json old = made[4].record;
    for (const char* key : {"program_version", "choices", "roll_code", "roll_log"}) old.erase(key);
    old["version"] = 1;
    const auto file = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary that ends with this statement, so the file is flushed and
        // closed before its path is returned.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // Written over several lines, unlike the .jsonl files, whose records must take one line each.
    // Both layouts have to be recognised.
    const std::string good = file("good.json", made[0].record.dump(2) + "\n");
    const std::string lines = file("lines.jsonl", made[3].record.dump() + "\n" + made[4].record.dump() + "\n");
    const std::string unverifiable = file("old.jsonl", made[3].record.dump() + "\n" + old.dump() + "\n");
    const std::string differing = file("mixed.jsonl", old.dump() + "\n" + edited.dump() + "\n" + made[5].record.dump() + "\n");
    const std::string array = file("array.json", Json::array({made[5].record, old}).dump(2));
    const std::string broken = file("broken.json", "{\"format\": \"chargen-character\",\n");
    const std::string hostile = file("n\x1b[2Jame.json", "[]");
    struct Case {
        std::vector<std::string> files;
        int status;
        std::vector<std::string> lines;   // the start of each line after the file's name
    };
    // The status is that of the worst record, which is not the highest number: 0 if all verify, 3
    // for one that cannot be verified, 1 for one that differs, 65 for a file that cannot be read
    // or is no record. So an old and an edited record together give 1. A single record is named by
    // its file, one of several lines by ":2", an array entry by "[1]". Later files are still
    // checked after a broken one.
    const Case cases[] = {
        {{good}, 0, {good + ": verified: rolled by HUMANGEN 1.0 with seed 7, 3 sets of attributes turned down, roll code "}},
        {{lines}, 0, {lines + ":1: verified", lines + ":2: verified"}},
        {{unverifiable}, 3, {unverifiable + ":1: verified", unverifiable + ":2: a version 1 record"}},
        {{differing}, 1, {differing + ":1: a version 1", differing + ":2: attributes.senses is ", differing + ":3: verified"}},
        {{array, good}, 3, {array + "[0]: verified", array + "[1]: a version 1", good + ": verified"}},
        {{differing, broken, good}, 65, {differing + ":1:", differing + ":2:", differing + ":3:", broken + ": is not JSON", good + ":"}},
        {{folder / "none.json"}, 65, {folder / "none.json: cannot be read: No such file or directory"}},
        {{hostile}, 65, {folder / "n\\u001b[2Jame.json: is an empty list"}},
    };
    for (const Case& c : cases) {
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(verify_files(c.files, out), c.status) << c.files[0];
        const std::string text = written(out);
        std::fclose(out);
        std::vector<std::string> got;
        // Takes only text that ends in a newline, so an unfinished last line would be missing from
        // the count below.
        for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
            got.push_back(text.substr(from, end - from));
        // Asserted before the loop, which uses one index for both lists.
        ASSERT_EQ(got.size(), c.lines.size()) << text;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(c.lines[i], 0), 0u) << got[i];
    }
}

}  // namespace
}  // namespace gen
