// SPDX-License-Identifier: GPL-3.0-or-later
#include "shownquestion.h"

#include "numbertext.h"
#include "raceoperations.h"

namespace tamzelo {

std::optional<ShownQuestion> shownQuestion(const RaceBoard &board, Contestant contestant)
{
    const ContestantFields &fields = fieldsOf(contestant);
    // Only a mode's choice writes the sign, so it names the mode in play.
    for (const ModeInfo &info : allModes()) {
        // The mode is found by comparing the whole caption, blanks included, with each mode's
        // glyph. A label that matches none means no question.
        if (board.caption(fields.glyph) != info.glyph)
            continue;
        const TextBox first =
            info.showsComposedOperand ? fields.shownFirstOperand : fields.firstOperand;
        return ShownQuestion{info.mode, board.text(first), board.text(fields.secondOperand)};
    }
    return std::nullopt;
}

// Division keeps its fraction, so 7 ÷ 2 gives 3.5, although the answer check expects 3.
double spelledResult(Mode mode, double first, double second)
{
    switch (mode) {
    case Mode::Addition:
        return first + second;
    case Mode::Subtraction:
        return first - second;
    case Mode::Multiplication:
        return first * second;
    case Mode::Division:
        return first / second;
    }
    return 0.0;
}

std::string spelledCalculation(const ShownQuestion &question)
{
    const double result =
        spelledResult(question.mode, valueOfText(question.first), valueOfText(question.second));
    // The operands appear as their box texts, and only the result is formatted from a number.
    // Glyph and equals sign are the ones the feedback uses, so both spell a miss alike: "18", " ÷
    // ", "3" become "18 ÷ 3 = 6".
    return question.first + modeInfo(question.mode).glyph + question.second + RaceTexts::equals +
           textOfNumber(result);
}

} // namespace tamzelo
