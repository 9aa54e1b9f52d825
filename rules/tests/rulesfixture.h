// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceboard.h"
#include "raceoperations.h"
#include "recordingservices.h"

#include <gtest/gtest.h>

#include <vector>

namespace tamzelo {

// What a board's observers are told of each answer, in order.
struct ReportedAnswers : BoardObserver
{
    std::vector<AnswerResult> seen;
    void textBoxChanged(TextBox) override {}
    void labelChanged(Label) override {}
    void runnerChanged(Runner) override {}
    void answerButtonChanged(AnswerButton) override {}
    void focusChanged() override {}
    void answerReported(const AnswerResult &result) override { seen.push_back(result); }
};

// A board, recording services and a few shorthands for playing a race.
class RulesTest : public ::testing::Test
{
protected:
    RulesTest() { board.addObserver(&reported); }
    ~RulesTest() override { board.removeObserver(&reported); }

    // Chooses a mode with the given four first draws (offset 1, so 1 to 10):
    // first contestant a + b, second contestant c + d.
    void choose(Mode chosen, int a, int b, int c, int d)
    {
        mode = chosen;
        services.queueDraws({a, b, c, d}, 1);
        chooseMode(board, services, chosen);
        services.log.clear();
    }

    // Answers with the given text and scripts the two follow-up draws.
    AnswerResult answerWith(AnswerButton button, const std::string &text, int nextA = 5,
                            int nextB = 5)
    {
        const int offset = variantOf(button).nextOffset;
        board.setText(fieldsOf(variantOf(button).contestant).answer, text);
        services.queueDraws({nextA, nextB}, offset);
        return answer(board, services, button);
    }

    // The right answer to the contestant's current question.
    std::string rightAnswer(Contestant c) const
    {
        const ContestantFields &f = fieldsOf(c);
        const double a = std::stod(board.text(f.firstOperand));
        const double b = std::stod(board.text(f.secondOperand));
        switch (mode) {
        case Mode::Addition:
            return std::to_string(static_cast<int>(a + b));
        case Mode::Multiplication:
            return std::to_string(static_cast<int>(a * b));
        default:
            return std::to_string(static_cast<int>(a));
        }
    }

    RaceBoard board;
    ReportedAnswers reported;
    RecordingServices services;
    Mode mode = Mode::Addition;
};

} // namespace tamzelo
