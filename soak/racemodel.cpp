// SPDX-License-Identifier: GPL-3.0-or-later
#include "racemodel.h"

#include "numbertext.h"
#include "raceconstants.h"
#include "raceoperations.h"
#include "soakservices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tamzelo::soak {

namespace {

// Holds a race screen and its board against a separate record of mode, names, draw offsets, typed
// answers and runner moves, and throws through expect at the first mismatch. The caller clears the
// services' records and notes runner places and visible buttons before an action, then reports the
// action here: started, then modeChosen, then typed and answeredBy in turn, or nothingAnswered.
// predictedOutcome has to be asked before the click, because an answer empties the box it reads.
// Board writes also arrive through runnerChanged, which stores a fault for checkInvariants to
// throw.
std::size_t indexOf(Contestant contestant)
{
    return static_cast<std::size_t>(contestant);
}

// A whole number as the rules write it, or nothing.
std::optional<long long> wholeNumber(const std::string &text)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    const double value = valueOfText(text);
    const auto whole = static_cast<long long>(value);
    // The round trip through text rejects fractions and other spellings: "2.5" is cut to 2, and
    // the text of 2 is not "2.5".
    if (textOfNumber(static_cast<double>(whole)) != text)
        return std::nullopt;
    return whole;
}

} // namespace

RaceModel::RaceModel(RaceScreen &screen, const SoakServices &services)
    : screen(&screen), services(services)
{
    // From here on the board calls runnerChanged, so the board must not keep this pointer after
    // the model is gone; the destructor takes it back.
    screen.board().addObserver(this);
}

RaceModel::~RaceModel()
{
    // The QPointer turns null when the screen is destroyed, so a model that outlives its screen
    // does not reach for a board through it.
    if (screen)
        screen->board().removeObserver(this);
}

const QString &RaceModel::name(Contestant contestant) const
{
    return names[indexOf(contestant)];
}

// Index 0 is Image1 and index 1 is Image2. Callers take this before an action and hand it back as
// the baseline, which is compared exactly, without a tolerance.
std::array<float, 2> RaceModel::runners() const
{
    return {screen->board().leftEdge(Runner::Image1), screen->board().leftEdge(Runner::Image2)};
}

std::vector<AnswerButton> RaceModel::visibleAnswerButtons() const
{
    // Buttons are collected in rising enum order. The checks compare whole vectors, so this order
    // is part of what they expect.
    std::vector<AnswerButton> shown;
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        if (screen->board().isVisible(static_cast<AnswerButton>(i)))
            shown.push_back(static_cast<AnswerButton>(i));
    }
    return shown;
}

// Works from the operands on the board. Where a mode shows a composed operand, that one is used:
// draws 3 and 4 in a subtraction show 7, and 7 - 4 gives 3, the first draw again. In a division,
// draws 6 and 3 show 18, and 18 / 3 gives 6.
std::optional<long long> RaceModel::rightAnswer(Contestant contestant) const
{
    if (!chosen)
        return std::nullopt;
    const RaceBoard &board = screen->board();
    const ContestantFields &f = fieldsOf(contestant);
    const ModeInfo &info = modeInfo(*chosen);
    const auto x =
        wholeNumber(board.text(info.showsComposedOperand ? f.shownFirstOperand : f.firstOperand));
    const auto y = wholeNumber(board.text(f.secondOperand));
    if (!x || !y)
        return std::nullopt;
    switch (*chosen) {
    case Mode::Addition:
        return *x + *y;
    case Mode::Subtraction:
        return *x - *y;
    case Mode::Multiplication:
        return *x * *y;
    case Mode::Division:
        // The zero test has to come first, since taking a remainder by zero is undefined. A
        // division that leaves a remainder has no whole answer either.
        if (*y == 0 || *x % *y != 0)
            return std::nullopt;
        return *x / *y;
    }
    return std::nullopt;
}

Outcome RaceModel::predictedOutcome(Contestant contestant) const
{
    const QString text = screen->textBox(fieldsOf(contestant).answer)->text();
    if (text.isEmpty())
        return Outcome::Empty;
    const auto &typed = typedIn[indexOf(contestant)];
    // The outcome is judged from the recorded Typed, so the record must still match the box; text
    // that did not pass through typed ends the run here.
    expect(typed && typed->text == text, "an answer box holds only what was typed into it");
    const auto right = rightAnswer(contestant);
    expect(right.has_value(), "the question in play has a whole answer");
    // The recorded value is compared as a number, not as text, so the spelling of an answer does
    // not matter beyond the value it was recorded with.
    return typed->value == static_cast<double>(*right) ? Outcome::Right : Outcome::Wrong;
}

// Replaces the names and forgets the mode, but leaves moved as it is: a runner that has already
// moved is still held to the track range and not to its designed place.
void RaceModel::started(const std::array<QString, 2> &typedNames)
{
    chosen.reset();
    names = typedNames;

    const RaceBoard &board = screen->board();
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantFields &f = fieldsOf(c);
        const QString &shown = name(c);
        for (AnswerButton b : f.buttons) {
            expect(board.caption(b) == shown.toStdString(), "an answer button carries its name");
            // Qt reads a single "&" in a button's text as a shortcut mark, so it has to be doubled
            // to be shown. For the name "Tom & Ann" the board's caption keeps one "&" while the
            // widget must hold "Tom && Ann".
            expect(screen->answerButton(b)->text() ==
                       QString(shown).replace(u'&', QStringLiteral("&&")),
                   "an answer button shows its name as typed, \"&\" and all");
        }
        for (Label l : {f.rowName, f.laneName}) {
            const auto *label = screen->control<QLabel>(QString::fromLatin1(controlName(l)));
            // The format matters as well as the text: under automatic detection, a name that looks
            // like markup would be rendered as rich text.
            expect(label->text() == shown && label->textFormat() == Qt::PlainText,
                   "a name label shows the name as plain text");
        }
    }
}

void RaceModel::modeChosen(Mode mode, const std::array<float, 2> &runnersBefore)
{
    chosen = mode;
    // A fresh mode starts both contestants at offset 1, which checkInvariants reads as draws from
    // 1 to 10. Old typed records go too, as the boxes must now be empty.
    offset = {1, 1};
    typedIn = {};
    answered = false;
    const RaceBoard &board = screen->board();
    const ContestantFields &first = fieldsOf(Contestant::First);
    const ContestantFields &second = fieldsOf(Contestant::Second);
    const auto m = static_cast<std::size_t>(mode);
    expect(services.messages.empty() && services.played.empty() && services.reseeds == 0,
           "a mode shows, plays and reseeds nothing");
    expect(runners() == runnersBefore, "a mode moves no runner");
    // The comparison includes order: the first contestant's button, then the second's, both picked
    // by the mode's number as index.
    expect(visibleAnswerButtons() == std::vector{first.buttons[m], second.buttons[m]},
           "a mode shows both of its answer buttons and no other");
    for (const ContestantFields *f : {&first, &second}) {
        expect(board.text(f->answer).empty(), "a mode empties the answer boxes");
        expect(board.caption(f->feedback) == RaceTexts::hint, "a mode shows the hint");
    }
    checkFocusOn(second.answer);
}

void RaceModel::typed(Contestant contestant, const Typed &typed)
{
    // Kept until the answer is submitted or another mode is chosen; predictedOutcome relies on it.
    typedIn[indexOf(contestant)] = typed;
    const TextBox box = fieldsOf(contestant).answer;
    expect(screen->textBox(box)->text() == typed.text, "an answer box shows the answer as typed");
    expect(screen->board().text(box) == typed.text.toStdString(),
           "typing reaches the board before any click reads it");
}

// Checks the effects of one submitted answer, then moves the model on to the partner's turn.
// outcome and leftBefore must both come from before the click, because by now the box is empty and
// the runner has moved.
bool RaceModel::answeredBy(AnswerButton button, Outcome outcome, float leftBefore)
{
    const RaceBoard &board = screen->board();
    const AnswerVariant &v = variantOf(button);
    const std::size_t c = indexOf(v.contestant);
    const ContestantFields &own = fieldsOf(v.contestant);
    const ContestantFields &partner = fieldsOf(partnerOf(v.contestant));
    const float left = board.leftEdge(own.runner);
    const auto rights = std::count(services.played.begin(), services.played.end(), Cue::RaceRight);
    const auto wrongs = std::count(services.played.begin(), services.played.end(), Cue::RaceWrong);
    const std::string shown = names[c].toStdString();
    const std::string &feedback = board.caption(own.feedback);
    bool won = false;

    expect(services.reseeds == 1, "an answer reseeds once");
    switch (outcome) {
    case Outcome::Empty:
        // Asked for first, then scored as a wrong answer without its first cue.
        expect(services.messages == std::vector<std::string>{RaceTexts::emptyAnswer},
               "an empty answer asks for one");
        expect(rights == 0 && wrongs == (v.wrongCueInFeedback ? 1 : 0),
               "an empty answer plays only the feedback's wrong cue of that button");
        break;
    case Outcome::Right:
        expect(rights == 1 && wrongs == 0, "a right answer plays the right cue once");
        // The test is strict: a step that lands exactly on the finish is not yet a win, and the
        // runner stays there. One that goes past it wins, and the runner is expected back at the
        // start.
        if (leftBefore + RaceConstants::forwardStep > RaceConstants::finish) {
            won = true;
            expect(services.messages == std::vector<std::string>{RaceTexts::winnerPrefix + shown},
                   "a win is announced with the winner's name");
            expect(left == RaceConstants::start, "a winner's runner goes back to the start");
            expect(feedback == (v.clearsFeedbackOnWin ? "" : RaceTexts::right),
                   "a win leaves the feedback line as that button does");
        } else {
            expect(services.messages.empty(),
                   "a right answer short of the finish shows no message");
            expect(left == leftBefore + RaceConstants::forwardStep, "a right answer steps forward");
            expect(feedback == RaceTexts::right, "a right answer says so");
        }
        break;
    case Outcome::Wrong:
        // One wrong cue comes with any wrong answer, and a second with buttons whose feedback
        // plays its own. An empty answer lacks the first, so its counts are 0 or 1 where these are
        // 1 or 2.
        expect(rights == 0 && wrongs == (v.wrongCueInFeedback ? 2 : 1),
               "a wrong answer plays the wrong cue as that button does");
        expect(services.messages.empty(), "a wrong answer shows no message");
        break;
    }
    // An empty answer is held to the same step back and feedback as a wrong one. The maximum keeps
    // a runner already at the start where it is.
    if (outcome != Outcome::Right) {
        expect(left == std::max(RaceConstants::start, leftBefore - RaceConstants::backStep),
               "a wrong answer steps back, never behind the start");
        expect(feedback.starts_with(std::string(RaceTexts::wrongPrefix) + shown +
                                    RaceTexts::wrongMiddle),
               "a wrong answer names the contestant and spells out the calculation");
    }
    expect(board.text(own.answer).empty() && screen->textBox(own.answer)->text().isEmpty(),
           "an answer empties its box");

    // The contestant who answered gets the offset this button sets for the next question, while
    // the partner's stays, since that question is still open. An empty answer counts as a move
    // too.
    offset[c] = v.nextOffset;
    moved[c] = true;
    typedIn[c].reset();
    answered = true;
    // The turn passes to the partner in the same mode, so one button is left where a newly chosen
    // mode shows two.
    expect(visibleAnswerButtons() == std::vector{partner.buttons[static_cast<std::size_t>(v.mode)]},
           "after an answer only the partner's button is shown");
    checkFocusOn(partner.answer);
    return won;
}

// Both baselines must be taken before the click or key, and the services' records must have been
// cleared, or effects of an earlier action would be blamed on this one.
void RaceModel::nothingAnswered(const std::vector<AnswerButton> &visibleBefore,
                                const std::array<float, 2> &runnersBefore)
{
    expect(visibleAnswerButtons() == visibleBefore,
           "a click that reaches no answer shows no button");
    expect(runners() == runnersBefore, "a click that reaches no answer moves no runner");
    expect(services.messages.empty() && services.played.empty() && services.reseeds == 0,
           "a click that reaches no answer does nothing");
}

void RaceModel::checkFocusOn(TextBox box) const
{
    // Focus is checked twice: as the board records it, and as Qt has it among the screen's
    // widgets. The two could part if one were set without the other.
    expect(screen->board().focus() == box,
           std::string("the rules give the focus to ") + controlName(box));
    expect(screen->focusWidget() == screen->textBox(box),
           std::string("the keyboard focus is in ") + controlName(box));
}

void RaceModel::runnerChanged(Runner runner)
{
    // Told of every write, also those in the middle of an answer, such as a
    // winner's runner past the finish before it goes back to the start.
    if (!fault.empty())
        return;
    const float left = screen->board().leftEdge(runner);
    // Written as a negated range so that a NaN, which fails both comparisons, is also caught. The
    // upper bound lies beyond the finish to leave room for a winning step.
    if (!(left >= RaceConstants::start && left <= 9900.0f))
        fault = std::string(controlName(runner)) + " was moved to " + std::to_string(left) +
                ", outside 400 to 9900";
}

void RaceModel::checkInvariants() const
{
    // Comes first because a runner may have left the range and returned within one action, which
    // the resting positions checked below would not show.
    if (!fault.empty())
        throw std::runtime_error(fault);
    const RaceBoard &board = screen->board();
    const RaceScreen *r = screen;

    const std::vector<AnswerButton> visible = visibleAnswerButtons();
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto b = static_cast<AnswerButton>(i);
        // isVisibleTo asks whether the button would show if the screen did, so the check also
        // holds while the screen itself is hidden.
        expect(board.isVisible(b) == r->answerButton(b)->isVisibleTo(r),
               std::string(controlName(b)) + " shows as the board says");
    }
    expect(visible.size() <= 2, "at most two answer buttons are shown");
    if (!chosen) {
        expect(visible.empty(), "no answer button is shown before a mode is chosen");
    } else {
        for (AnswerButton b : visible)
            expect(variantOf(b).mode == *chosen, "every shown answer button is of the chosen mode");
        if (visible.size() == 2)
            expect(variantOf(visible[0]).contestant != variantOf(visible[1]).contestant,
                   "two shown answer buttons belong to the two contestants");
    }

    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const Runner runner = fieldsOf(c).runner;
        const float left = board.leftEdge(runner);
        // Until its first answer a runner must stand exactly at its designed place, which is
        // tested apart from the track range; afterwards both ends of the track are allowed.
        if (moved[indexOf(c)]) {
            expect(left >= RaceConstants::start && left <= RaceConstants::finish,
                   std::string(controlName(runner)) + " stays on the track between answers");
        } else {
            expect(left == (runner == Runner::Image1 ? RaceConstants::image1DesignLeft
                                                     : RaceConstants::image2DesignLeft),
                   std::string(controlName(runner)) +
                       " stays where it was designed until it moves");
        }
        const QWidget *picture = r->control(QString::fromLatin1(controlName(runner)));
        expect(r->twipsOf(picture).left() == static_cast<double>(left),
               std::string(controlName(runner)) + " is drawn where the board has it");
    }

    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto box = static_cast<TextBox>(i);
        const BoxWidget *edit = r->textBox(box);
        expect(edit->text() == QString::fromStdString(board.text(box)),
               std::string(controlName(box)) + " shows the board's text");
        const bool answerBox =
            box == fieldsOf(Contestant::First).answer || box == fieldsOf(Contestant::Second).answer;
        expect(edit->isReadOnly() == !answerBox,
               std::string(controlName(box)) + (answerBox ? " takes typing" : " is locked"));
    }

    // The operand checks below need a mode: it decides which first operand is visible and how it
    // is composed.
    if (!chosen)
        return;
    const ModeInfo &info = modeInfo(*chosen);
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantFields &f = fieldsOf(c);
        // Each draw spans ten whole numbers from the contestant's own offset: 1 allows 1 to 10,
        // and 0 would allow 0 to 9.
        const int low = offset[indexOf(c)];
        const auto a = wholeNumber(board.text(f.firstOperand));
        const auto b = wholeNumber(board.text(f.secondOperand));
        expect(a && *a >= low && *a <= low + 9,
               std::string(controlName(f.firstOperand)) + " holds a draw in its range");
        expect(b && *b >= low && *b <= low + 9,
               std::string(controlName(f.secondOperand)) + " holds a draw in its range");
        expect(r->textBox(f.firstOperand)->isVisibleTo(r) == !info.showsComposedOperand &&
                   r->textBox(f.shownFirstOperand)->isVisibleTo(r) == info.showsComposedOperand,
               "the first operand shown is the one of the mode");
        if (!info.showsComposedOperand)
            continue;
        // The composed operand is rebuilt from the two draws: 6 and 4 must show 10 in a
        // subtraction and 24 in a division. This is what makes the answer come out as the first
        // draw.
        const auto shown = wholeNumber(board.text(f.shownFirstOperand));
        if (*chosen == Mode::Subtraction)
            expect(shown && *shown == *a + *b && *shown >= 0 && *shown <= 20,
                   "a subtraction shows the sum of its draws, 0 to 20");
        else
            expect(shown && *shown == *a * *b && *shown >= 0 && *shown <= 100,
                   "a division shows the product of its draws, 0 to 100");
    }
}

} // namespace tamzelo::soak
