// A character as an actor of Foundry Virtual Tabletop's generic system,
// "Simple World-Building" (worldbuilding 0.8.2, for Foundry 10 and 11): the
// file an actor's "Import Data" takes.
#pragma once

#include <string_view>

#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

// The system and the versions the actors are written for.
inline constexpr std::string_view kFoundrySystem = "worldbuilding";
inline constexpr std::string_view kFoundrySystemVersion = "0.8.2";
inline constexpr std::string_view kFoundryCoreVersion = "11.315";

// The actor of a record: the record's values as grouped attributes (the
// seven attributes, the derived values, the percentile results, the human
// characteristics, and the record's facts such as class and seed as text),
// hit points as the actor's health, the mutations, skills and natural
// abilities as items, and a biography in HTML. Made from the record as JSON,
// so that a value the record gains is an attribute too.
Json foundry_actor(const Json& record, const GenotypeProfile& profile);

}  // namespace gen
