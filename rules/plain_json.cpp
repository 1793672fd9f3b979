#include "rules/plain_json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace gen {
namespace {

// Depth counts from 0 at the outermost value, so 64 containers may nest and the 65th is refused.
// The limit also bounds the recursion of both the reader and free_from_leaves.
constexpr int kDeepest = 64;

// The bytes a string holds as they are: printable ASCII but the quote and
// the backslash.
constexpr auto kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    // JSON lets this byte stand unescaped, and skip_plain_words passes it too, so the two must
    // agree on it.
    plain[0x7f] = true;
    return plain;
}();

class PlainReader {
public:
    // The text must be one value with nothing but blanks around it. On false the value may be half
    // written; read_plain_json clears it.
    bool whole(std::string_view text, Json& value) {
        at_ = text.data();
        end_ = text.data() + text.size();
        blanks();
        if (!read_value(value, 0)) return false;
        blanks();
        return at_ == end_;
    }

private:
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    std::string key_;   // the key being read, its room kept

    void blanks() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\t' || *at_ == '\r')) ++at_;
    }
    bool word(std::string_view w) {
        // The length is compared first, so the view never reaches past the end of the text.
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }
    static bool continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xbf) {
        return c >= low && c <= high;
    }
    // The bytes of one UTF-8 character starting at `at_` as RFC 3629 has
    // them (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool utf8_character() {
        const auto left = end_ - at_;
        const auto* u = reinterpret_cast<const unsigned char*>(at_);
        const unsigned char c = u[0];
        int length = 0;
        // The narrower ranges for the second byte carry the rules: after e0 it starts at a0 and
        // after f0 at 90 (no overlong forms), after ed it ends at 9f (no surrogates), after f4 at
        // 8f (nothing past U+10FFFF). Each test of left comes before the bytes it covers are read.
        if (c >= 0xc2 && c <= 0xdf)
            length = left >= 2 && continuation(u[1]) ? 2 : 0;
        else if (c >= 0xe0 && c <= 0xef)
            length = left >= 3 &&
                             continuation(u[1], c == 0xe0 ? 0xa0 : 0x80, c == 0xed ? 0x9f : 0xbf) && continuation(u[2])
                         ? 3
                         : 0;
        else if (c >= 0xf0 && c <= 0xf4)
            length = left >= 4 && continuation(u[1], c == 0xf0 ? 0x90 : 0x80, c == 0xf4 ? 0x8f : 0xbf) &&
                             continuation(u[2]) && continuation(u[3])
                         ? 4
                         : 0;
        // A malformed character has length 0, so the cursor stays on it and read_string refuses
        // the text there.
        at_ += length;
        return length != 0;
    }
    // Past the eight-byte words that hold only plain bytes (no quote, no
    // backslash, no control character, nothing past ASCII): most of a
    // record's text, told eight bytes at a time.
    void skip_plain_words() {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        // Taking 1 from a zero byte borrows and sets its high bit, while ~x rules out bytes that
        // had it set already. The result is nonzero exactly when some byte of x is zero.
        const auto has_zero_byte = [](std::uint64_t x) { return ((x - ones) & ~x & highs) != 0; };
        while (end_ - at_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at_, 8);
            // The xor turns the byte looked for into zero: 0x22 ^ 0x22 is 0 for a quote. The last
            // test finds bytes below 0x20 in the same way. They tell only that such a byte is in
            // the word, not where, so the cursor stays and the byte loop in read_string finds it;
            // byte order does not matter.
            if ((word & highs) != 0 || has_zero_byte(word ^ (ones * '"')) || has_zero_byte(word ^ (ones * '\\')) ||
                ((word - ones * 0x20) & ~word & highs) != 0)
                return;
            at_ += 8;
        }
    }
    // A string after its opening quote, up to and with its closing one.
    bool read_string(std::string& s) {
        // Each round appends one run of unescaped text in a single step, then handles what stopped
        // it: the closing quote, an escape, or a refusal. The text is appended to s, so callers
        // clear it first.
        for (;;) {
            const char* run = at_;
            skip_plain_words();
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (kPlainByte[c])
                    ++at_;
                else if (c < 0x80 || !utf8_character())
                    break;
            }
            s.append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) return false;
            if (*at_ == '"') {
                ++at_;
                return true;
            }
            if (*at_ != '\\' || end_ - at_ < 2) return false;   // a control character, or the text ends
            switch (at_[1]) {
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            case '/': s += '/'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            default: return false;   // \u, left to the library, or no escape at all
            }
            at_ += 2;
        }
    }
    // A whole number as the library keeps it: at least zero unsigned,
    // below zero signed.
    bool read_number(Json& value) {
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        const char* digits = at_;
        std::uint64_t n = 0;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') n = n * 10 + static_cast<std::uint64_t>(*at_++ - '0');
        const auto count = at_ - digits;
        // Eighteen digits always fit in 64 bits, signed or unsigned, so a number that is kept is
        // exact. A longer run may have wrapped in n but is refused here, as is a leading zero: "0"
        // passes, "007" does not.
        if (count == 0 || count > 18 || (count > 1 && *digits == '0')) return false;
        if (at_ != end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E')) return false;
        if (negative)
            value = -static_cast<std::int64_t>(n);
        else
            value = n;
        return true;
    }
    // On true the cursor stands just past the value. The value may come in holding an earlier
    // result, which is overwritten or reused.
    bool read_value(Json& value, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
        case '{': {
            if (depth >= kDeepest) return false;
            ++at_;
            // The members of the value read before are read into where their
            // keys come again in the same place: a record of the same shape
            // as the last one is read without allocating.
            if (!value.is_object()) value = Json::object();
            auto& members = value.get_ref<Json::object_t&>();
            // The first count members come from this text; those after them are left over from the
            // earlier value.
            std::size_t count = 0;
            blanks();
            if (at_ != end_ && *at_ == '}') {
                ++at_;
                members.clear();
                return true;
            }
            for (;;) {
                if (at_ == end_ || *at_ != '"') return false;
                ++at_;
                key_.clear();
                if (!read_string(key_)) return false;
                // Only the members read so far are searched, since a leftover with the same key is
                // no duplicate.
                const auto read = members.begin() + static_cast<std::ptrdiff_t>(count);
                if (std::find_if(members.begin(), read, [&](const auto& m) { return m.first == key_; }) != read)
                    return false;   // given twice
                blanks();
                if (at_ == end_ || *at_ != ':') return false;
                ++at_;
                blanks();
                // When the next leftover has another key, it and those after it are dropped and
                // the new member is appended. With a, b, c left over and a, x in the text, b and c
                // go when x is read.
                if (count == members.size() || members.begin()[static_cast<std::ptrdiff_t>(count)].first != key_) {
                    while (members.size() > count) members.pop_back();
                    members.emplace_back(key_, nullptr);
                }
                // The key is stored in its member by now, so nested objects are free to overwrite
                // key_.
                if (!read_value(members.begin()[static_cast<std::ptrdiff_t>(count++)].second, depth + 1)) return false;
                blanks();
                if (at_ == end_) return false;
                if (*at_ == '}') {
                    ++at_;
                    while (members.size() > count) members.pop_back();
                    return true;
                }
                if (*at_ != ',') return false;
                ++at_;
                // Back at the top a quote is required, so a comma right before the closing brace
                // is refused.
                blanks();
            }
        }
        case '[': {
            if (depth >= kDeepest) return false;
            ++at_;
            if (!value.is_array()) value = Json::array();
            auto& entries = value.get_ref<Json::array_t&>();
            std::size_t count = 0;
            blanks();
            if (at_ != end_ && *at_ == ']') {
                ++at_;
                entries.clear();
                return true;
            }
            for (;;) {
                // Old entries are read into as long as there are some; a new one is added only
                // past them.
                if (count == entries.size()) entries.emplace_back();
                if (!read_value(entries[count++], depth + 1)) return false;
                blanks();
                if (at_ == end_) return false;
                if (*at_ == ']') {
                    ++at_;
                    // Drops old entries beyond the new list: reading [4,5] over [1,2,3] leaves
                    // two.
                    entries.resize(count);
                    return true;
                }
                if (*at_ != ',') return false;
                ++at_;
                blanks();
            }
        }
        case '"': {
            ++at_;
            // A value that is a string already keeps its buffer; clear() empties it without giving
            // up the room.
            if (!value.is_string()) value = Json::string_t();
            std::string& text = value.get_ref<Json::string_t&>();
            text.clear();
            return read_string(text);
        }
        case 't':
            value = true;
            return word("true");
        case 'f':
            value = false;
            return word("false");
        case 'n':
            value = nullptr;
            return word("null");
        case '-':
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
            return read_number(value);
        default:
            return false;
        }
    }
};

// Children are emptied before their parent, so clear() destroys entries that hold nothing nested
// any more. Containers at kDeepest or below are left to the library's own destruction.
void free_from_leaves(Json& value, int depth) {
    if (depth >= kDeepest) return;
    if (value.is_array()) {
        auto& entries = value.get_ref<Json::array_t&>();
        for (Json& entry : entries) free_from_leaves(entry, depth + 1);
        entries.clear();
    } else if (value.is_object()) {
        auto& members = value.get_ref<Json::object_t&>();
        for (auto& member : members) free_from_leaves(member.second, depth + 1);
        members.clear();
    }
}

}  // namespace

void free_json(Json& value) {
    free_from_leaves(value, 0);
    value = nullptr;
}

// On false the value is null and its former content is gone. Passing the same Json for one record
// after another is what lets its storage be reused.
bool read_plain_json(std::string_view text, Json& value) {
    if (PlainReader().whole(text, value)) return true;
    value = nullptr;
    return false;
}

}  // namespace gen
