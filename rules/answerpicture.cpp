// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerpicture.h"

#include "numbertext.h"
#include "shownquestion.h"

#include <cmath>
#include <numeric>
#include <optional>

namespace tamzelo {

namespace {

// The whole number a value is, if it is one from 0 to `most`.
std::optional<int> wholeUpTo(double value, int most)
{
    // Written as a negated range check so that NaN fails it too. Passing it also keeps the cast
    // below within the range of int.
    if (!(value >= 0.0 && value <= most) || std::floor(value) != value)
        return std::nullopt;
    return static_cast<int>(value);
}

CounterGroup row(int length, int crossed = 0)
{
    return {1, length, crossed};
}

} // namespace

// Struck out counters are included: for 7 - 3 this is 7 and crossed() is 3, which leaves the
// answer 4.
int AnswerPicture::counters() const
{
    return std::accumulate(groups.begin(), groups.end(), 0,
                           [](int sum, const CounterGroup &g) { return sum + g.count(); });
}

int AnswerPicture::crossed() const
{
    return std::accumulate(groups.begin(), groups.end(), 0,
                           [](int sum, const CounterGroup &g) { return sum + g.crossed; });
}

// A case adds groups only after its operands pass every check, so leaving it early returns the
// empty picture.
AnswerPicture answerPicture(Mode mode, double first, double second)
{
    constexpr int most = largestPictured;
    AnswerPicture picture;
    switch (mode) {
    case Mode::Addition: {
        const auto a = wholeUpTo(first, most);
        const auto b = wholeUpTo(second, most);
        if (!a || !b)
            break;
        // A zero operand gets no group: 0 + 5 is a single row of five, and 0 + 0 stays empty.
        for (int part : {*a, *b}) {
            if (part > 0)
                picture.groups.push_back(row(part));
        }
        break;
    }
    case Mode::Subtraction: {
        // The shown first operand is a + b: all of it, the last b struck out.
        const auto total = wholeUpTo(first, 2 * most);
        const auto b = wholeUpTo(second, most);
        // For 12 - 5 this is a row of 12 with 5 crossed. With b equal to the total the whole row
        // is crossed; a b above the total has no picture.
        if (total && b && *b <= *total && *total > 0)
            picture.groups.push_back(row(*total, *b));
        break;
    }
    case Mode::Multiplication: {
        const auto a = wholeUpTo(first, most);
        const auto b = wholeUpTo(second, most);
        if (a && b && *a > 0 && *b > 0)
            picture.groups.push_back({*a, *b, 0});
        break;
    }
    case Mode::Division: {
        // The shown first operand is a × b, shared out into b groups of a.
        const auto product = wholeUpTo(first, most * most);
        const auto b = wholeUpTo(second, most);
        // The zero test must stand before the remainder, which would otherwise divide by zero.
        if (!product || !b || *b == 0 || *product % *b != 0)
            break;
        const int a = *product / *b;
        // 12 ÷ 3 gives three rows of 4, but 50 ÷ 2 would need rows of 25 and has no picture.
        if (a == 0 || a > most)
            break;
        picture.groups.assign(static_cast<std::size_t>(*b), row(a));
        break;
    }
    }
    return picture;
}

AnswerPicture answerPicture(const ShownQuestion &question)
{
    // Operands are read by valueOfText, so a text without a number counts as 0, and an infinity
    // fails the range checks.
    return answerPicture(question.mode, valueOfText(question.first), valueOfText(question.second));
}

} // namespace tamzelo
