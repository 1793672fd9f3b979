/*
 * Walks the text one UTF-8 character at a time, copies the plain ones through and spells out each
 * byte of the others as an escape. The limit counts characters of the input, not bytes of the
 * result, which can be longer.
 */
#include "platform/terminal/message_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace term {
namespace {

void append_escape(std::string& out, unsigned char byte) {
    switch (byte) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    case 0x1b: out += "\\e"; return;
    case '\\': out += "\\\\"; return;
    default: break;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

}  // namespace

std::string escaped_for_message(std::string_view text, std::size_t longest) {
    std::string out;
    std::size_t shown = 0;   // characters and escapes so far
    std::size_t at = 0;
    while (at < text.size()) {
        // Tested only while text is left, so a text of exactly `longest` characters gets no dots.
        if (shown == longest) {
            out += "...";
            break;
        }
        const pc::Utf8Character c = pc::first_utf8(text.substr(at));
        // U+009B is two bytes in UTF-8 and comes out as \xc2\x9b, yet counts once towards the
        // limit.
        const bool plain = c.kind == pc::Utf8Character::Kind::character && c.scalar >= 0x20 && c.scalar != 0x7f &&
                           c.scalar != '\\' && !(c.scalar >= 0x80 && c.scalar <= 0x9f);
        if (plain)
            out.append(text.substr(at, c.length));
        else
            for (std::size_t k = 0; k < c.length; ++k) append_escape(out, static_cast<unsigned char>(text[at + k]));
        at += c.length;
        ++shown;
    }
    return out;
}

}  // namespace term
