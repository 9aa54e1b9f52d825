// SPDX-License-Identifier: GPL-3.0-or-later
// What the race screen shows beside its controls, played through the game
// as the contestants play it: whose turn it is, what each answer did, the
// celebration of a win and the wins of the run, and runners that glide to
// the place the board already holds.
#include "answermark.h"
#include "answerpicture.h"
#include "celebration.h"
#include "counterpicture.h"
#include "cuerouter.h"
#include "game.h"
#include "glowframe.h"
#include "messagebox.h"
#include "motion.h"
#include "nameentryscreen.h"
#include "numbertext.h"
#include "raceconstants.h"
#include "racelook.h"
#include "raceoperations.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "shownquestion.h"
#include "tallystars.h"
#include "windowservices.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace tamzelo {
namespace {

using enum Contestant;
using Turn = std::optional<Contestant>;

class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

// Lets real time pass for the animations while it lives.
class RealMotion
{
public:
    RealMotion() { Motion::setInstant(false); }
    ~RealMotion() { Motion::setInstant(true); }
    RealMotion(const RealMotion &) = delete;
    RealMotion &operator=(const RealMotion &) = delete;
};

enum class Answer { Right, Wrong, Empty };

class Painted : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        seen = seen || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

class RaceLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.showNameEntry();
        start("علي", "يحيى");
        ASSERT_NE(race(), nullptr);
    }

    RaceScreen *race() const { return game.race(); }
    RaceBoard &board() const { return race()->board(); }

    void start(const char *first, const char *second)
    {
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QString::fromUtf8(first));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QString::fromUtf8(second));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
    }

    void editNames(const char *first, const char *second)
    {
        race()->control<QPushButton>(QStringLiteral("Command11"))->click();
        start(first, second);
    }

    void chooseAddition() { race()->control<QRadioButton>(QStringLiteral("Option1"))->click(); }

    // The contestant whose turn it is answers the addition question in
    // front of them, typing as they would, and clicks their button.
    void answer(Answer how)
    {
        const std::optional<AnswerButton> top = race()->topmostAnswerButton();
        ASSERT_TRUE(top.has_value());
        const ContestantFields &fields = fieldsOf(variantOf(*top).contestant);
        const double sum = valueOfText(board().text(fields.firstOperand)) +
                           valueOfText(board().text(fields.secondOperand));
        QLineEdit *box = race()->textBox(fields.answer);
        box->clear();
        board().setText(fields.answer, "");
        if (how != Answer::Empty)
            QTest::keyClicks(
                box, QString::fromStdString(textOfNumber(how == Answer::Right ? sum : sum + 1)));
        race()->answerButton(*top)->click();
    }

    // A right answer from a runner one step short of the finish wins.
    void win()
    {
        const Turn who = race()->turn();
        ASSERT_TRUE(who.has_value());
        board().setLeftEdge(fieldsOf(*who).runner, 8400.0f);
        answer(Answer::Right);
    }

    // The message shown in the game's own box and painted, as a contestant
    // sees it, while `look` looks at the race; then closed with its OK.
    void whileShown(const std::string &text, const std::function<void()> &look)
    {
        QScopedPointer<QMessageBox> box(createMessageBox(race(), QString::fromStdString(text)));
        Painted painted;
        box->installEventFilter(&painted);
        box->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.seen; })) << text;
        // What follows a paint runs once that is sent to the screen.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        look();
        box->accept();
    }

    QWidget *runner(Contestant c) const
    {
        return race()->control(QString::fromLatin1(controlName(fieldsOf(c).runner)));
    }
    // Where the runner is drawn, in twips along the track.
    double drawnLeft(Contestant c) const { return race()->twipsOf(runner(c)).left(); }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
};

// The turn as the screen shows it: one frame at most, the partner's row
// quieter, and the mode frame drawing the eye while no one has the turn.
void expectTurnShown(RaceScreen &race, Turn turn, const std::string &when)
{
    EXPECT_EQ(race.turn(), turn) << when;
    for (Contestant c : {First, Second}) {
        EXPECT_EQ(race.look().turnFrame(c)->isLit(), turn == c) << when;
        const QLineEdit *box = race.textBox(fieldsOf(c).answer);
        const QColor designed = QColor::fromRgb(static_cast<QRgb>(race.designOf(box)->color));
        const bool quiet = turn && turn != c;
        EXPECT_EQ(box->palette().color(QPalette::Text) != designed, quiet) << when;
    }
    EXPECT_EQ(race.look().modeHalo()->isLit(), !turn) << when;
    EXPECT_EQ(race.look().modeHalo()->isPulsing(), !turn) << when;
}

TEST_F(RaceLook, TheHighlightFollowsTheTurnThroughARace)
{
    expectTurnShown(*race(), std::nullopt, "at the start, before a mode");

    const struct
    {
        const char *what;
        std::function<void()> act;
        Turn turn;
    } steps[] = {
        {"a mode chosen", [this] { chooseAddition(); }, Second},
        {"a right answer", [this] { answer(Answer::Right); }, First},
        {"a wrong answer", [this] { answer(Answer::Wrong); }, Second},
        {"an empty answer", [this] { answer(Answer::Empty); }, First},
        {"a win", [this] { win(); }, Second},
        {"back from editing names", [this] { editNames("علي", "يحيى"); }, std::nullopt},
        {"a mode chosen again", [this] { chooseAddition(); }, Second},
    };
    for (const auto &step : steps) {
        step.act();
        expectTurnShown(*race(), step.turn, step.what);
    }
}

// Whether a widget that only draws puts any ink down.
bool inked(QWidget &widget)
{
    const QImage image =
        widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb p) { return qAlpha(p) != 0; }))
            return true;
    }
    return false;
}

// What the window holds after the screen has repainted what changed, and
// the screen drawn afresh, whole.
void expectOnScreenAsDrawnAfresh(RaceScreen &race, const std::string &when)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage shown = race.screen()->grabWindow(race.winId()).toImage();
    const QImage fresh = race.grab().toImage();
    ASSERT_EQ(shown.size(), fresh.size()) << when;
    EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                fresh.convertToFormat(QImage::Format_RGB32))
        << when;
}

TEST_F(RaceLook, ARepaintLeavesNothingStaleOnTheScreen)
{
    // A turn change repaints only what changes colour: the ink of the rows'
    // digits, and the frames around what opaque boxes do not cover; a box
    // shown or hidden in a frame (the drawn first operand of a subtraction)
    // must leave no hole in it, and no old colour may stay anywhere.
    race()->resize(1366, 768);
    expectOnScreenAsDrawnAfresh(*race(), "before a mode");
    const struct
    {
        const char *what;
        std::function<void()> act;
    } steps[] = {
        {"a mode chosen", [this] { chooseAddition(); }},
        {"a right answer", [this] { answer(Answer::Right); }},
        {"a wrong answer", [this] { answer(Answer::Wrong); }},
        {"subtraction chosen",
         [this] { race()->control<QRadioButton>(QStringLiteral("Option2"))->click(); }},
        {"an answer to it", [this] { answer(Answer::Wrong); }},
        {"addition again", [this] { chooseAddition(); }},
        {"an empty answer", [this] { answer(Answer::Empty); }},
        {"typing",
         [this] {
             QLineEdit *box = race()->textBox(fieldsOf(*race()->turn()).answer);
             box->setFocus();
             QTest::keyClicks(box, QStringLiteral("12"));
         }},
        {"a win", [this] { win(); }},
    };
    for (const auto &step : steps) {
        step.act();
        expectOnScreenAsDrawnAfresh(*race(), step.what);
    }
}

// The lines on a row's tint (its equals sign) look the same whatever the
// turn, but are repainted with their row: left out, each would cut the
// row's repaint into bands above, between and below it, every band a row
// of rectangles for the display.
TEST_F(RaceLook, ARowsLinesAreRepaintedWithItsTurn)
{
    race()->resize(1366, 768);
    chooseAddition();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    struct Painted : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted.insert(watched->objectName().toStdString());
            return QObject::eventFilter(watched, event);
        }
        std::set<std::string> painted;
    } watch;
    for (QWidget *child : race()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().startsWith(QStringLiteral("Line")))
            child->installEventFilter(&watch);
    }
    for (Answer how : {Answer::Right, Answer::Wrong}) {
        watch.painted.clear();
        answer(how);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (const char *line : {"Line2", "Line3", "Line4", "Line5"})
            EXPECT_TRUE(watch.painted.count(line)) << line;
    }
}

TEST_F(RaceLook, AnAnswerPassesTheTurnWithoutShowingTheMomentBetween)
{
    // The own button goes before the partner's comes; drawing the no-turn
    // state between would repaint both rows and the mode frame for nothing.
    chooseAddition();
    for (Answer how : {Answer::Right, Answer::Wrong, Answer::Empty}) {
        int halo = 0;
        int first = 0;
        int second = 0;
        const QMetaObject::Connection counts[] = {
            QObject::connect(race()->look().modeHalo(), &GlowFrame::litChanged, [&] { ++halo; }),
            QObject::connect(race()->look().turnFrame(First), &GlowFrame::litChanged,
                             [&] { ++first; }),
            QObject::connect(race()->look().turnFrame(Second), &GlowFrame::litChanged,
                             [&] { ++second; })};
        answer(how);
        for (const QMetaObject::Connection &c : counts)
            QObject::disconnect(c);
        EXPECT_EQ(halo, 0);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
    }
}

TEST_F(RaceLook, TheWinnersTurnStaysShownWhileTheirMessageIsOpen)
{
    chooseAddition();
    Turn during;
    services.onMessage = [&](const std::string &) { during = race()->turn(); };
    win();
    EXPECT_EQ(during, Second);
    expectTurnShown(*race(), First, "after the winner's message");
}

TEST_F(RaceLook, EachAnswerIsMarkedUntilItsContestantsNextTurn)
{
    chooseAddition();
    const auto kind = [this](Contestant c) { return race()->look().answerMark(c)->kind(); };
    using Kind = AnswerMark::Kind;

    answer(Answer::Right); // the second contestant
    EXPECT_EQ(kind(Second), Kind::Right);
    EXPECT_TRUE(inked(*race()->look().answerMark(Second)));
    EXPECT_EQ(kind(First), Kind::None);

    answer(Answer::Wrong); // the first; the second's turn starts afresh
    EXPECT_EQ(kind(First), Kind::Wrong);
    EXPECT_EQ(kind(Second), Kind::None);
    EXPECT_FALSE(inked(*race()->look().answerMark(Second)));

    answer(Answer::Empty); // the second: scored as a wrong one
    EXPECT_EQ(kind(Second), Kind::Wrong);

    // A win is ticked while its line says so: the second contestant's
    // addition button empties the line once the winner's message closes,
    // and the tick goes with it; the first's keeps its line and its tick.
    answer(Answer::Right);
    for (Contestant winner : {Second, First}) {
        const std::string whose = winner == First ? "first" : "second";
        Kind during = Kind::None;
        services.onMessage = [&](const std::string &) { during = kind(winner); };
        win();
        services.onMessage = nullptr;
        EXPECT_EQ(during, Kind::Right) << whose;
        const bool says = feedbackOf(board().caption(fieldsOf(winner).feedback)) == Feedback::Right;
        EXPECT_EQ(says, winner == First) << whose;
        EXPECT_EQ(kind(winner), says ? Kind::Right : Kind::None) << whose;
        EXPECT_EQ(inked(*race()->look().answerMark(winner)), says) << whose;
    }

    // A new mode is a fresh start for both.
    answer(Answer::Wrong);
    chooseAddition();
    EXPECT_EQ(kind(First), Kind::None);
    EXPECT_EQ(kind(Second), Kind::None);
}

TEST_F(RaceLook, TheTrackCelebratesOnlyWhileTheWinnersMessageIsOpen)
{
    chooseAddition();
    struct Seen
    {
        std::string message;
        bool beforeShown;
        bool celebrating;
        QString winner;
    };
    std::vector<Seen> seen;
    services.onMessage = [&](const std::string &text) {
        // Nothing of the celebration holds up the message: it begins once
        // the message is on the screen.
        const bool early = race()->look().celebration()->isRunning();
        whileShown(text, [&] {
            seen.push_back({text, early, race()->look().celebration()->isRunning(),
                            race()->look().celebration()->winner()});
        });
    };

    answer(Answer::Empty); // a message that is no win
    EXPECT_FALSE(race()->look().celebration()->isRunning());
    answer(Answer::Wrong);
    win();
    EXPECT_FALSE(race()->look().celebration()->isRunning());

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].celebrating) << seen[0].message;
    EXPECT_TRUE(seen[1].celebrating) << seen[1].message;
    for (const Seen &message : seen)
        EXPECT_FALSE(message.beforeShown) << message.message;
    EXPECT_EQ(seen[1].winner, QStringLiteral("يحيى"));

    // A win whose message closed before it was painted leaves nothing to
    // begin behind the next message.
    answer(Answer::Wrong);
    const auto shown = services.onMessage;
    services.onMessage = nullptr;
    win();
    services.onMessage = shown;
    seen.clear();
    answer(Answer::Empty);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].celebrating) << seen[0].message;
}

TEST_F(RaceLook, WinsAreCountedPerContestantAndStartAfreshForANewName)
{
    chooseAddition();
    const auto stars = [this](Contestant c) { return race()->look().tallyStars(c)->wins(); };
    win(); // the second
    answer(Answer::Wrong);
    win(); // the second again
    EXPECT_EQ(stars(Second), 2);
    EXPECT_EQ(stars(First), 0);
    win(); // the first
    EXPECT_EQ(stars(First), 1);

    editNames("علي", "يحيى");
    EXPECT_EQ(stars(First), 1);
    EXPECT_EQ(stars(Second), 2);

    editNames("علي", "سارة");
    EXPECT_EQ(stars(First), 1);
    EXPECT_EQ(stars(Second), 0);

    // The count belongs to the run, not to the window: a race screen closed
    // and made again still shows it.
    race()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    start("علي", "سارة");
    ASSERT_NE(race(), nullptr);
    EXPECT_EQ(stars(First), 1);
}

TEST_F(RaceLook, RunnersGlideToThePlaceTheBoardAlreadyHolds)
{
    chooseAddition();
    const RealMotion motion;
    const auto arrives = [this](Contestant c) {
        const double wanted = board().leftEdge(fieldsOf(c).runner);
        return QTest::qWaitFor([&] { return drawnLeft(c) == wanted; }, 5000);
    };

    answer(Answer::Right); // the second: from 0 a step forward
    EXPECT_EQ(board().leftEdge(fieldsOf(Second).runner), 1000.0f);
    EXPECT_EQ(drawnLeft(Second), 0.0) << "no time has passed yet";
    EXPECT_TRUE(arrives(Second));

    board().setLeftEdge(fieldsOf(First).runner, 3000.0f);
    ASSERT_TRUE(arrives(First));
    answer(Answer::Wrong); // the first: rolls back a little
    EXPECT_EQ(drawnLeft(First), 3000.0);
    EXPECT_TRUE(arrives(First));
    EXPECT_EQ(drawnLeft(First), 2900.0);
}

TEST_F(RaceLook, AWinnerIsDrawnPastTheFinishWhileTheMessageIsOpen)
{
    chooseAddition();
    const RealMotion motion;
    double drawnDuring = 0;
    services.onMessage = [&](const std::string &) { drawnDuring = drawnLeft(Second); };
    win();
    EXPECT_EQ(drawnDuring, 9400.0);
    // Then back to the start, the long way round.
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnLeft(Second) == 400.0; }, 5000));
}

// The counters of the right answer to the question the row shows now, as
// the picture takes them.
std::vector<CounterPicture::Group> expectedPicture(const RaceBoard &board, Contestant c)
{
    std::vector<CounterPicture::Group> groups;
    if (const auto question = shownQuestion(board, c)) {
        for (const CounterGroup &g : answerPicture(*question).groups)
            groups.push_back({g.rows, g.columns, g.crossed});
    }
    return groups;
}

TEST_F(RaceLook, AMistakeIsPicturedUntilItsContestantsNextTurn)
{
    const auto picture = [this](Contestant c) { return race()->look().answerPicture(c)->groups(); };
    services.queueDraws({3, 4, 7, 2}, 1);
    chooseAddition();
    const auto seven = expectedPicture(board(), Second);
    ASSERT_EQ(seven, (std::vector<CounterPicture::Group>{{1, 7, 0}, {1, 2, 0}}));

    services.queueDraws({5, 5}, 0);
    answer(Answer::Wrong); // the second contestant: 7 + 2
    EXPECT_EQ(picture(Second), seven);
    EXPECT_TRUE(inked(*race()->look().answerPicture(Second)));
    EXPECT_TRUE(picture(First).empty());

    // The partner's answer leaves it; the contestant's own turn clears it.
    services.queueDraws({1, 1}, 0);
    answer(Answer::Right);
    EXPECT_TRUE(picture(First).empty());
    EXPECT_TRUE(picture(Second).empty());
    EXPECT_FALSE(inked(*race()->look().answerPicture(Second)));

    // An empty answer is a mistake too: it shows the question it was given to.
    const auto next = expectedPicture(board(), Second);
    services.queueDraws({2, 2}, 0);
    answer(Answer::Empty);
    EXPECT_EQ(picture(Second), next);

    // A new mode is a fresh start for both.
    chooseAddition();
    EXPECT_TRUE(picture(Second).empty());
}

// Whoever has the turn may answer wrong: once the screen is repainted, the
// picture of their question is drawn ahead, so that their answer's repaint
// only copies it; the partner's picture, shown or not, is left as it is.
TEST_F(RaceLook, ThePictureOfTheQuestionOnTurnIsDrawnAheadOfTheAnswer)
{
    services.queueDraws({3, 4, 7, 2}, 1);
    chooseAddition();
    for (Answer how : {Answer::Wrong, Answer::Right, Answer::Empty, Answer::Wrong}) {
        services.queueDraws({5, 6}, 0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const Contestant on = *race()->turn();
        const auto groups = expectedPicture(board(), on);
        ASSERT_FALSE(groups.empty());
        EXPECT_TRUE(race()->look().answerPicture(on)->drawnAhead(groups));
        EXPECT_TRUE(race()->look().answerPicture(on)->groups().empty());
        answer(how);
    }
}

// The picture is of the calculation the row shows and the feedback line
// spells, read from its boxes: the shown first operand, not the hidden draws
// it was made from.
TEST_F(RaceLook, ThePictureFollowsTheQuestionTheRowShows)
{
    struct Case
    {
        const char *option;
        const char *shown; // in the second contestant's shown first operand
        std::vector<CounterPicture::Group> groups;
    };
    // The second operand is drawn as 4 each time.
    const Case cases[] = {
        {"Option2", "9", {{1, 9, 4}}},
        {"Option4", "12", std::vector<CounterPicture::Group>(4, {1, 3, 0})},
        // Not a question the rules could deal: nothing to picture.
        {"Option4", "13", {}},
        {"Option3", "", {{1, 4, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option + std::string(" ") + c.shown);
        services.queueDraws({1, 4, 1, 4}, 1);
        race()->control<QRadioButton>(QString::fromLatin1(c.option))->click();
        const ContestantFields &second = fieldsOf(Second);
        if (*c.shown)
            board().setText(second.shownFirstOperand, c.shown);
        QLineEdit *box = race()->textBox(second.answer);
        box->clear();
        board().setText(second.answer, "");
        QTest::keyClicks(box, QStringLiteral("99"));
        services.queueDraws({5, 5}, 0);
        race()->answerButton(*race()->topmostAnswerButton())->click();
        EXPECT_EQ(race()->look().answerPicture(Second)->groups(), c.groups);
    }
}

TEST(RaceLookDesign, PicturesCoverNoControlMarkOrTurnFrame)
{
    const tamzelo::RaceLook &look = raceLook();
    for (Contestant c : {First, Second}) {
        const QRectF picture = look.of(c).picture;
        const std::string whose = c == First ? "first" : "second";
        EXPECT_FALSE(picture.isEmpty()) << whose;
        for (const ControlDesign &control : raceScreenDesign().controls) {
            // The track band lies under everything of the track, far above.
            EXPECT_FALSE(picture.intersects(control.twips)) << whose << " covers " << control.name;
        }
        for (Contestant other : {First, Second}) {
            EXPECT_FALSE(picture.intersects(look.of(other).mark)) << whose;
            EXPECT_FALSE(picture.intersects(look.of(other).turn)) << whose;
        }
        EXPECT_TRUE(raceScreenDesign().designTwips.contains(picture)) << whose;
    }
}

TEST_F(RaceLook, TheCelebrationTellsEachStoryWinnerFirstAndStartsAfreshAfterTheWin)
{
    chooseAddition();
    // The second contestant answers wrong six times, the first twice and
    // right once; then the second wins.
    for (int i = 0; i < 6; ++i) {
        answer(Answer::Wrong);
        answer(i < 2 ? Answer::Wrong : Answer::Right);
    }
    std::vector<Celebration::Card> during;
    services.onMessage = [&](const std::string &text) {
        whileShown(text, [&] { during = race()->look().celebration()->cards(); });
    };
    win();
    ASSERT_EQ(during.size(), 2u);
    const Celebration::Card &winner = during[0];
    EXPECT_EQ(winner.name, QStringLiteral("يحيى"));
    EXPECT_EQ(winner.right, 1);
    EXPECT_EQ(winner.wrong, 6);
    EXPECT_EQ(winner.missed.size(), static_cast<qsizetype>(RaceStory::keptMisses));
    EXPECT_TRUE(winner.more);
    const Celebration::Card &other = during[1];
    EXPECT_EQ(other.name, QStringLiteral("علي"));
    EXPECT_EQ(other.right, 4);
    EXPECT_EQ(other.wrong, 2);
    EXPECT_EQ(other.missed.size(), 2);
    EXPECT_FALSE(other.more);
    // Every missed sum as its feedback line spelled it.
    for (const QString &sum : winner.missed + other.missed)
        EXPECT_TRUE(sum.contains(QStringLiteral(" + ")) && sum.contains(QStringLiteral(" = ")))
            << sum.toStdString();

    // The next win tells only what came after this one.
    answer(Answer::Wrong);
    win();
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[0].name, QStringLiteral("يحيى"));
    EXPECT_EQ(during[0].right, 1);
    EXPECT_EQ(during[0].wrong, 0);
    EXPECT_EQ(during[1].wrong, 1);
    EXPECT_EQ(during[1].missed.size(), 1);
}

} // namespace
} // namespace tamzelo
