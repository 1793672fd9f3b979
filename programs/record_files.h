// Characters kept on disk: the three files of a saved character, written so
// that a crash or a full disk never leaves half a file and no file is ever
// overwritten; and a record file read back.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

// Creates DIR if it is missing and checks that files can be made in it;
// the reason when not.
std::optional<std::string> prepare_save_folder(const std::string& dir);

// The name part of the file names: ASCII letters, digits, "-" and "_" kept,
// every other character "_"; an empty name is the program's.
std::string file_name_part(std::string_view name, std::string_view program);

struct SavedCharacter {
    std::vector<std::string> paths;   // the files written
    std::string error;                // why the rest was not, if so
};

// Writes NAME-YYYYMMDD-HHMMSS.json, .txt and .md into DIR (local time of
// `when`), with -2, -3, ... before the extension where such files exist.
SavedCharacter save_character(const std::string& dir, const Character& ch, const GenotypeProfile& profile,
                              const RecordMeta& meta, std::time_t when);

// Text with every control code (C0, DEL and C1) written as a JSON escape,
// "\u001b", so that nothing quoted from a file or a command line can drive
// the terminal; a line feed among them, so the text stays one line.
std::string visible(std::string_view text);

// The time as a record states it: ISO 8601 in UTC.
std::string record_time(std::time_t when);

// How long a record given as a pipe (`--show <(jq . otter.json)`) may take
// to come through it in full.
inline constexpr int kPipeWaitMs = 30000;

// Reads a record file of `profile`'s program: a file, or a pipe that a
// program writes to (one that nothing writes to is refused at once). The
// message names the file, the field and the reason.
std::optional<std::string> load_character(const std::string& path, const GenotypeProfile& profile, Character& ch,
                                          RecordMeta& meta, int pipe_wait_ms = kPipeWaitMs);

}  // namespace gen
