// Placeholder until the window kit lands.
#include "winkit/kit.h"

#include <stdexcept>

namespace winkit {

Kit::Kit(pc::Pc& pc) : pc_(pc) {}
void Kit::INITWIND(i16, i16, i16, i16, i16) {}
void Kit::MAKEWIND(i16, const std::string&, i16, i16, i16, i16, i16, i16) {}
void Kit::KILLWIND(i16) {}
void Kit::PRINTWIND(const std::string&, i16&, i16) {}
void Kit::LINEWIND(i16, i16&) {}
void Kit::MEMWIND(i16, i16) {}
void Kit::KEYSOUND() {}
void Kit::SCROLL(const std::vector<std::string>&, const std::vector<std::string>&, const std::string&, i16,
                 const std::string&, i16&, i16& exitkey, i16) {
    pc_.read_key();
    exitkey = 13;
}
std::uint16_t Kit::GETKEY() { return pc_.read_key(); }
void Kit::MOUSEMODE(i16) {}
void Kit::MOUSEKEYS(i16, i16) {}
void Kit::MOUSERESET() {}

}  // namespace winkit
