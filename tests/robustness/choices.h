// Where a session's decisions come from: a seeded generator for the random
// sessions, or the bytes of a fuzzer's input. Both hand out small whole
// numbers; the byte form says when its input is used up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace robust {

class Choices {
public:
    virtual ~Choices() = default;
    // A whole number from 0 to n - 1 (n at least 1).
    virtual std::uint32_t below(std::uint32_t n) = 0;
    // True once no more decisions can be made (the session then ends).
    virtual bool used_up() const = 0;

    bool percent(std::uint32_t p) { return below(100) < p; }
    // A whole number from low to high inclusive.
    int between(int low, int high) {
        return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
    }
};

// splitmix64: small, fast and fully determined by its seed.
class SeededChoices final : public Choices {
public:
    explicit SeededChoices(std::uint64_t seed) : state_(seed) {}
    std::uint32_t below(std::uint32_t n) override;
    bool used_up() const override { return false; }

private:
    std::uint64_t state_;
};

// Reads one byte per decision (two for ranges above 256).
class ByteChoices final : public Choices {
public:
    ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint32_t below(std::uint32_t n) override;
    bool used_up() const override { return at_ >= size_; }

private:
    std::uint32_t byte();

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Passes another source's decisions on and keeps them as the bytes that make
// ByteChoices decide the same: a random session becomes a fuzzing input.
class RecordingChoices final : public Choices {
public:
    explicit RecordingChoices(Choices& from) : from_(from) {}
    std::uint32_t below(std::uint32_t n) override;
    bool used_up() const override { return from_.used_up(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    Choices& from_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace robust
