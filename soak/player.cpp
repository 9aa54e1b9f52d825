// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include "game.h"
#include "nameentryscreen.h"
#include "numbertext.h"
#include "raceconstants.h"
#include "raceoperations.h"
#include "racescreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tamzelo::soak {

namespace {

constexpr const char *actionNames[] = {
    "name-plain",         "name-markup",
    "name-mixed-scripts", "name-thousands",
    "name-empty",         "start-race",
    "start-refused",      "back-to-race",
    "reopen-race",        "close-name-entry",
    "choose-mode",        "change-mode-mid-race",
    "type-right",         "type-wrong",
    "type-empty",         "type-blank",
    "type-junk",          "type-hundreds-of-digits",
    "click-on-top",       "click-lower-or-own-button",
    "press-enter",        "type-into-locked-box",
    "designer-credit",    "edit-names",
    "close-race",         "exit",
};
static_assert(std::size(actionNames) == static_cast<std::size_t>(Action::Count));

constexpr double never = std::numeric_limits<double>::infinity();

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
    if (textOfNumber(static_cast<double>(whole)) != text)
        return std::nullopt;
    return whole;
}

// The digits of n in another script: U+0660 or U+06F0 onwards.
QString digitsIn(long long n, char16_t zero)
{
    QString text = QString::number(n);
    for (QChar &c : text) {
        if (c.isDigit())
            c = QChar(static_cast<char16_t>(zero + (c.unicode() - u'0')));
    }
    return text;
}

// Keys a test can send one by one: printable ASCII, no tab.
bool typeableByKeys(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

std::string shorten(const QString &text)
{
    QString s =
        text.size() > 40 ? text.left(40) + QStringLiteral("… (%1 chars)").arg(text.size()) : text;
    return '"' + s.toStdString() + '"';
}

} // namespace

Player::Player(std::uint32_t seed) : seed(seed), engine(seed), services(seed)
{
    services.setCuePlayer(&cues);
}

Player::~Player()
{
    if (RaceScreen *r = race())
        r->board().removeObserver(this);
    game.reset();
    settle();
}

int Player::pick(int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(engine);
}

bool Player::chance(double p)
{
    return std::bernoulli_distribution(p)(engine);
}

void Player::count(Action action)
{
    current = action;
    ++counts[static_cast<std::size_t>(action)];
    recent.push_back('#' + std::to_string(actionsDone + 1) + ' ' +
                     actionNames[static_cast<std::size_t>(action)]);
    if (recent.size() > 12)
        recent.pop_front();
}

void Player::expect(bool condition, const std::string &what)
{
    if (!condition)
        throw std::runtime_error(what);
}

void Player::runnerChanged(Runner runner)
{
    // Told of every write, also those in the middle of an answer, such as a
    // winner's runner past the finish before it goes back to the start.
    const RaceScreen *r = race();
    if (!r || !fault.empty())
        return;
    const float left = r->board().leftEdge(runner);
    if (!(left >= RaceConstants::start && left <= 9900.0f))
        fault = std::string(controlName(runner)) + " was moved to " + std::to_string(left) +
                ", outside 400 to 9900";
}

void Player::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

RaceScreen *Player::race() const
{
    return game ? game->race() : nullptr;
}

std::vector<AnswerButton> Player::visibleAnswerButtons() const
{
    std::vector<AnswerButton> shown;
    const RaceScreen *r = race();
    for (std::size_t i = 0; r && i < answerButtonCount; ++i) {
        if (r->board().isVisible(static_cast<AnswerButton>(i)))
            shown.push_back(static_cast<AnswerButton>(i));
    }
    return shown;
}

std::optional<long long> Player::rightAnswer(Contestant contestant) const
{
    const RaceScreen *r = race();
    if (!r || !model || !model->mode)
        return std::nullopt;
    const ContestantFields &f = fieldsOf(contestant);
    const ModeInfo &info = modeInfo(*model->mode);
    const auto x = wholeNumber(
        r->board().text(info.showsComposedOperand ? f.shownFirstOperand : f.firstOperand));
    const auto y = wholeNumber(r->board().text(f.secondOperand));
    if (!x || !y)
        return std::nullopt;
    switch (*model->mode) {
    case Mode::Addition:
        return *x + *y;
    case Mode::Subtraction:
        return *x - *y;
    case Mode::Multiplication:
        return *x * *y;
    case Mode::Division:
        if (*y == 0 || *x % *y != 0)
            return std::nullopt;
        return *x / *y;
    }
    return std::nullopt;
}

void Player::enter(QLineEdit *box, const QString &text)
{
    // Short texts key by key, as a child types; the rest as one edit, which
    // the screen takes the same way and which keeps long texts fast.
    if (text.size() <= 12 && typeableByKeys(text) && chance(0.5)) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
        return;
    }
    box->setText(text);
    emit box->textEdited(text);
}

bool Player::play(long actions)
{
    try {
        startGame();
        while (actionsDone < actions) {
            act();
            ++actionsDone;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "soak: fault after action %ld of seed %u: %s\nthe last actions:\n",
                     actionsDone + 1, seed, e.what());
        for (const std::string &line : recent)
            std::fprintf(stderr, "  %s\n", line.c_str());
        return false;
    }
    return true;
}

void Player::startGame()
{
    windows.ended = false;
    model.reset();
    raceWasClosed = false;
    services.forget();
    game = std::make_unique<Game>(services, windows, cues);
    game->showNameEntry();
    settle();
    expect(game->nameEntry() && game->nameEntry()->isVisible(),
           "the game starts at its name entry");
    expect(services.played == std::vector{Cue::NameEntryOpening},
           "the name entry plays its opening when it is made");
}

void Player::restartIfEnded(bool expected)
{
    expect(windows.ended == expected,
           expected ? "the program should have ended" : "the program ended unasked");
    if (!windows.ended)
        return;
    // The user starts the game again.
    if (RaceScreen *r = race())
        r->board().removeObserver(this);
    game.reset();
    settle();
    ++restarts;
    startGame();
}

void Player::act()
{
    const RaceScreen *r = race();
    const bool raceShown = r && r->isVisible();
    const bool nameShown = game->nameEntry() != nullptr;
    struct Choice
    {
        int weight;
        void (Player::*run)();
    };
    std::vector<Choice> choices;
    if (raceShown) {
        const bool noMode = !model->mode;
        choices.insert(choices.end(), {{300, &Player::typeAnswer},
                                       {300, &Player::submit},
                                       {noMode ? 300 : 50, &Player::chooseMode},
                                       {20, &Player::typeIntoLockedBox},
                                       {10, &Player::designerCredit},
                                       {20, &Player::editNames},
                                       {3, &Player::closeRace},
                                       {1, &Player::exitGame}});
        if (nameShown)
            choices.insert(
                choices.end(),
                {{10, &Player::typeName}, {10, &Player::clickStart}, {1, &Player::closeNameEntry}});
    } else {
        // With the race hidden or gone the name entry is always there, or
        // the program would have ended.
        expect(nameShown, "no screen is shown, yet the program goes on");
        choices.insert(
            choices.end(),
            {{400, &Player::typeName}, {400, &Player::clickStart}, {5, &Player::closeNameEntry}});
    }
    int total = 0;
    for (const Choice &c : choices)
        total += c.weight;
    int roll = pick(total);
    for (const Choice &c : choices) {
        if (roll < c.weight) {
            QElapsedTimer clock;
            clock.start();
            services.forget();
            (this->*c.run)();
            checkAlways();
            seconds[static_cast<std::size_t>(current)] +=
                static_cast<double>(clock.nsecsElapsed()) / 1e9;
            return;
        }
        roll -= c.weight;
    }
}

void Player::typeName()
{
    static const char *const plain[] = {"علي", "سارة", "محمد", "فاطمة", "Ali", "Sara", " "};
    static const char *const markup[] = {"<b>علي</b>",  "<img src=x>", "&amp;",
                                         "Tom & Jerry", "&Exit",       "<a href='x'>y</a>",
                                         "</td>&&<",    "<br>"};
    static const char *const mixed[] = {
        "علي Ali ١٢٣", "\u202Eevil\u202C", "Ω漢字עברית", "e\u0301\u0300",
        "😀🏁🚌",         "\u200F\u200E",     "سارة\tSara"};
    static const char *const pieces[] = {"علي ", "& ", "<b>Ali</b> ", "😀", "١٢٣", "漢字 "};

    NameEntryScreen *n = game->nameEntry();
    const bool first = chance(0.5);
    QLineEdit *box =
        n->control<QLineEdit>(first ? QStringLiteral("Text1") : QStringLiteral("Text2"));
    QString name;
    const int roll = pick(100);
    if (roll < 45) {
        count(Action::NamePlain);
        name = QString::fromUtf8(plain[pick(std::size(plain))]);
    } else if (roll < 65) {
        count(Action::NameMarkup);
        name = QString::fromUtf8(markup[pick(std::size(markup))]);
    } else if (roll < 85) {
        count(Action::NameMixedScripts);
        name = QString::fromUtf8(mixed[pick(std::size(mixed))]);
    } else if (roll < 88) {
        // Rare: each caption holding the name is fitted anew at every answer,
        // which takes the screens milliseconds with such a name.
        count(Action::NameThousands);
        const int length = 1000 + pick(1500);
        while (name.size() < length)
            name += QString::fromUtf8(pieces[pick(std::size(pieces))]);
    } else {
        count(Action::NameEmpty);
    }
    recent.back() += ' ' + shorten(name);
    enter(box, name);
    expect(box->text() == name, "a name box shows the name as typed");
}

void Player::clickStart()
{
    NameEntryScreen *n = game->nameEntry();
    const QString first = n->firstName();
    const QString second = n->secondName();
    RaceScreen *before = race();
    const bool existed = before != nullptr;
    const bool wasShown = existed && before->isVisible();
    if (first.isEmpty() || second.isEmpty())
        count(Action::StartRefused);
    else if (!existed)
        count(raceWasClosed ? Action::ReopenRace : Action::StartRace);
    else
        count(wasShown ? Action::StartRace : Action::BackToRace);

    QTest::mouseClick(n->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    settle();

    if (first.isEmpty() || second.isEmpty()) {
        const char *asked =
            first.isEmpty() ? "أكتب اسم المتسابق الأول" : "أكتب اسم المتسابق الثاني";
        expect(services.messages == std::vector<std::string>{asked},
               "a missing name is asked for, the first one first");
        expect(race() == before && (!before || before->isVisible() == wasShown),
               "a refused start leaves the race screen as it was");
        return;
    }
    RaceScreen *r = race();
    expect(r && r->isVisible(), "a start with both names shows the race screen");
    expect(services.messages.empty(), "a start with both names shows no message");
    if (!existed) {
        model.emplace();
        r->board().addObserver(this);
        expect(services.played == std::vector{Cue::RaceOpening} && services.reseeds == 1,
               "a new race screen plays its opening and reseeds once");
        expect(r->size() == QSize(windows.screenWidth(), windows.screenHeight()),
               "a new race screen covers the whole screen");
    } else {
        expect(services.played.empty(), "a race screen shown again plays nothing");
    }
    model->mode.reset();
    model->names = {first, second};

    const RaceBoard &board = r->board();
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantFields &f = fieldsOf(c);
        const QString &name = model->names[indexOf(c)];
        for (AnswerButton b : f.buttons) {
            expect(board.caption(b) == name.toStdString(), "an answer button carries its name");
            expect(r->answerButton(b)->text() == QString(name).replace(u'&', QStringLiteral("&&")),
                   "an answer button shows its name as typed, \"&\" and all");
        }
        for (Label l : {f.rowName, f.laneName}) {
            const auto *label = r->control<QLabel>(QString::fromLatin1(controlName(l)));
            expect(label->text() == name && label->textFormat() == Qt::PlainText,
                   "a name label shows the name as plain text");
        }
    }
}

void Player::closeNameEntry()
{
    count(Action::CloseNameEntry);
    const RaceScreen *r = race();
    const bool raceShown = r && r->isVisible();
    game->nameEntry()->close();
    settle();
    expect(!game->nameEntry(), "a closed name entry is gone");
    restartIfEnded(!raceShown);
}

void Player::chooseMode()
{
    RaceScreen *r = race();
    const Mode mode = static_cast<Mode>(pick(static_cast<int>(modeCount)));
    count(model->answeredSinceMode ? Action::ChangeModeMidRace : Action::ChooseMode);
    recent.back() += std::string(" ") + modeInfo(mode).option;
    const std::array<float, 2> runners = {r->board().leftEdge(Runner::Image1),
                                          r->board().leftEdge(Runner::Image2)};

    r->control<QRadioButton>(QString::fromLatin1(modeInfo(mode).option))->click();
    settle();

    model->mode = mode;
    model->offset = {1, 1};
    model->typed = {};
    model->answeredSinceMode = false;
    const RaceBoard &board = r->board();
    const ContestantFields &first = fieldsOf(Contestant::First);
    const ContestantFields &second = fieldsOf(Contestant::Second);
    const auto m = static_cast<std::size_t>(mode);
    expect(services.messages.empty() && services.played.empty() && services.reseeds == 0,
           "a mode shows, plays and reseeds nothing");
    expect(board.leftEdge(Runner::Image1) == runners[0] &&
               board.leftEdge(Runner::Image2) == runners[1],
           "a mode moves no runner");
    expect(visibleAnswerButtons() == std::vector{first.buttons[m], second.buttons[m]},
           "a mode shows both of its answer buttons and no other");
    for (const ContestantFields *f : {&first, &second}) {
        expect(board.text(f->answer).empty(), "a mode empties the answer boxes");
        expect(board.caption(f->feedback) == RaceTexts::hint, "a mode shows the hint");
    }
    checkFocusOn(second.answer);
}

void Player::typeAnswer()
{
    RaceScreen *r = race();
    // Mostly the contestant whose turn it is, so that races are won too.
    const std::vector<AnswerButton> visible = visibleAnswerButtons();
    Contestant c = chance(0.5) ? Contestant::First : Contestant::Second;
    if (!visible.empty() && chance(0.8))
        c = variantOf(visible.back()).contestant;
    QLineEdit *box = r->textBox(fieldsOf(c).answer);
    // Before any mode there is no question; the texts are typed all the same.
    const long long right = rightAnswer(c).value_or(pick(20));
    const QString n = QString::number(right);
    QString text;
    double value = static_cast<double>(right);
    const int roll = pick(100);
    if (roll < 45) {
        count(Action::TypeRight);
        switch (pick(8)) {
        case 0:
            text = n;
            break;
        case 1:
            text = QStringLiteral("  ") + n;
            break;
        // Hundreds of digits, and still right.
        case 2:
            text = QString(100 + pick(300), u'0') + n;
            break;
        case 3:
            text = n + QStringLiteral("abc");
            break;
        case 4:
            text = n + QStringLiteral(".000");
            break;
        case 5:
            text = u'+' + n;
            break;
        case 6:
            text = digitsIn(right, u'\u0660');
            break;
        default:
            text = digitsIn(right, u'\u06F0');
            break;
        }
    } else if (roll < 65) {
        count(Action::TypeWrong);
        if (chance(0.2)) {
            text = n + QStringLiteral(".5");
            value = static_cast<double>(right) + 0.5;
        } else {
            const int off = (1 + pick(20)) * (chance(0.5) ? 1 : -1);
            value = static_cast<double>(right + off);
            text = QString::number(right + off);
        }
    } else if (roll < 75) {
        count(Action::TypeEmpty);
    } else if (roll < 82) {
        count(Action::TypeBlank);
        text = chance(0.5) ? QString(1 + pick(5), u' ') : QStringLiteral(" \t ");
        value = 0;
    } else if (roll < 93) {
        count(Action::TypeJunk);
        struct Junk
        {
            const char *text;
            double value;
        };
        static const Junk junk[] = {{"abc", 0}, {"؟", 0},  {"x1", 0},      {"-", 0},
                                    {".", 0},   {"e5", 0}, {"1e3", 1},     {"٫5", 0},
                                    {"- 3", 0}, {"-0", 0}, {"\u00A07", 0}, {"٣abc", 3}};
        const Junk &j = junk[pick(std::size(junk))];
        text = QString::fromUtf8(j.text);
        value = j.value;
    } else {
        count(Action::TypeHundredsOfDigits);
        // Far beyond any question's answer; past 308 digits not even a double.
        text = (chance(0.3) ? QStringLiteral("-") : QString()) +
               QString(100 + pick(400), QChar(u'1' + pick(9)));
        value = never;
    }
    recent.back() += std::string(" into ") + controlName(fieldsOf(c).answer) + ' ' + shorten(text);
    enter(box, text);
    model->typed[indexOf(c)] = Typed{text, value};
    expect(box->text() == text, "an answer box shows the answer as typed");
    expect(r->board().text(fieldsOf(c).answer) == text.toStdString(),
           "typing reaches the board before any click reads it");
}

Player::Outcome Player::predictedOutcome(Contestant contestant)
{
    const QString text = race()->textBox(fieldsOf(contestant).answer)->text();
    if (text.isEmpty())
        return Outcome::Empty;
    const auto &typed = model->typed[indexOf(contestant)];
    expect(typed && typed->text == text, "an answer box holds only what was typed into it");
    const auto right = rightAnswer(contestant);
    expect(right.has_value(), "the question in play has a whole answer");
    return typed->value == static_cast<double>(*right) ? Outcome::Right : Outcome::Wrong;
}

void Player::submit()
{
    RaceScreen *r = race();
    const std::vector<AnswerButton> visible = visibleAnswerButtons();
    enum class Way { OnTop, Button, Enter };
    Way way = Way::OnTop;
    std::optional<AnswerButton> reaches;
    const Contestant enterIn = chance(0.5) ? Contestant::First : Contestant::Second;
    const int roll = pick(100);
    if (roll < 20 && !visible.empty()) {
        // The lower button can be reached too, with the keyboard's Tab.
        way = Way::Button;
        count(Action::ClickLowerOrOwnButton);
        reaches = visible[static_cast<std::size_t>(pick(static_cast<int>(visible.size())))];
    } else if (roll < 45) {
        // Enter in a box answers only where its contestant's button is on top.
        way = Way::Enter;
        count(Action::PressEnter);
        recent.back() += std::string(" in ") + controlName(fieldsOf(enterIn).answer);
        if (!visible.empty() && variantOf(visible.back()).contestant == enterIn)
            reaches = visible.back();
    } else {
        // A click at the buttons' shared place reaches the one on top.
        count(Action::ClickOnTop);
        if (!visible.empty())
            reaches = visible.back();
    }

    Outcome outcome = Outcome::Empty;
    float leftBefore = 0;
    if (reaches) {
        const Contestant c = variantOf(*reaches).contestant;
        outcome = predictedOutcome(c);
        leftBefore = r->board().leftEdge(fieldsOf(c).runner);
        recent.back() += std::string(" reaching ") + controlName(*reaches) +
                         (outcome == Outcome::Empty   ? " (empty)"
                          : outcome == Outcome::Right ? " (right)"
                                                      : " (wrong)");
    }
    const std::array<float, 2> runners = {r->board().leftEdge(Runner::Image1),
                                          r->board().leftEdge(Runner::Image2)};

    switch (way) {
    case Way::Button:
        r->answerButton(*reaches)->click();
        break;
    case Way::Enter:
        QTest::keyClick(r->textBox(fieldsOf(enterIn).answer),
                        chance(0.5) ? Qt::Key_Return : Qt::Key_Enter);
        break;
    case Way::OnTop: {
        const QPoint at = r->answerButton(AnswerButton::Command1)->geometry().center();
        QWidget *target = r->childAt(at);
        if (!target)
            target = r;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(r, at));
        break;
    }
    }
    settle();

    if (reaches)
        checkAnswered(*reaches, outcome, leftBefore);
    else
        checkNothingAnswered(visible, runners);
}

void Player::checkAnswered(AnswerButton button, Outcome outcome, float leftBefore)
{
    const RaceScreen *r = race();
    const RaceBoard &board = r->board();
    const AnswerVariant &v = variantOf(button);
    const std::size_t c = indexOf(v.contestant);
    const ContestantFields &own = fieldsOf(v.contestant);
    const ContestantFields &partner = fieldsOf(partnerOf(v.contestant));
    const float left = board.leftEdge(own.runner);
    const auto rights = std::count(services.played.begin(), services.played.end(), Cue::RaceRight);
    const auto wrongs = std::count(services.played.begin(), services.played.end(), Cue::RaceWrong);
    const std::string name = model->names[c].toStdString();
    const std::string &feedback = board.caption(own.feedback);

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
        if (leftBefore + RaceConstants::forwardStep > RaceConstants::finish) {
            ++wins;
            expect(services.messages == std::vector<std::string>{RaceTexts::winnerPrefix + name},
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
        expect(rights == 0 && wrongs == (v.wrongCueInFeedback ? 2 : 1),
               "a wrong answer plays the wrong cue as that button does");
        expect(services.messages.empty(), "a wrong answer shows no message");
        break;
    }
    if (outcome != Outcome::Right) {
        expect(left == std::max(RaceConstants::start, leftBefore - RaceConstants::backStep),
               "a wrong answer steps back, never behind the start");
        expect(feedback.starts_with(std::string(RaceTexts::wrongPrefix) + name +
                                    RaceTexts::wrongMiddle),
               "a wrong answer names the contestant and spells out the calculation");
    }
    expect(board.text(own.answer).empty() && r->textBox(own.answer)->text().isEmpty(),
           "an answer empties its box");

    model->offset[c] = v.nextOffset;
    model->moved[c] = true;
    model->typed[c].reset();
    model->answeredSinceMode = true;
    expect(visibleAnswerButtons() == std::vector{partner.buttons[static_cast<std::size_t>(v.mode)]},
           "after an answer only the partner's button is shown");
    checkFocusOn(partner.answer);
}

void Player::checkNothingAnswered(const std::vector<AnswerButton> &visibleBefore,
                                  const std::array<float, 2> &runnersBefore)
{
    const RaceBoard &board = race()->board();
    expect(visibleAnswerButtons() == visibleBefore,
           "a click that reaches no answer shows no button");
    expect(board.leftEdge(Runner::Image1) == runnersBefore[0] &&
               board.leftEdge(Runner::Image2) == runnersBefore[1],
           "a click that reaches no answer moves no runner");
    expect(services.messages.empty() && services.played.empty() && services.reseeds == 0,
           "a click that reaches no answer does nothing");
}

void Player::checkFocusOn(TextBox box)
{
    const RaceScreen *r = race();
    expect(r->board().focus() == box,
           std::string("the rules give the focus to ") + controlName(box));
    expect(r->focusWidget() == r->textBox(box),
           std::string("the keyboard focus is in ") + controlName(box));
}

void Player::typeIntoLockedBox()
{
    RaceScreen *r = race();
    std::vector<TextBox> shown;
    for (TextBox box : {TextBox::Text1, TextBox::Text2, TextBox::Text4, TextBox::Text5,
                        TextBox::Text7, TextBox::Text8}) {
        if (r->textBox(box)->isVisibleTo(r))
            shown.push_back(box);
    }
    if (shown.empty())
        return typeAnswer();
    count(Action::TypeIntoLockedBox);
    const TextBox box = shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))];
    recent.back() += std::string(" ") + controlName(box);
    const std::string before = r->board().text(box);
    QLineEdit *edit = r->textBox(box);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    settle();
    expect(r->board().text(box) == before && edit->text() == QString::fromStdString(before),
           "a locked box keeps its text");
}

void Player::designerCredit()
{
    count(Action::DesignerCredit);
    QTest::mouseClick(race()->control<QPushButton>(QStringLiteral("Command9")), Qt::LeftButton);
    settle();
    expect(services.beeps == 1 && services.messages == std::vector<std::string>{"Ferrovan"},
           "the designer credit beeps and names the designer");
}

void Player::editNames()
{
    count(Action::EditNames);
    const bool nameExisted = game->nameEntry() != nullptr;
    QTest::mouseClick(race()->control<QPushButton>(QStringLiteral("Command11")), Qt::LeftButton);
    settle();
    expect(race() && !race()->isVisible(), "editing names hides the race screen");
    expect(game->nameEntry() && game->nameEntry()->isVisible(),
           "editing names shows the name entry");
    expect(services.played ==
               (nameExisted ? std::vector<Cue>{} : std::vector<Cue>{Cue::NameEntryOpening}),
           "a name entry made afresh plays its opening");
    restartIfEnded(false);
}

void Player::closeRace()
{
    count(Action::CloseRace);
    race()->board().removeObserver(this);
    race()->close();
    settle();
    expect(!race(), "a closed race screen is gone");
    model.reset();
    raceWasClosed = true;
    restartIfEnded(game->nameEntry() == nullptr);
}

void Player::exitGame()
{
    count(Action::Exit);
    QTest::mouseClick(race()->control<QPushButton>(QStringLiteral("Command10")), Qt::LeftButton);
    settle();
    restartIfEnded(true);
}

void Player::checkAlways()
{
    if (!fault.empty())
        throw std::runtime_error(fault);
    if (!services.fault.empty())
        throw std::runtime_error(services.fault);
    expect(!windows.ended, "the program ended unasked");
    if (const NameEntryScreen *n = game->nameEntry())
        expect(n->isVisible(), "a name entry that exists is shown");
    checkRace();
}

void Player::checkRace()
{
    const RaceScreen *r = race();
    expect(r == nullptr || model.has_value(), "a race screen appeared unasked");
    if (!r)
        return;
    const RaceBoard &board = r->board();

    const std::vector<AnswerButton> visible = visibleAnswerButtons();
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto b = static_cast<AnswerButton>(i);
        expect(board.isVisible(b) == r->answerButton(b)->isVisibleTo(r),
               std::string(controlName(b)) + " shows as the board says");
    }
    expect(visible.size() <= 2, "at most two answer buttons are shown");
    if (!model->mode) {
        expect(visible.empty(), "no answer button is shown before a mode is chosen");
    } else {
        for (AnswerButton b : visible)
            expect(variantOf(b).mode == *model->mode,
                   "every shown answer button is of the chosen mode");
        if (visible.size() == 2)
            expect(variantOf(visible[0]).contestant != variantOf(visible[1]).contestant,
                   "two shown answer buttons belong to the two contestants");
    }

    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const Runner runner = fieldsOf(c).runner;
        const float left = board.leftEdge(runner);
        if (model->moved[indexOf(c)]) {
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
        const QLineEdit *edit = r->textBox(box);
        expect(edit->text() == QString::fromStdString(board.text(box)),
               std::string(controlName(box)) + " shows the board's text");
        const bool answerBox = box == TextBox::Text3 || box == TextBox::Text6;
        expect(edit->isReadOnly() == !answerBox,
               std::string(controlName(box)) + (answerBox ? " takes typing" : " is locked"));
    }

    if (!model->mode)
        return;
    const ModeInfo &info = modeInfo(*model->mode);
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantFields &f = fieldsOf(c);
        const int low = model->offset[indexOf(c)];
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
        const auto shown = wholeNumber(board.text(f.shownFirstOperand));
        if (*model->mode == Mode::Subtraction)
            expect(shown && *shown == *a + *b && *shown >= 0 && *shown <= 20,
                   "a subtraction shows the sum of its draws, 0 to 20");
        else
            expect(shown && *shown == *a * *b && *shown >= 0 && *shown <= 100,
                   "a division shows the product of its draws, 0 to 100");
    }
}

void Player::printSummary(std::FILE *out) const
{
    std::fprintf(out, "soak: %ld actions of seed %u, %ld wins, %ld restarts\n", actionsDone, seed,
                 wins, restarts);
    for (std::size_t i = 0; i < counts.size(); ++i)
        std::fprintf(out, "  %-26s %7ld %8.1f s\n", actionNames[i], counts[i], seconds[i]);
}

bool Player::playedEveryKind() const
{
    return std::all_of(counts.begin(), counts.end(), [](long n) { return n > 0; });
}

} // namespace tamzelo::soak
