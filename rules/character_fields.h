// Every value of a character as its record holds it, by the record's JSON
// path ("attributes.dexterity", "mental_mutations[2].mp"): the one list for
// whatever compares or picks characters field by field.
#pragma once

#include <string>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

struct CharacterField {
    std::string path;
    Json value;   // as the record writes it
};

// In the order of the record; the lists entry by entry (a list's length is
// that of its entries). The name is without its trailing blanks: a name cut
// at 20 characters may end in one, and a record need not keep it.
std::vector<CharacterField> character_fields(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec);

}  // namespace gen
