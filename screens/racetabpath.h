// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "racetables.h"

#include <array>
#include <vector>

class QWidget;

namespace tamzelo {

// The race screen's Tab walk. From an answer box Tab goes to the stops
// between the boxes (the answer button on top, the modes, the commands) and
// past them to the answer box that the walk did not last pass, so that both
// contestants reach their own box; Shift+Tab goes the same way back.
class RaceTabPath
{
public:
    // The two answer boxes, by contestant.
    explicit RaceTabPath(const std::array<QWidget *, 2> &answerBoxes) : boxes(answerBoxes) {}

    // The contestant's box had the focus given to it.
    void reached(Contestant contestant) { last = contestant; }

    // Where Tab (`next`) or Shift+Tab leads from `from`, given the stops
    // between the boxes in order: null where the walk does not lead from
    // there, or leads to a control that is not shown.
    QWidget *step(QWidget *from, bool next, const std::vector<QWidget *> &stops);

private:
    std::array<QWidget *, 2> boxes;
    // The answer box that the walk last left or reached, or that was last
    // given the focus: past the stops the walk leads to the other.
    Contestant last = Contestant::Second;
};

} // namespace tamzelo
