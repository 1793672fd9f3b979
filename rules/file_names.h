// The names of the files a character is kept in, on disk and as the web
// pages' downloads: NAME-YYYYMMDD-HHMMSS, with the name in the letters any
// file system, shell, archive and address takes as they are.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace gen {

// The name part: ASCII letters, digits and "_" as they are; a letter of the
// code page with a plain Latin base as that base ("\x8f" Å as "A", "\xe1" ß
// as "ss"); any other letter of the code page left out; every run of blanks,
// punctuation and signs one "-", none at either end. A name that keeps
// nothing is the program's.
std::string file_name_part(std::string_view cp437_name, std::string_view program);

// The whole stem: the name part, "-" and `local` (the time it was kept, as
// local time) as YYYYMMDD-HHMMSS.
std::string file_stem(std::string_view cp437_name, std::string_view program, const std::tm& local);

// The stem of a batch's file: the name part, "-" and the character's seed
// (the same batch makes the same names).
std::string seeded_file_stem(std::string_view cp437_name, std::string_view program, std::uint32_t seed);

}  // namespace gen
