// The two number routines every rule uses: roll_range (all dice) and
// attribute_modifier (score to modifier). Randomness comes only through Dice,
// which takes a source of uniform values in [0, 1).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

// What a throw was for: "Hit Points", or with a number "physical mutation 2"
// and a tail "physical mutation 2 MP". The texts are the rules' constants, so
// a throw costs no text until its log is written.
struct Purpose {
    Purpose() = default;
    Purpose(std::string_view what_for, int n = 0, std::string_view after = {}) : what(what_for), number(n), tail(after) {}
    std::string_view what;
    int number = 0;             // 0: none
    std::string_view tail;
};

// One die as thrown: its purpose, its range and what it showed.
struct Throw {
    Purpose purpose;
    i16 low = 0;
    i16 high = 0;
    i16 result = 0;
    std::string stated;   // of a log read back: the purpose as the record states it
};
using RollLog = std::vector<Throw>;

class Dice {
public:
    explicit Dice(UniformSource& source) : source_(source) {}
    // A uniform whole number from low to high inclusive; the upper bound first.
    // Every throw of the programs passes here, so a log kept here has them all.
    i16 roll_range(i16 high, i16 low, Purpose purpose = {});
    // From now on each throw is added to `log` (nullptr: none is kept).
    void keep_log(RollLog* log) { log_ = log; }

private:
    UniformSource& source_;
    RollLog* log_ = nullptr;
};

// Score 1..26 to modifier -4..+7; 0 for any other score.
i16 attribute_modifier(i16 score);

}  // namespace gen
