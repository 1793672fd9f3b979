// Prints the tables a record's values come from, as one JSON object, so that
// a test can hold share/character.schema.json against them: for each program
// its genotype, classes, alliances and attribute ranges; each class's skills
// and the results it cannot fail; the stocks; the mutations with and without a
// power score; and which characters a name may hold.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/cp437.h"
#include "programs/text_codec.h"
#include "rules/attributes.h"
#include "rules/build.h"
#include "rules/classes.h"
#include "rules/mutation_tables.h"
#include "rules/numbers.h"
#include "rules/random_choices.h"
#include "rules/record.h"
#include "rules/record_fields.h"
#include "rules/stock_table.h"

namespace {

using gen::Json;

std::string trimmed(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

Json texts(std::span<const std::string_view> list) {
    Json out = Json::array();
    for (const std::string_view t : list) out.push_back(std::string(t));
    return out;
}

// The lowest and highest each attribute can be, over every stock where the
// program has stocks.
Json attribute_ranges(const gen::GenotypeProfile& profile) {
    Json out = Json::object();
    for (int a = 0; a < gen::kAttributeCount; ++a) {
        int low = 1000, high = -1000;
        for (int k = 1; k <= (gen::is_animal(profile) ? gen::kStockRows : 1); ++k) {
            gen::Character ch;
            gen::start_character(ch, profile);
            if (gen::is_animal(profile)) gen::take_stock(ch, profile, k);
            const gen::AttributeRange r = gen::attribute_range(profile, ch, static_cast<gen::Attribute>(a));
            low = std::min<int>(low, r.low);
            high = std::max<int>(high, r.high);
        }
        out[gen::record_fields::kAttributeKeys[static_cast<std::size_t>(a)]] = {low, high};
    }
    return out;
}

Json mutations(std::span<const gen::MutationRow> rows) {
    Json out = {{"with_mp", Json::array()}, {"without_mp", Json::array()}, {"never_kept", Json::array()}};
    for (const gen::MutationRow& r : rows) {
        const std::string name = trimmed(gen::fitted(r.name, gen::kMutationNameWidth));
        const bool growth = name.find("Roll 2") != std::string::npos || name.find("Roll Two") != std::string::npos;
        out[growth ? "never_kept" : r.power_flag == 'Y' ? "with_mp" : "without_mp"].push_back(name);
    }
    return out;
}

}  // namespace

int main() {
    gen::load_stock_table();
    Json tables;
    for (const gen::GenotypeProfile* p : {&gen::humangen_profile(), &gen::altergen_profile(), &gen::beastgen_profile()}) {
        tables["programs"][std::string(p->program_name)] = {
            {"genotype", std::string(gen::genotype_name(p->genotype))},
            {"classes", texts(p->class_list)},
            {"alliances", texts(p->alliance_list)},
            {"attributes", attribute_ranges(*p)},
        };
    }
    for (const char* name : {"Enforcer", "Esper", "Examiner", "Scout"}) {
        const gen::ClassRecord& c = gen::class_record(name);
        Json skills = Json::array();
        for (int i = 0; i < c.skill_count; ++i) skills.push_back(std::string(c.skill_names[static_cast<std::size_t>(i)]));
        Json sure = Json::array();
        if (c.read_write_chance >= 100) sure.push_back("read_write");
        if (c.swim_chance >= 100) sure.push_back("swim");
        if (c.ride_chance >= 100) sure.push_back("ride");
        tables["classes"][name] = {{"skills", skills}, {"points", c.skill_points}, {"sure", sure}};
    }
    tables["stocks"] = Json::array();
    for (int k = 1; k <= gen::kStockRows; ++k) {
        const gen::StockRecord& s = gen::stock_row(k);
        tables["stocks"].push_back({{"name", trimmed(s.name)},
                                    {"natural_abilities", {trimmed(s.ability_1), trimmed(s.ability_2)}}});
    }
    tables["physical_mutations"] = mutations(gen::physical_mutation_rows());
    tables["mental_mutations"] = mutations(gen::mental_mutation_rows());
    // Each code of the code page as the record writes it, and whether the
    // reader takes it in a name: a character is made, and its record read
    // back with the name "a" + that character.
    gen::Character ch;
    gen::RandomChoices choices;
    gen::SeededSource source(1);
    gen::Dice dice(source);
    gen::build_character(ch, gen::humangen_profile(), choices, dice);
    Json record = gen::record_json(ch, gen::humangen_profile(), {"2026-01-01T00:00:00Z", std::nullopt}, gen::utf8_codec());
    tables["name_characters"] = Json::array();
    for (int code = 0; code < 256; ++code) {
        const std::string utf8 = gen::utf8_codec().to_utf8(std::string(1, static_cast<char>(code)));
        record["name"] = "a" + utf8;
        gen::Character back;
        gen::RecordMeta meta;
        const bool taken = !gen::read_record(record, gen::humangen_profile(), gen::utf8_codec(), back, meta);
        tables["name_characters"].push_back({{"code", code}, {"text", utf8}, {"taken", taken}});
    }
    std::puts(tables.dump(1).c_str());
    return 0;
}
