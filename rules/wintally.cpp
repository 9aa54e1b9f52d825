// SPDX-License-Identifier: GPL-3.0-or-later
#include "wintally.h"

namespace tamzelo {

// Keeps one name and count per contestant, in the slot the enum's value picks.
void WinTally::setName(Contestant contestant, const std::string &name)
{
    Entry &entry = entries[index(contestant)];
    // Compared byte for byte, so even an added space starts a new count.
    if (entry.name == name)
        return;
    entry.name = name;
    entry.wins = 0;
}

void WinTally::addWin(Contestant contestant)
{
    ++entries[index(contestant)].wins;
}

} // namespace tamzelo
