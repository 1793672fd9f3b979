// The two number routines every rule uses: roll_range (all dice) and
// attribute_modifier (score to modifier). Randomness comes only through Dice,
// which takes a source of uniform values in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace gen {

using i16 = std::int16_t;

class UniformSource {
public:
    virtual ~UniformSource() = default;
    // The next value, uniform in [0, 1); never 1.
    virtual float next() = 0;
};

// Production source: a Mersenne Twister seeded from the time of day. Each value
// is made from 24 random bits, so it is exactly representable and below 1.
class SeededSource final : public UniformSource {
public:
    explicit SeededSource(std::uint32_t seed) : engine_(seed) {}
    float next() override;

private:
    std::mt19937 engine_;
};

// A seed from the time of day (seconds since midnight, sub-second resolution).
std::uint32_t seed_from_time_of_day(double seconds_since_midnight);

class Dice {
public:
    explicit Dice(UniformSource& source) : source_(source) {}
    // A uniform whole number from low to high inclusive; the upper bound first.
    i16 roll_range(i16 high, i16 low);

private:
    UniformSource& source_;
};

// Score 1..26 to modifier -4..+7; 0 for any other score.
i16 attribute_modifier(i16 score);

}  // namespace gen
