#include "rules/file_names.h"

#include <cstdio>

namespace gen {
namespace {

// The letters of code page 437's upper half that have a plain Latin base,
// with that base; the code page's other letters (Greek, the ordinal signs)
// have none and are left out of a file name, as are its signs and lines.
struct Transliteration {
    unsigned char code;
    std::string_view ascii;
};
constexpr Transliteration kLatinBases[] = {
    {0x80, "C"}, {0x81, "u"}, {0x82, "e"},  {0x83, "a"},  {0x84, "a"}, {0x85, "a"}, {0x86, "a"}, {0x87, "c"},  // Ç ü é â ä à å ç
    {0x88, "e"}, {0x89, "e"}, {0x8a, "e"},  {0x8b, "i"},  {0x8c, "i"}, {0x8d, "i"}, {0x8e, "A"}, {0x8f, "A"},  // ê ë è ï î ì Ä Å
    {0x90, "E"}, {0x91, "ae"}, {0x92, "AE"}, {0x93, "o"}, {0x94, "o"}, {0x95, "o"}, {0x96, "u"}, {0x97, "u"},  // É æ Æ ô ö ò û ù
    {0x98, "y"}, {0x99, "O"}, {0x9a, "U"},  {0x9f, "f"},                                                      // ÿ Ö Ü ƒ
    {0xa0, "a"}, {0xa1, "i"}, {0xa2, "o"},  {0xa3, "u"},  {0xa4, "n"}, {0xa5, "N"},                           // á í ó ú ñ Ñ
    {0xe1, "ss"},                                                                                             // ß
};

enum class Kind { kept, separator, dropped };

Kind kind_of(unsigned char c, std::string_view& ascii) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') return Kind::kept;
    if (c < 0x80) return Kind::separator;
    for (const Transliteration& t : kLatinBases)
        if (t.code == c) {
            ascii = t.ascii;
            return Kind::kept;
        }
    return Kind::dropped;
}

}  // namespace

std::string file_name_part(std::string_view cp437_name, std::string_view program) {
    std::string part;
    bool apart = false;   // a separator since the last letter kept
    for (const char c : cp437_name) {
        const auto code = static_cast<unsigned char>(c);
        std::string_view ascii(&c, 1);
        const Kind kind = kind_of(code, ascii);
        if (kind == Kind::separator) apart = true;
        if (kind != Kind::kept) continue;
        if (apart && !part.empty()) part += '-';
        apart = false;
        part += ascii;
    }
    return part.empty() ? std::string(program) : part;
}

std::string file_stem(std::string_view cp437_name, std::string_view program, const std::tm& local) {
    // snprintf rather than strftime: strftime is a large part of the web
    // pages' script.
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return file_name_part(cp437_name, program) + stamp;
}

std::string seeded_file_stem(std::string_view cp437_name, std::string_view program, std::uint32_t seed) {
    return file_name_part(cp437_name, program) + "-" + std::to_string(seed);
}

}  // namespace gen
