// The character sheet as text files: the paper sheet as plain text, and a
// Markdown sheet for notes, forums and chat.
#pragma once

#include <string>
#include <string_view>

#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

// The paper sheet in UTF-8, each line ending in a line feed, no form feed.
std::string text_sheet(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec);

// A title with the name and genotype, tables for the attributes, the skills
// and the derived values, lists for the abilities and the mutations.
std::string markdown_sheet(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec);

// Text taken literally in Markdown (UTF-8 in, UTF-8 out): every character a
// reader could take for markup escaped, so that a name shows as typed.
std::string markdown_literal(std::string_view text);

}  // namespace gen
