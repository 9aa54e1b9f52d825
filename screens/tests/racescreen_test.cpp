// SPDX-License-Identifier: GPL-3.0-or-later
// The race screen against its board: what Load does, that every write of
// the rules is seen at once, and that typing and clicks reach the rules as
// a contestant means them.
#include "cuerouter.h"
#include "raceoperations.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "screentesting.h"
#include "userinput.h"
#include "windowservices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tamzelo {
namespace {

using enum TextBox;
using enum AnswerButton;
using Log = std::vector<std::string>;

constexpr const char *rightFeedback = "أحسنت .. الإجابة صحيحة";

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

class RaceScreenTest : public ::testing::Test
{
protected:
    void load()
    {
        screen->load();
        services.log.clear();
    }

    RaceBoard &board() { return screen->board(); }
    QLineEdit *box(TextBox b) const { return screen->textBox(b); }
    QPushButton *button(AnswerButton b) const { return screen->answerButton(b); }
    QLabel *label(Label l) const
    {
        return screen->control<QLabel>(QString::fromLatin1(controlName(l)));
    }

    // Clicks a mode's option with the four first draws: the first
    // contestant's a and b, the second's c and d.
    void clickMode(Mode mode, int a, int b, int c, int d)
    {
        services.queueDraws({a, b, c, d}, 1);
        screen->control<QRadioButton>(QString::fromLatin1(modeInfo(mode).option))->click();
        services.log.clear();
    }

    // The two draws of the next question after an answer on this button.
    void queueNextQuestion(AnswerButton b)
    {
        const int offset = variantOf(b).nextOffset;
        services.queueDraws({5, 5}, offset);
    }

    RecordingServices services;
    WindowServices windows;
    CueRouter cues;
    std::unique_ptr<RaceScreen> screen = std::make_unique<RaceScreen>(services, windows, cues);
};

// Later among its parent's children means drawn above.
qsizetype stackPlace(const QWidget *widget)
{
    return widget->parentWidget()->children().indexOf(widget);
}

TEST_F(RaceScreenTest, StacksItsControlsAsDesigned)
{
    // Laid out as Load would, at a screen's size.
    screen->resize(1366, 768);
    screen->show();
    for (std::size_t i = 1; i < answerButtonCount; ++i) {
        EXPECT_GT(stackPlace(button(static_cast<AnswerButton>(i))),
                  stackPlace(button(static_cast<AnswerButton>(i - 1))))
            << controlName(static_cast<AnswerButton>(i));
    }
    EXPECT_GT(stackPlace(box(Text7)), stackPlace(box(Text1)));
    EXPECT_GT(stackPlace(box(Text8)), stackPlace(box(Text4)));

    const QWidget *track = screen->control(QStringLiteral("Label1"));
    for (const QWidget *w : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w != track) {
            EXPECT_GT(stackPlace(w), stackPlace(track)) << qPrintable(w->objectName());
        }
    }

    // What a click on the shared places reaches: the top of each stack, and
    // the one below once the top is hidden.
    const QPoint buttons = button(Command1)->geometry().center();
    EXPECT_EQ(screen->childAt(buttons), button(Command8));
    board().setVisible(Command8, false);
    EXPECT_EQ(screen->childAt(buttons), button(Command7));
    EXPECT_EQ(screen->childAt(box(Text1)->geometry().center()), box(Text7));
}

TEST_F(RaceScreenTest, LoadPlaysTheOpeningReseedsLocksAndCoversTheScreen)
{
    ASSERT_TRUE(services.log.empty());
    screen->load();

    EXPECT_EQ(services.log, (Log{"cue form2.OLE1", "reseed"}));
    // Only the answer boxes take typing.
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto b = static_cast<TextBox>(i);
        EXPECT_EQ(box(b)->isReadOnly(), b != Text3 && b != Text6) << controlName(b);
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(screen->geometry(), QRect(QPoint(0, 0), primary->size()));
    EXPECT_TRUE(screen->isVisible());
}

// Window services that note the calls that decide the window's state and
// place, and then do them.
class NotingWindows : public WindowServices
{
public:
    void placeWindow(QWidget &window, int width, int height) override
    {
        calls.push_back("place " + std::to_string(width) + "x" + std::to_string(height));
        WindowServices::placeWindow(window, width, height);
    }
    void setWindowState(QWidget &window, WindowState state) override
    {
        calls.push_back(state == WindowState::Normal ? "normal" : "maximized");
        WindowServices::setWindowState(window, state);
    }

    Log calls;
};

TEST(RaceScreenLoad, SetsAMaximizedWindowToNormalBeforeCoveringTheScreen)
{
    RecordingServices services;
    NotingWindows windows;
    CueRouter cues;
    RaceScreen screen(services, windows, cues);
    screen.setWindowState(Qt::WindowMaximized);

    screen.load();

    const QSize size = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(windows.calls, (Log{"normal", "place " + std::to_string(size.width()) + "x" +
                                                std::to_string(size.height())}));
    EXPECT_FALSE(screen.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(screen.geometry(), QRect(QPoint(0, 0), size));
}

TEST_F(RaceScreenTest, ShowsEveryBoardWriteAtOnce)
{
    load();
    services.queueDraws({3, 4, 6, 2}, 1);
    chooseMode(board(), services, Mode::Subtraction);

    // A few plain facts first, so the sweep below cannot pass on two
    // equally stale sides.
    EXPECT_EQ(box(Text7)->text(), QStringLiteral("7"));
    EXPECT_EQ(box(Text8)->text(), QStringLiteral("8"));
    EXPECT_TRUE(box(Text1)->isHidden());
    EXPECT_FALSE(button(Command4)->isHidden());
    EXPECT_TRUE(button(Command1)->isHidden());

    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto b = static_cast<TextBox>(i);
        EXPECT_EQ(box(b)->text(), fromStd(board().text(b))) << controlName(b);
        EXPECT_EQ(box(b)->isHidden(), !board().isVisible(b)) << controlName(b);
        EXPECT_EQ(box(b)->isReadOnly(), board().isLocked(b)) << controlName(b);
    }
    for (std::size_t i = 0; i < labelCount; ++i) {
        const auto l = static_cast<Label>(i);
        EXPECT_EQ(label(l)->text(), fromStd(board().caption(l))) << controlName(l);
    }
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto b = static_cast<AnswerButton>(i);
        EXPECT_EQ(button(b)->isHidden(), !board().isVisible(b)) << controlName(b);
    }
    EXPECT_EQ(screen->focusWidget(), box(Text6));
}

TEST_F(RaceScreenTest, MovesARunnerToItsTwipsAtTheCurrentScale)
{
    load();
    QWidget *runner = screen->control(QStringLiteral("Image1"));
    const QRectF designed = designedControl(screen->design(), "Image1")->twips;

    board().setLeftEdge(Runner::Image1, 5000.0f);
    const auto expectAt = [&](QSize window) {
        const QRectF wanted = DesignPlacement(screen->design().designTwips, window)
                                  .toPixels(designed.translated(5000 - designed.left(), 0));
        EXPECT_NEAR(runner->x(), wanted.left(), 1.0);
        EXPECT_NEAR(runner->y(), wanted.top(), 1.0);
        EXPECT_NEAR(runner->width(), wanted.width(), 1.0);
        EXPECT_NEAR(runner->height(), wanted.height(), 1.0);
    };
    expectAt(screen->size());

    // The runner's place is kept in twips, so a new window size keeps it
    // on the same spot of the track.
    const QSize larger = screen->size() * 2;
    screen->resize(larger);
    ASSERT_EQ(screen->size(), larger);
    expectAt(screen->size());
}

TEST_F(RaceScreenTest, TypedAnswerReachesTheBoardBeforeTheClickReadsIt)
{
    load();
    clickMode(Mode::Addition, 3, 4, 6, 2);

    QTest::keyClicks(box(Text6), QStringLiteral("8"));
    EXPECT_EQ(board().text(Text6), "8");
    // A locked operand takes no typing, on the screen or on the board.
    QTest::keyClicks(box(Text4), QStringLiteral("9"));
    EXPECT_EQ(box(Text4)->text(), QStringLiteral("6"));
    EXPECT_EQ(board().text(Text4), "6");

    queueNextQuestion(Command2);
    QTest::mouseClick(button(Command2), Qt::LeftButton);
    EXPECT_EQ(label(Label::Label3)->text(), QString::fromUtf8(rightFeedback));
    EXPECT_EQ(services.log, (Log{"reseed", "cue form2.OLE2"}));
}

// The board takes each edit of a long answer where it was, and holds what
// the box shows after every key: at the end, further back, over a
// selection, letters beyond 16 bits and half of one from an input method.
TEST_F(RaceScreenTest, ALongAnswerReachesTheBoardEditByEdit)
{
    load();
    clickMode(Mode::Addition, 3, 4, 6, 2);
    QString start;
    while (start.size() < 5000)
        start += QStringLiteral("١٢ abc 😀 يحيى ");
    board().setText(Text6, start.toStdString());
    BoxWidget *answer = screen->textBox(Text6);
    answer->setFocus(Qt::OtherFocusReason);
    answer->end(false);
    UserInput hands;
    const auto strike = [&](int key, Qt::KeyboardModifiers modifiers, const QString &text,
                            int times) {
        for (int i = 0; i < times; ++i) {
            hands.strike(answer, key, modifiers, text);
            ASSERT_EQ(fromStd(board().text(Text6)), answer->text()) << key << " " << i;
        }
    };
    strike(Qt::Key_unknown, {}, QStringLiteral("٣"), 500);
    strike(Qt::Key_unknown, {}, QStringLiteral("😁"), 3);
    strike(Qt::Key_Backspace, {}, QStringLiteral("\b"), 900);
    strike(Qt::Key_Right, {}, QString(), 300);
    strike(Qt::Key_unknown, {}, QStringLiteral("x"), 3);
    strike(Qt::Key_Right, Qt::ShiftModifier, QString(), 40);
    strike(Qt::Key_unknown, {}, QStringLiteral("😁"), 1);
    strike(Qt::Key_Delete, {}, QStringLiteral("\x7f"), 30);
    strike(Qt::Key_Home, {}, QString(), 1);
    strike(Qt::Key_unknown, {}, QStringLiteral("٩"), 2);

    // Half a letter cannot be held as typed: the box shows what the board
    // makes of it.
    QInputMethodEvent half(QString(), {});
    half.setCommitString(QString(QChar(0xD83D)));
    QApplication::sendEvent(answer, &half);
    EXPECT_EQ(fromStd(board().text(Text6)), answer->text());
    EXPECT_EQ(answer->text().left(2), QStringLiteral("٩٩"));
    EXPECT_FALSE(answer->text().at(2).isSurrogate());
}

// What a child cannot see before a right answer leaves it right in the
// real box: characters that draw nothing, typed, stay in the box and are
// read past; controls that come with a paste are left out of it.
enum class Brought { Typed, Pasted, FromTheMenu };

struct InvisibleLead
{
    Brought how;
    QString lead;
    QString kept; // what the box holds of it
};

void PrintTo(const InvisibleLead &c, std::ostream *out)
{
    static const char *const ways[] = {"typed", "pasted", "pasted from the menu"};
    *out << ways[static_cast<int>(c.how)] << ' '
         << ::testing::PrintToString(c.lead.toStdU32String());
}

// Each case by how it is brought and the code points of what leads.
std::string invisibleLeadName(const ::testing::TestParamInfo<InvisibleLead> &info)
{
    static const char *const ways[] = {"Typed", "Pasted", "PastedFromTheMenu"};
    QString name = QLatin1String(ways[static_cast<int>(info.param.how)]);
    for (const char32_t c : info.param.lead.toStdU32String())
        name += QStringLiteral("_U%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return name.toStdString();
}

class RaceScreenInvisibleLeads : public RaceScreenTest,
                                 public ::testing::WithParamInterface<InvisibleLead>
{
};

TEST_P(RaceScreenInvisibleLeads, LeaveARightAnswerRight)
{
    const InvisibleLead &c = GetParam();
    load();
    clickMode(Mode::Addition, 3, 4, 7, 8);
    BoxWidget *answer = screen->textBox(Text6);
    answer->setFocus(Qt::OtherFocusReason);
    const QString typed = c.lead + QStringLiteral("15");
    switch (c.how) {
    case Brought::Typed:
        for (const QChar key : typed)
            UserInput().strike(answer, Qt::Key_unknown, {}, QString(key));
        break;
    case Brought::Pasted:
        QGuiApplication::clipboard()->setText(typed);
        QTest::keySequence(answer, QKeySequence::Paste);
        break;
    case Brought::FromTheMenu: {
        QGuiApplication::clipboard()->setText(typed);
        QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, answer->rect().center(),
                                    answer->mapToGlobal(answer->rect().center()));
        QApplication::sendEvent(answer, &menuAsked);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The menu's own commands, as the line edit's menu offers them.
        const QList<QAction *> commands = menu->actions();
        const auto paste = std::find_if(commands.begin(), commands.end(), [](QAction *a) {
            return a->text().contains(QKeySequence(QKeySequence::Paste).toString());
        });
        ASSERT_NE(paste, commands.end());
        (*paste)->trigger();
        menu->close();
        break;
    }
    }
    EXPECT_EQ(answer->text(), c.kept + QStringLiteral("15"));
    EXPECT_EQ(fromStd(board().text(Text6)), answer->text());

    queueNextQuestion(Command2);
    QTest::mouseClick(button(Command2), Qt::LeftButton);
    EXPECT_EQ(label(Label::Label3)->text(), QString::fromUtf8(rightFeedback));
}

INSTANTIATE_TEST_SUITE_P(
    TypedAndPasted, RaceScreenInvisibleLeads,
    ::testing::Values(
        InvisibleLead{Brought::Typed, QStringLiteral("\u200D"), QStringLiteral("\u200D")},
        InvisibleLead{Brought::Typed, QStringLiteral("\u202B\u202C"),
                      QStringLiteral("\u202B\u202C")},
        InvisibleLead{Brought::Typed, QStringLiteral("\u2067\u2069"),
                      QStringLiteral("\u2067\u2069")},
        InvisibleLead{Brought::Typed, QStringLiteral("\u202F"), QStringLiteral("\u202F")},
        InvisibleLead{Brought::Typed, QStringLiteral("\u3000"), QStringLiteral("\u3000")},
        InvisibleLead{Brought::Pasted, QString(1, QChar(0)), QString()},
        InvisibleLead{Brought::Pasted, QStringLiteral("\n"), QString()},
        InvisibleLead{Brought::Pasted, QStringLiteral("\a"), QString()},
        InvisibleLead{Brought::Pasted, QStringLiteral("\x1B"), QString()},
        InvisibleLead{Brought::Pasted, QStringLiteral("\u200F\r\n\u00A0\t"),
                      QStringLiteral("\u200F\u00A0")},
        InvisibleLead{Brought::FromTheMenu, QStringLiteral("\a\u2066"), QStringLiteral("\u2066")}),
    invisibleLeadName);

TEST_F(RaceScreenTest, TheDesignerCreditBeepsBeforeItsMessage)
{
    load();
    screen->control<QPushButton>(QStringLiteral("Command9"))->click();
    EXPECT_EQ(services.log, (Log{"beep", "message Ferrovan"}));
}

class RaceScreenEnter : public RaceScreenTest, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(RaceScreenEnter, AnswersOnlyWhereTheContestantsButtonIsOnTop)
{
    const Qt::Key enter = GetParam();
    load();
    // First contestant 3 + 4, second 6 + 2; the second's button lies on top.
    clickMode(Mode::Addition, 3, 4, 6, 2);

    QTest::keyClicks(box(Text3), QStringLiteral("7"));
    QTest::keyClick(box(Text3), enter);
    EXPECT_TRUE(services.log.empty());
    EXPECT_EQ(board().text(Text3), "7");
    EXPECT_EQ(board().caption(Label::Label2), RaceTexts::hint);
    EXPECT_TRUE(board().isVisible(Command1));
    EXPECT_TRUE(board().isVisible(Command2));

    QTest::keyClicks(box(Text6), QStringLiteral("8"));
    queueNextQuestion(Command2);
    QTest::keyClick(box(Text6), enter);
    EXPECT_EQ(label(Label::Label3)->text(), QString::fromUtf8(rightFeedback));
    EXPECT_FALSE(board().isVisible(Command2));

    // Now only the first contestant's button is shown.
    services.log.clear();
    QTest::keyClicks(box(Text6), QStringLiteral("1"));
    QTest::keyClick(box(Text6), enter);
    EXPECT_TRUE(services.log.empty());
    EXPECT_EQ(board().text(Text6), "1");

    queueNextQuestion(Command1);
    QTest::keyClick(box(Text3), enter);
    EXPECT_EQ(label(Label::Label2)->text(), QString::fromUtf8(rightFeedback));
    EXPECT_TRUE(board().isVisible(Command2));
}

INSTANTIATE_TEST_SUITE_P(ReturnAndKeypadEnter, RaceScreenEnter,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter), [](const auto &info) {
                             return std::string(info.param == Qt::Key_Return ? "Return" : "Enter");
                         });

// What a button draws for its text: "&&" is one "&", and a lone "&" is not
// drawn but underlines the next character as the button's shortcut.
QString drawnText(const QString &text)
{
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        drawn += text[i];
    }
    return drawn;
}

struct NameCase
{
    const char *caseName;
    const char *text;
};

class RaceScreenNames : public RaceScreenTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(RaceScreenNames, ShowExactlyAsTyped)
{
    const std::string name = GetParam().text;
    for (std::size_t i = 0; i < labelCount; ++i) {
        const auto l = static_cast<Label>(i);
        board().setCaption(l, name);
        EXPECT_EQ(label(l)->textFormat(), Qt::PlainText) << controlName(l);
        EXPECT_EQ(label(l)->text(), fromStd(name)) << controlName(l);
    }
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto b = static_cast<AnswerButton>(i);
        board().setCaption(b, name);
        EXPECT_EQ(drawnText(button(b)->text()), fromStd(name)) << controlName(b);
        // A name must not give a button a keyboard shortcut either.
        EXPECT_TRUE(QKeySequence::mnemonic(button(b)->text()).isEmpty()) << controlName(b);
    }
}

INSTANTIATE_TEST_SUITE_P(MarkupAndShortcutMarks, RaceScreenNames,
                         ::testing::Values(NameCase{"Bold", "<b>x</b>"},
                                           NameCase{"ShortcutMark", "a&b"},
                                           NameCase{"DoubledMark", "&&"},
                                           NameCase{"MarkupAndMarks", "R&D <i>co</i> &"},
                                           NameCase{"ArabicWithMark", "علي & سارة"}),
                         [](const auto &info) { return std::string(info.param.caseName); });

} // namespace
} // namespace tamzelo
