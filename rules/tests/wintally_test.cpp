// SPDX-License-Identifier: GPL-3.0-or-later
// The wins of a run belong to the names they were won under.
#include "wintally.h"

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

TEST(WinTallyTest, CountsEachContestantsWinsUnderTheirName)
{
    WinTally tally;
    tally.setName(Contestant::First, "علي");
    tally.setName(Contestant::Second, "سارة");
    tally.addWin(Contestant::First);
    tally.addWin(Contestant::First);
    tally.addWin(Contestant::Second);
    EXPECT_EQ(tally.wins(Contestant::First), 2);
    EXPECT_EQ(tally.wins(Contestant::Second), 1);

    // The same name entered again keeps its wins; another starts afresh,
    // and the partner's count stays.
    tally.setName(Contestant::First, "علي");
    EXPECT_EQ(tally.wins(Contestant::First), 2);
    tally.setName(Contestant::First, "علي ");
    EXPECT_EQ(tally.wins(Contestant::First), 0);
    EXPECT_EQ(tally.wins(Contestant::Second), 1);
    // A name given back later does not bring its old wins back.
    tally.setName(Contestant::First, "علي");
    EXPECT_EQ(tally.wins(Contestant::First), 0);
}

} // namespace
} // namespace tamzelo
