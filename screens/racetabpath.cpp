// SPDX-License-Identifier: GPL-3.0-or-later
#include "racetabpath.h"

#include <QWidget>

#include <algorithm>

namespace tamzelo {

QWidget *RaceTabPath::step(QWidget *from, bool next, const std::vector<QWidget *> &stops)
{
    // Starting from an answer box makes it the own one; from a stop, the side last recorded still
    // decides.
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        if (from == boxes[static_cast<std::size_t>(c)])
            last = c;
    }
    QWidget *own = boxes[static_cast<std::size_t>(last)];
    QWidget *other = boxes[static_cast<std::size_t>(partnerOf(last))];
    const auto at = std::find(stops.begin(), stops.end(), from);
    QWidget *to = nullptr;
    // With stops A and B, Tab from either box visits A, B, then the other box; Shift+Tab visits B,
    // A, then also the other box.
    if (from == own)
        to = stops.empty() ? other : next ? stops.front() : stops.back();
    else if (at != stops.end() && next)
        to = at + 1 == stops.end() ? other : *(at + 1);
    else if (at != stops.end())
        to = at == stops.begin() ? other : *(at - 1);
    if (!to || !to->isVisible())
        return nullptr;
    // Switched only after the visibility check, so a hidden box leaves the side unchanged.
    if (to == other)
        last = partnerOf(last);
    return to;
}

} // namespace tamzelo
