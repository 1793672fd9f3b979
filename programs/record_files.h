// Characters kept on disk: the three files of a saved character, written so
// that a crash or a full disk never leaves half a file and no file is ever
// overwritten; and a record file read back.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

// Whether DIR can be made (where it is missing) and files made in it,
// found without making anything; the reason when not.
std::optional<std::string> check_save_folder(const std::string& dir);

// Creates DIR if it is missing and checks that files can be made in it;
// the reason when not.
std::optional<std::string> prepare_save_folder(const std::string& dir);

struct SavedCharacter {
    std::vector<std::string> paths;   // the files written
    std::string error;                // why the rest was not, if so
};

// Writes NAME-YYYYMMDD-HHMMSS.json, .txt and .md into DIR (local time of
// `when`), with -2, -3, ... before the extension where such files exist.
SavedCharacter save_character(const std::string& dir, const Character& ch, const GenotypeProfile& profile,
                              const RecordMeta& meta, std::time_t when);

// The same with more files beside the three, each an extension (".pdf")
// and its bytes.
struct ExtraFile {
    std::string extension;
    std::string bytes;
};
SavedCharacter save_character(const std::string& dir, const Character& ch, const GenotypeProfile& profile,
                              const RecordMeta& meta, std::time_t when, const std::vector<ExtraFile>& more);
// Writes BYTES into DIR as STEM + EXTENSION, or STEM-2 + EXTENSION, ...
// where such a file exists, as save_character writes each of its files;
// the path written, or the reason in `error`.
std::string save_file(const std::string& dir, const std::string& stem, const std::string& extension,
                      std::string_view bytes, std::string& error);

// Writes all of `bytes` to `fd` (again after a signal); false when a write
// fails.
bool write_all(int fd, std::string_view bytes);

// Text with every control code (C0, DEL and C1) written as a JSON escape,
// "\u001b", so that nothing quoted from a file or a command line can drive
// the terminal; a line feed among them, so the text stays one line.
std::string visible(std::string_view text);

// How long a record given as a pipe (`--show <(jq . otter.json)`) may take
// to come through it in full.
inline constexpr int kPipeWaitMs = 30000;

// Writes a new file at `path` in full, or nothing: never over a file that
// exists (nor one that appears meanwhile). The reason when not.
std::optional<std::string> write_new_file(const std::string& path, std::string_view bytes);

// Whether anything (a file, a link, a folder) has that name.
bool path_exists(const std::string& path);

// Reads a record file of `profile`'s program: a file, or a pipe that a
// program writes to (one that nothing writes to is refused at once). The
// message names the file, the field and the reason.
std::optional<std::string> load_character(const std::string& path, const GenotypeProfile& profile, Character& ch,
                                          RecordMeta& meta, int pipe_wait_ms = kPipeWaitMs);

}  // namespace gen
