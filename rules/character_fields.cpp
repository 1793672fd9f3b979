/*
 * Flattens a character into a list of path and value pairs. The fields are added in one pass, with
 * the animal and mutation parts included where the profile has them; entry builds the indexed
 * paths and add_mutations serves both mutation lists. Yes/No texts become booleans, and tables of
 * keys and member pointers drive the characteristics, the percentile results and the derived
 * values.
 */
#include "rules/character_fields.h"

#include <algorithm>

#include "rules/numbers.h"
#include "rules/record_fields.h"

namespace gen {
namespace {

using namespace record_fields;

// The list "skills" with index 0 and key "name" gives skills[0].name; an empty key leaves just
// skills[0].
std::string entry(std::string_view list, int i, std::string_view key) {
    std::string path(list);
    path.append("[").append(std::to_string(i)).append("]");
    if (!key.empty()) path.append(".").append(key);
    return path;
}

void add_mutations(std::vector<CharacterField>& fields, std::string_view list,
                   const std::array<MutationEntry, kMutationSlots>& slots, const std::array<i16, kMutationSlots>& mp,
                   const std::array<i16, kMutationSlots>* mhac, i16 count) {
    // slots_used limits the count to 0 through 15, so a stray count cannot index past the arrays.
    for (int i = 0; i < static_cast<int>(slots_used(count)); ++i) {
        const auto s = static_cast<std::size_t>(i);
        fields.push_back({entry(list, i, "name"), trimmed(slots[s].name)});
        // A mutation without a power score gets no mp or mhac field at all, rather than a zero.
        if (!slots[s].has_power()) continue;
        fields.push_back({entry(list, i, "mp"), mp[s]});
        if (mhac) fields.push_back({entry(list, i, "mhac"), (*mhac)[s]});
    }
}

}  // namespace

std::vector<CharacterField> character_fields(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec) {
    std::vector<CharacterField> fields;
    fields.push_back({"name", codec.to_utf8(trimmed(ch.character_name))});
    if (is_animal(profile)) {
        fields.push_back({"stock.name", trimmed(ch.stock.name)});
        fields.push_back({"stock.natural_abilities[0]", trimmed(ch.stock.ability_1)});
        fields.push_back({"stock.natural_abilities[1]", trimmed(ch.stock.ability_2)});
    }
    for (int a = 0; a < kAttributeCount; ++a)
        fields.push_back({std::string("attributes.") + kAttributeKeys[static_cast<std::size_t>(a)],
                          ch.attributes[static_cast<std::size_t>(a)]});
    if (is_animal(profile))
        for (const Characteristic& f : kCharacteristics)
            fields.push_back({std::string("human_characteristics.") + f.key, ch.*f.answer == "Yes"});
    if (has_mutations(profile)) {
        add_mutations(fields, "physical_mutations", ch.physical_mutations, ch.physical_mp, nullptr, ch.physical_count);
        add_mutations(fields, "mental_mutations", ch.mental_mutations, ch.mental_mp, &ch.mental_mhac, ch.mental_count);
    }
    fields.push_back({"class", ch.class_name});
    for (int i = 0; i < ch.skill_count; ++i) {
        fields.push_back({entry("skills", i, "name"), ch.skill_names[static_cast<std::size_t>(i)]});
        fields.push_back({entry("skills", i, "rating"), ch.skill_ratings[static_cast<std::size_t>(i)]});
    }
    // A failed roll is stored as "No " with a trailing blank, so the test is against "Yes".
    for (const Percentile& f : kPercentiles) fields.push_back({f.key, ch.*f.result == "Yes"});
    // Values marked animal_only are left out for the other genotypes, so the number of fields
    // depends on the profile.
    for (const Derived& f : kDerived)
        if (!f.animal_only || is_animal(profile)) fields.push_back({std::string("derived.") + f.key, ch.*f.value});
    fields.push_back({"cryptic_alliance", ch.alliance_name});
    return fields;
}

}  // namespace gen
