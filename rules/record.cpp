#include "rules/numbers.h"
#include "rules/record.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "rules/record_fields.h"

namespace gen {
namespace {

using namespace record_fields;

Json mutation_list(const std::array<MutationEntry, kMutationSlots>& slots, const std::array<i16, kMutationSlots>& mp,
                   const std::array<i16, kMutationSlots>* mhac, i16 count) {
    Json list = Json::array();
    for (int i = 0; i < std::clamp<int>(count, 0, kMutationSlots); ++i) {
        const auto s = static_cast<std::size_t>(i);
        Json m = {{"name", trimmed(slots[s].name)}};
        if (slots[s].has_power()) {
            m["mp"] = mp[s];
            if (mhac) m["mhac"] = (*mhac)[s];
        }
        list.push_back(std::move(m));
    }
    return list;
}

}  // namespace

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

std::string_view genotype_name(Genotype genotype) {
    switch (genotype) {
    case Genotype::pure_strain_human: return "Pure Strain Human";
    case Genotype::altered_human: return "Altered Human";
    case Genotype::mutated_animal: return "Mutated Animal";
    }
    return "";
}

const GenotypeProfile* profile_named(std::string_view program) {
    for (const GenotypeProfile* p : {&humangen_profile(), &altergen_profile(), &beastgen_profile()})
        if (p->program_name == program) return p;
    return nullptr;
}

Json record_json(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, const TextCodec& codec) {
    Json j;
    j["format"] = std::string(kRecordFormat);
    j["version"] = kRecordVersion;
    j["program"] = std::string(profile.program_name);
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
    for (const Derived& f : kDerived)
        if (!f.animal_only || is_animal(profile)) derived[f.key] = ch.*f.value;
    j["cryptic_alliance"] = ch.alliance_name;
    return j;
}

}  // namespace gen
