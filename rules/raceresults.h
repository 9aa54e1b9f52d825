// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// The two contestants: the first types their name on the right and races
// in the upper lane, the second on the left in the lower one.
enum class Contestant { First, Second };

// What an answer did, as the rules decided it.
enum class AnswerOutcome {
    Right,     // the runner stepped forward
    Wrong,     // the runner stepped back; the feedback spells out the calculation
    Empty,     // nothing typed: asked for first, then scored as a wrong answer
    Unchecked, // a question no answer can be checked against: nothing is scored
};

// One answer as the rules report it: whose it was, its outcome, and whether
// it won the race.
struct AnswerResult
{
    Contestant contestant = Contestant::First;
    AnswerOutcome outcome = AnswerOutcome::Unchecked;
    bool won = false;

    bool operator==(const AnswerResult &) const = default;
};

} // namespace tamzelo
