// SPDX-License-Identifier: GPL-3.0-or-later
#include "raceoperations.h"

#include "numbertext.h"
#include "raceconstants.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tamzelo {

namespace {

// Operands live on the board only as text, so each calculation parses them again from the boxes.
double valueOf(const RaceBoard &board, TextBox box)
{
    return valueOfText(board.text(box));
}

// The first operand that the question shows in this mode.
TextBox shownFirstOperand(const ContestantFields &fields, Mode mode)
{
    return modeInfo(mode).showsComposedOperand ? fields.shownFirstOperand : fields.firstOperand;
}

// Subtraction shows a + b and division a × b in place of the first draw a.
void composeShownOperand(RaceBoard &board, const ContestantFields &fields, Mode mode)
{
    // Both draws are read back from their boxes, so they must be written before this runs. Draws 6
    // and 3 show 9 in subtraction (9 - 3 = 6) and 18 in division (18 ÷ 3 = 6): the answer is the
    // first draw either way. Addition and multiplication write nothing here.
    const double a = valueOf(board, fields.firstOperand);
    const double b = valueOf(board, fields.secondOperand);
    if (mode == Mode::Subtraction)
        board.setText(fields.shownFirstOperand, textOfNumber(a + b));
    else if (mode == Mode::Division)
        board.setText(fields.shownFirstOperand, textOfNumber(a * b));
}

// The calculation spelled out after a wrong answer: plain floating division.
double exactResult(Mode mode, double x, double y)
{
    switch (mode) {
    case Mode::Addition:
        return x + y;
    case Mode::Subtraction:
        return x - y;
    case Mode::Multiplication:
        return x * y;
    case Mode::Division:
        return x / y;
    }
    return 0.0;
}

// The value a right answer must equal, or nothing when the question cannot be
// checked: a division whose operands round outside the 32-bit range or whose
// divisor rounds to 0 is skipped as a zero divisor is.
std::optional<double> expectedAnswer(Mode mode, double x, double y)
{
    if (mode != Mode::Division)
        return exactResult(mode, x, y);
    // The question is rounded to whole numbers before it is divided, and the quotient drops its
    // fraction: 7 ÷ 2 expects 3. A divisor of 0.3 rounds to 0 and gives no expected value.
    const auto dividend = roundToInt32(x);
    const auto divisor = roundToInt32(y);
    if (!dividend || !divisor || *divisor == 0)
        return std::nullopt;
    // In 64 bits, since the smallest int32 divided by -1 does not fit in 32.
    return static_cast<double>(std::int64_t{*dividend} / std::int64_t{*divisor});
}

} // namespace

int drawOperand(RuleServices &services, int offset)
{
    // In double, so that 10 r never rounds up to 10 for r just below 1.
    const double r = static_cast<double>(services.nextRandom());
    // With r = 0.65 and offset 1, 6.5 is floored to 6 and the draw is 7. The range stated in the
    // header holds for r from 0 up to, but not including, 1.
    return static_cast<int>(std::floor(10.0 * r)) + offset;
}

// Runners and names are left alone, so a change of mode carries on the same race. The order
// matters: the boxes are emptied, then the draws written, and only then are the shown operands
// composed from them.
void chooseMode(RaceBoard &board, RuleServices &services, Mode mode)
{
    const ModeInfo &info = modeInfo(mode);
    const ContestantFields &first = fieldsOf(Contestant::First);
    const ContestantFields &second = fieldsOf(Contestant::Second);

    for (std::size_t i = 0; i < textBoxCount; ++i)
        board.setText(static_cast<TextBox>(i), "");
    // feedbackOf reads the hint as Feedback::None, so this write is not counted as a verdict by a
    // RaceStory that follows the board.
    board.setCaption(first.feedback, RaceTexts::hint);
    board.setCaption(second.feedback, RaceTexts::hint);

    // Offset 1 keeps every opening draw between 1 and 10, so an opening division never has a
    // divisor of 0. The random numbers are used up in the order of this list.
    for (TextBox box :
         {first.firstOperand, first.secondOperand, second.firstOperand, second.secondOperand})
        board.setText(box, textOfNumber(drawOperand(services, 1)));
    // The second contestant's shown operand is written first.
    composeShownOperand(board, second, mode);
    composeShownOperand(board, first, mode);

    for (const ContestantFields *fields : {&first, &second}) {
        board.setVisible(fields->firstOperand, !info.showsComposedOperand);
        board.setVisible(fields->shownFirstOperand, info.showsComposedOperand);
    }
    board.setCaption(first.glyph, info.glyph);
    board.setCaption(second.glyph, info.glyph);

    const auto modeIndex = static_cast<std::size_t>(mode);
    // Both contestants' buttons for the mode become visible together. The turn is settled by
    // topAnswerButton, which takes the later of the two.
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto button = static_cast<AnswerButton>(i);
        board.setVisible(button,
                         button == first.buttons[modeIndex] || button == second.buttons[modeIndex]);
    }
    board.setFocus(second.answer);
}

// Judges the answer, writes the feedback, moves the runner, reports, announces a win, then deals
// the next question and passes the turn. RaceStory depends on this order, as it reads the question
// from the row when the feedback changes. The button alone decides who answers and in which mode;
// whether it is visible is not checked here.
AnswerResult answer(RaceBoard &board, RuleServices &services, AnswerButton button)
{
    const AnswerVariant &variant = variantOf(button);
    const ContestantFields &own = fieldsOf(variant.contestant);
    const ContestantFields &partner = fieldsOf(partnerOf(variant.contestant));
    const ModeInfo &info = modeInfo(variant.mode);
    const TextBox x = shownFirstOperand(own, variant.mode);
    const TextBox y = own.secondOperand;

    AnswerResult result{variant.contestant, AnswerOutcome::Wrong, false};

    services.reseed();
    // Only a text of length 0 counts as empty. A single blank goes on to be read as a number and
    // judged.
    if (board.text(own.answer).empty()) {
        services.showMessage(RaceTexts::emptyAnswer);
        result.outcome = AnswerOutcome::Empty;
    } else {
        const auto expected = expectedAnswer(variant.mode, valueOf(board, x), valueOf(board, y));
        if (!expected) {
            result.outcome = AnswerOutcome::Unchecked;
        } else {
            // An answer too large for a double is wrong, even against an
            // equally unreadable question.
            const double given = valueOf(board, own.answer);
            // The comparison is exact, so 3.5 is wrong for 7 ÷ 2, where 3 is expected.
            result.outcome = std::isfinite(given) && given == *expected ? AnswerOutcome::Right
                                                                        : AnswerOutcome::Wrong;
            if (result.outcome == AnswerOutcome::Wrong)
                services.playCue(Cue::RaceWrong);
        }
    }

    // An empty answer shares the feedback and the step back with a wrong one. An unchecked
    // question takes neither branch, so its feedback and runner stay as they are.
    if (result.outcome == AnswerOutcome::Wrong || result.outcome == AnswerOutcome::Empty) {
        // Calculated afresh, because an empty answer never got an expected value and because the
        // feedback gives the real quotient: 7 ÷ 2 is checked against 3 but spelled out as 3.5.
        const double correct = exactResult(variant.mode, valueOf(board, x), valueOf(board, y));
        // feedbackOf recognises this line by its prefix, and nameIn finds the name between the
        // prefix and the fixed middle, so a change to the layout must be matched in both.
        board.setCaption(own.feedback, std::string(RaceTexts::wrongPrefix) +
                                           board.caption(own.laneName) + RaceTexts::wrongMiddle +
                                           board.text(x) + info.glyph + board.text(y) +
                                           RaceTexts::equals + textOfNumber(correct));
        // With this flag a wrong answer plays the cue a second time, while an empty one plays it
        // here for the first time.
        if (variant.wrongCueInFeedback)
            services.playCue(Cue::RaceWrong);
        float to = board.leftEdge(own.runner) - RaceConstants::backStep;
        // The start is a floor, not just a limit on the step: a runner at 0 would go to -100 and
        // is placed at the start instead.
        if (to < RaceConstants::start)
            to = RaceConstants::start;
        board.setLeftEdge(own.runner, to);
    } else if (result.outcome == AnswerOutcome::Right) {
        services.playCue(Cue::RaceRight);
        board.setCaption(own.feedback, RaceTexts::right);
        board.setLeftEdge(own.runner, board.leftEdge(own.runner) + RaceConstants::forwardStep);
        // Read back after the move, so the position that decides the win is the one observers have
        // just seen.
        result.won = RaceConstants::isPastFinish(board.leftEdge(own.runner));
    }
    // Every outcome is reported, unchecked ones included, and before the winner's message opens.
    board.report(result);
    if (result.won) {
        // The runner stays past the finish while the message is open.
        services.showMessage(RaceTexts::winnerPrefix + board.caption(own.rowName));
        // This return tells RaceStory that the race is over: it starts both chapters afresh when
        // the winning runner leaves the finish.
        board.setLeftEdge(own.runner, RaceConstants::start);
        if (variant.clearsFeedbackOnWin)
            board.setCaption(own.feedback, "");
    }

    // The next question and the turn.
    board.setText(own.firstOperand, textOfNumber(drawOperand(services, variant.nextOffset)));
    // Only the row that was just answered gets a new question; the partner's row keeps the one it
    // already shows. The shown operand has to be composed after this second draw.
    board.setText(y, textOfNumber(drawOperand(services, variant.nextOffset)));
    composeShownOperand(board, own, variant.mode);
    board.setText(own.answer, "");
    board.setFocus(partner.answer);
    const auto modeIndex = static_cast<std::size_t>(variant.mode);
    // After this swap only the partner's button is left visible for the mode, so turnOf names the
    // partner.
    board.setVisible(own.buttons[modeIndex], false);
    board.setVisible(partner.buttons[modeIndex], true);
    return result;
}

std::optional<AnswerButton> topAnswerButton(const RaceBoard &board)
{
    // The index is tested before it is lowered, so the unsigned counter runs from the last button
    // down to 0 and the loop ends without using a wrapped value.
    for (std::size_t i = answerButtonCount; i-- > 0;) {
        if (board.isVisible(static_cast<AnswerButton>(i)))
            return static_cast<AnswerButton>(i);
    }
    return std::nullopt;
}

std::optional<Contestant> turnOf(const RaceBoard &board)
{
    if (const auto top = topAnswerButton(board))
        return variantOf(*top).contestant;
    return std::nullopt;
}

Feedback feedbackOf(const std::string &caption)
{
    if (caption == RaceTexts::right)
        return Feedback::Right;
    // Only the prefix can be compared, as the name and the calculation that follow it vary.
    if (caption.starts_with(RaceTexts::wrongPrefix))
        return Feedback::Wrong;
    return Feedback::None;
}

std::optional<NameSpan> nameIn(const std::string &text, const std::string &name)
{
    // An empty name would match right after any prefix and give a span of length 0.
    if (name.empty())
        return std::nullopt;
    const std::string_view shown = text;
    for (const std::string_view prefix : {RaceTexts::wrongPrefix, RaceTexts::winnerPrefix}) {
        if (!shown.starts_with(prefix) || !shown.substr(prefix.size()).starts_with(name))
            continue;
        // What follows the name must fit too. Otherwise a name that is merely the beginning of a
        // longer one, such as "Ann" in a text about "Anna", would be found and only part of the
        // name marked.
        const std::string_view rest = shown.substr(prefix.size() + name.size());
        // The feedback goes on with its fixed middle; the message ends.
        if (prefix == RaceTexts::wrongPrefix ? rest.starts_with(RaceTexts::wrongMiddle)
                                             : rest.empty())
            return NameSpan{prefix.size(), name.size()};
    }
    return std::nullopt;
}

std::optional<Contestant> checkNames(RuleServices &services, const std::string &first,
                                     const std::string &second)
{
    if (first.empty()) {
        services.showMessage(RaceTexts::firstNameMissing);
        return Contestant::First;
    }
    if (second.empty()) {
        services.showMessage(RaceTexts::secondNameMissing);
        return Contestant::Second;
    }
    return std::nullopt;
}

void enterNames(RaceBoard &board, const std::string &first, const std::string &second)
{
    for (const auto &[contestant, name] :
         {std::pair{Contestant::First, &first}, std::pair{Contestant::Second, &second}}) {
        const ContestantFields &fields = fieldsOf(contestant);
        for (AnswerButton button : fields.buttons)
            board.setCaption(button, *name);
        board.setCaption(fields.rowName, *name);
        board.setCaption(fields.laneName, *name);
    }
    // With all buttons hidden, topAnswerButton and turnOf return nothing until chooseMode shows a
    // pair again.
    for (const AnswerVariant &variant : allVariants())
        board.setVisible(variant.button, false);
}

void loadRace(RaceBoard &board, RuleServices &services)
{
    services.playCue(Cue::RaceOpening);
    for (Contestant contestant : {Contestant::First, Contestant::Second}) {
        for (TextBox box : fieldsOf(contestant).operands())
            board.setLocked(box, true);
    }
    services.reseed();
}

void creditDesigner(RuleServices &services)
{
    services.beep();
    services.showMessage(RaceTexts::designer);
}

} // namespace tamzelo
