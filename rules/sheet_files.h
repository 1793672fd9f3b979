// The character sheet as text files: the paper sheet as plain text, and a
// Markdown sheet for notes, forums and chat.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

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

// The files of a finished character, as --save writes them and the web pages
// offer them: the name they share (without its ending; made at the local
// time `local`), and each one's ending and bytes: the record, the paper
// sheet as text, the Markdown sheet.
struct CharacterFile {
    std::string ending;   // ".json", ".txt", ".md"
    std::string bytes;
};
struct CharacterFiles {
    std::string stem;
    std::vector<CharacterFile> files;
    Json record;   // what the .json holds, for the other forms made from it
    const std::string& bytes_of(std::string_view ending) const;
};
CharacterFiles character_files(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta,
                               const TextCodec& codec, const std::tm& local);
// Text taken literally in Markdown (UTF-8 in, UTF-8 out): every character a
// reader could take for markup escaped, so that a name shows as typed.
std::string markdown_literal(std::string_view text);

}  // namespace gen
