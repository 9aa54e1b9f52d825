// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "racetables.h"

#include <vector>

namespace tamzelo {

struct ShownQuestion;

// One group of counters: rows of equal length, the last `crossed` of them
// (in reading order) struck out.
struct CounterGroup
{
    int rows = 0;
    int columns = 0;
    int crossed = 0;

    int count() const { return rows * columns; }
    bool operator==(const CounterGroup &) const = default;
};

// What the picture of a right answer shows, counted: groups side by side
// in reading order. Each mode draws its calculation as a child counts it:
//   addition a + b        two groups, a and b, each one row;
//   subtraction (a+b) - b one row of a + b, the last b crossed out;
//   multiplication a × b  a rows of b;
//   division (a×b) ÷ b    b groups, a in each, each one row.
// An empty picture draws nothing.
struct AnswerPicture
{
    std::vector<CounterGroup> groups;

    bool isEmpty() const { return groups.empty(); }
    int counters() const;
    int crossed() const;
    bool operator==(const AnswerPicture &) const = default;
};

// The largest operand the rules draw, and so the largest a picture takes.
inline constexpr int largestPictured = 10;

// The picture of the calculation first ∘ second as the row showed it. A
// question that is not the rules' own (a shown operand typed over into a
// fraction, a negative or more than the draws can make) has no picture,
// and neither has one with nothing to count (0 × 7).
AnswerPicture answerPicture(Mode mode, double first, double second);
AnswerPicture answerPicture(const ShownQuestion &question);

} // namespace tamzelo
