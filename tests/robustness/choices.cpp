/*
 * Turns a request for a number below n into one, from a mixed 64-bit state or from input bytes,
 * and can write another source's decisions back as such bytes. Reader and recorder must agree on
 * the byte count: none for n up to 1, one up to 256, two up to 65536, otherwise three, high byte
 * first.
 */
#include "tests/robustness/choices.h"

namespace robust {

std::uint32_t SeededChoices::below(std::uint32_t n) {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Multiply-shift: the high bits of a 32 x 32 product, no division.
    return static_cast<std::uint32_t>(((z >> 32) * n) >> 32);
}

// Past the end every decision is 0.
std::uint32_t ByteChoices::byte() { return at_ < size_ ? data_[at_++] : 0u; }

std::uint32_t ByteChoices::below(std::uint32_t n) {
    if (n <= 1) return 0;
    std::uint32_t v = byte();
    if (n > 256) v = v << 8 | byte();
    if (n > 65536) v = v << 8 | byte();
    return v % n;
}

std::uint32_t RecordingChoices::below(std::uint32_t n) {
    const std::uint32_t v = from_.below(n);
    if (n <= 1) return v;
    // With n = 300, the value 260 is kept as 1, 4 and read back as 1 * 256 + 4.
    if (n > 65536) bytes_.push_back(static_cast<std::uint8_t>(v >> 16));
    if (n > 256) bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(v));
    return v;
}

}  // namespace robust
