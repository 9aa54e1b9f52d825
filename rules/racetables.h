// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceboard.h"

#include <array>

namespace tamzelo {

enum class Mode { Addition, Subtraction, Multiplication, Division };

inline constexpr std::size_t modeCount = 4;

// The board fields that belong to one contestant.
struct ContestantFields
{
    TextBox firstOperand; // addition and multiplication; hidden draw otherwise
    TextBox secondOperand;
    TextBox shownFirstOperand; // subtraction and division
    TextBox answer;
    Label glyph;
    Label feedback;
    Label laneName;
    Label rowName;
    Runner runner;
    std::array<AnswerButton, modeCount> buttons; // by mode

    // The boxes of the contestant's question, which the rules fill and no
    // one types into.
    constexpr std::array<TextBox, 3> operands() const
    {
        return {firstOperand, secondOperand, shownFirstOperand};
    }
};

struct ModeInfo
{
    Mode mode;
    const char *option;  // the option button's control name
    const char *caption; // the option button's caption
    const char *glyph;   // a blank, the sign, a blank
    // Subtraction and division show the sum or product of the two draws as
    // the first operand, so the answer is the hidden first draw: whole and
    // never negative.
    bool showsComposedOperand;
};

// One answer button's operation: who answers, in which mode, and the small
// differences between the eight buttons.
struct AnswerVariant
{
    AnswerButton button;
    Contestant contestant;
    Mode mode;
    int nextOffset;           // DrawOperand offset for the follow-up question
    bool clearsFeedbackOnWin; // whether the feedback line is emptied after a win
    bool wrongCueInFeedback;  // starts the wrong cue again in the feedback step
};

const ContestantFields &fieldsOf(Contestant contestant);
Contestant partnerOf(Contestant contestant);
// The contestant whose runner it is.
Contestant contestantOf(Runner runner);
const ModeInfo &modeInfo(Mode mode);
const std::array<ModeInfo, modeCount> &allModes();
const AnswerVariant &variantOf(AnswerButton button);
const std::array<AnswerVariant, answerButtonCount> &allVariants();

} // namespace tamzelo
