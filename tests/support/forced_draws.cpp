/*
 * Serves the queued draws in order, then the seeded fallback.
 */
#include "tests/support/forced_draws.h"

namespace gen::testing {

ForcedDraws& ForcedDraws::then(int value, int high, int low) {
    // Aims at the middle of the value's slot, away from rounding at its edges: then(3, 6, 1)
    // queues 2.5 / 6, about 0.417.
    queued_.push_back(static_cast<float>((value - low + 0.5) / (high - low + 1)));
    return *this;
}

float ForcedDraws::next() {
    ++taken_;
    if (queued_.empty()) return fallback_.next();
    const float r = queued_.front();
    queued_.pop_front();
    return r;
}

}  // namespace gen::testing
