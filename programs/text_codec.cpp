/*
 * Pairs the two platform conversions in one constant codec, which every caller shares by reference
 * for the whole run.
 */
#include "programs/text_codec.h"

#include "platform/cp437.h"

namespace gen {
namespace {

std::string to_utf8(std::string_view cp437) { return pc::sheet_to_utf8(cp437); }

std::optional<std::string> to_cp437(std::string_view utf8) { return pc::utf8_to_cp437(utf8); }

constexpr TextCodec kUtf8Codec{to_utf8, to_cp437};

}  // namespace

const TextCodec& utf8_codec() { return kUtf8Codec; }

}  // namespace gen
