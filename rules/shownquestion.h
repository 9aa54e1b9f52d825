// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceboard.h"
#include "racetables.h"

#include <optional>
#include <string>

namespace tamzelo {

// A contestant's question as their row shows it: the first operand shown
// (the sum or product in subtraction and division), the mode's sign and the
// second operand, as the texts in the boxes.
struct ShownQuestion
{
    Mode mode;
    std::string first;
    std::string second;

    bool operator==(const ShownQuestion &) const = default;
};

// The question the contestant's row shows now, in the mode its sign names;
// none before a mode is chosen.
std::optional<ShownQuestion> shownQuestion(const RaceBoard &board, Contestant contestant);

// The result that a wrong answer's feedback spells out: the operands
// combined by the mode's sign, division as plain floating division.
double spelledResult(Mode mode, double first, double second);

// The calculation with its right result, as the feedback line spells it:
// "4 × 9 = 36".
std::string spelledCalculation(const ShownQuestion &question);

} // namespace tamzelo
