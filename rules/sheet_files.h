// The character sheet as text files: the paper sheet as plain text, and a
// Markdown sheet for notes, forums and chat.
#pragma once

#include <string>

#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

// The paper sheet in UTF-8, each line ending in a line feed, no form feed.
std::string text_sheet(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec);

// A title with the name and genotype, tables for the attributes, the skills
// and the derived values, lists for the abilities and the mutations. With a
// roll code (of the character's record), the code under the alliance.
std::string markdown_sheet(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec,
                           std::string_view roll_code = {});

}  // namespace gen
