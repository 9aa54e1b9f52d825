// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomsource.h"

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

TEST(RandomSourceTest, StaysBelowOneAndRepeatsForASeed)
{
    RandomSource a(7);
    RandomSource b(7);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float r = a.next();
        ASSERT_EQ(r, b.next());
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // Spread over the whole range, so every operand can be drawn.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

} // namespace
} // namespace tamzelo
