#include "programs/text_codec.h"

#include <cstdint>

#include "platform/cp437.h"

namespace gen {
namespace {

std::string to_utf8(std::string_view cp437) { return pc::sheet_to_utf8(cp437); }

// One scalar from `text` at `at`, strictly: no overlong forms, no surrogates,
// nothing past U+10FFFF. nullopt for a fault.
std::optional<char32_t> next_scalar(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    int extra = 0;
    char32_t scalar = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        scalar = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        scalar = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        scalar = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() - at <= static_cast<std::size_t>(extra)) return std::nullopt;   // cut short
    for (int i = 1; i <= extra; ++i) {
        const std::uint8_t b = byte(at + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        scalar = (scalar << 6) | (b & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    const char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (scalar < lowest[extra] || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) return std::nullopt;
    return scalar;
}

std::optional<std::string> to_cp437(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> scalar = next_scalar(utf8, at);
        if (!scalar) return std::nullopt;
        if (*scalar < 0x80) {
            out.push_back(static_cast<char>(*scalar));
            continue;
        }
        const std::optional<std::uint8_t> code = pc::unicode_to_cp437(*scalar);
        if (!code) return std::nullopt;
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

constexpr TextCodec kUtf8Codec{to_utf8, to_cp437};

}  // namespace

const TextCodec& utf8_codec() { return kUtf8Codec; }

}  // namespace gen
