// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceresults.h"

#include <array>
#include <string>

namespace tamzelo {

// How often each contestant has won in this run, counted under the name
// they won with. It lives only as long as the game runs and is written
// nowhere. A contestant given another name starts again from nothing.
class WinTally
{
public:
    // The contestant's name as the race shows it; a different one than
    // before starts their count afresh.
    void setName(Contestant contestant, const std::string &name);
    void addWin(Contestant contestant);
    int wins(Contestant contestant) const { return entries[index(contestant)].wins; }

private:
    static std::size_t index(Contestant c) { return static_cast<std::size_t>(c); }

    struct Entry
    {
        std::string name;
        int wins = 0;
    };
    std::array<Entry, 2> entries;
};

} // namespace tamzelo
