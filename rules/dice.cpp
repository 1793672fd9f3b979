#include "rules/dice.h"

#include <cmath>

namespace gen {

float SeededSource::next() {
    // 24 bits fill a float's mantissa exactly: the largest value is 1 - 2^-24.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t seed_from_time_of_day(double seconds_since_midnight) {
    // Rounded by hand (the value is never negative): std::llround is the only
    // thing the programs would load the maths library for.
    return static_cast<std::uint32_t>(seconds_since_midnight * 1000.0 + 0.5);
}

i16 Dice::roll_range(i16 high, i16 low, Purpose purpose) {
    // In double precision the product of a 24-bit r and the span is exact, so a
    // value just below 1 cannot round up to high + 1.
    const double r = source_.next();
    const auto v = static_cast<int>(std::floor(r * (high - low + 1) + low));
    // The clamp guards a source that breaks its promise of [0, 1).
    const auto result = static_cast<i16>(v > high ? high : (v < low ? low : v));
    if (log_) log_->push_back({purpose, low, high, result, {}});
    return result;
}

i16 attribute_modifier(i16 score) {
    if (score < 1 || score > 26) return 0;
    if (score == 1) return -4;
    if (score <= 7) return static_cast<i16>(-3 + (score - 2) / 2);   // 2,3 -3; 4,5 -2; 6,7 -1
    if (score <= 12) return 0;
    return static_cast<i16>((score - 11) / 2);                          // 13,14 +1 ... 25,26 +7
}

}  // namespace gen
