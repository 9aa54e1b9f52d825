// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomsource.h"

#include <chrono>

namespace tamzelo {

// Seeding and drawing share one engine, so a reseed restarts the sequence that next() walks.
void RandomSource::seedFromClock()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the high bits into the low 32, which alone survive the cast.
    engine.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

float RandomSource::next()
{
    // The largest draw, 16777215 / 16777216, stays below 1.
    return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
}

} // namespace tamzelo
