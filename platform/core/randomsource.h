// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace tamzelo {

// The game's random generator: single-precision values in [0, 1), seeded
// from the clock in play and from a fixed value where runs must repeat.
class RandomSource
{
public:
    explicit RandomSource(std::uint32_t seed = 1) : engine(seed) {}

    void seed(std::uint32_t value) { engine.seed(value); }
    void seedFromClock();
    // 24 random bits scaled to [0, 1): every value a float can hold exactly,
    // and never 1, which a plain conversion to float could round up to.
    float next();

private:
    std::mt19937 engine;
};

} // namespace tamzelo
