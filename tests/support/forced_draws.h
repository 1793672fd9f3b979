// A uniform source for tests: hands out the draws a test asks for, in order,
// then goes on with a fixed-seed generator.
#pragma once

#include <deque>

#include "rules/dice.h"

namespace gen::testing {

class ForcedDraws final : public UniformSource {
public:
    explicit ForcedDraws(std::uint32_t fallback_seed = 12345) : fallback_(fallback_seed) {}
    // Queues the draw that roll_range(high, low) turns into `value`.
    ForcedDraws& then(int value, int high, int low);
    float next() override;
    std::size_t left() const { return queued_.size(); }
    int taken() const { return taken_; }

private:
    std::deque<float> queued_;
    SeededSource fallback_;
    int taken_ = 0;
};

}  // namespace gen::testing
