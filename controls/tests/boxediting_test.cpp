// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a long text box: every edit does what it does in a plain line
// edit holding the same text, the text stays whole past any length, and a
// key lays out about as few letters in a box of 100 000 as in one of 2 000.
#include "boxwidget.h"
#include "userinput.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

// A name of that many letters, words of two names in turn.
QString longName(qsizetype length)
{
    const QString words = QStringLiteral("يحيى علي ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += words.left(length - text.size());
    return text;
}

// One thing a user does, done `times` times: a key, or an input method's
// composing or committing of a text.
struct Act
{
    enum Kind { Key, Compose, Commit };
    Kind kind = Key;
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    int times = 1;
};

Act letter(const QString &text, int times = 1)
{
    return {Act::Key, Qt::Key_unknown, Qt::NoModifier, text, times};
}
Act key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
{
    // The text the keyboard sends with the key, where it sends one.
    QString text;
    if (code == Qt::Key_Backspace)
        text = QStringLiteral("\b");
    else if (code == Qt::Key_Delete)
        text = QStringLiteral("\x7f");
    else if (modifiers == Qt::ControlModifier && code >= Qt::Key_A && code <= Qt::Key_Z)
        text = QChar(code - Qt::Key_A + 1);
    return {Act::Key, code, modifiers, text, times};
}

class LongBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(700, 120);
        // As the screens set their boxes: right to left, the text at the right.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(box), &plain}) {
            edit->setLayoutDirection(Qt::RightToLeft);
            edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
        plain.setMaxLength(std::numeric_limits<int>::max());
        box->setGeometry(10, 10, 300, 40);
        plain.setGeometry(10, 60, 300, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus(Qt::OtherFocusReason);
    }

    void setBoth(const QString &text)
    {
        box->setText(text);
        plain.setText(text);
    }

    void act(QLineEdit *edit, const Act &a)
    {
        for (int i = 0; i < a.times; ++i) {
            if (a.kind == Act::Key) {
                hands.strike(edit, a.key, a.modifiers, a.text);
                continue;
            }
            QInputMethodEvent event(a.kind == Act::Compose ? a.text : QString(), {});
            if (a.kind == Act::Commit)
                event.setCommitString(a.text);
            QApplication::sendEvent(edit, &event);
        }
    }

    QWidget window;
    BoxWidget *box = new BoxWidget(&window);
    QLineEdit plain{&window};
    UserInput hands;
};

struct EditCase
{
    const char *name;
    std::vector<Act> acts;
};

class LongBoxEdits : public LongBox, public ::testing::WithParamInterface<EditCase>
{
};

// In a right-to-left box the right arrow goes back in the text. Each case
// ends with a letter typed, so that the text shows where the cursor was.
TEST_P(LongBoxEdits, DoWhatAPlainLineEditDoes)
{
    setBoth(longName(6000));
    for (const Act &a : GetParam().acts) {
        act(box, a);
        act(&plain, a);
    }
    act(box, letter(QStringLiteral("x")));
    act(&plain, letter(QStringLiteral("x")));
    EXPECT_EQ(box->text(), plain.text());
    EXPECT_EQ(box->isModified(), plain.isModified());
}

const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers control = Qt::ControlModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, LongBoxEdits,
    ::testing::Values(
        EditCase{"TypingAtTheEnd", {letter(QStringLiteral("ب"), 900)}},
        EditCase{"BackspaceAtTheEnd", {key(Qt::Key_Backspace, {}, 900)}},
        EditCase{"BackAcrossWhatIsShownThenEdits",
                 {key(Qt::Key_Right, {}, 700), letter(QStringLiteral("ب"), 3),
                  key(Qt::Key_Backspace, {}, 400), key(Qt::Key_Left, {}, 2)}},
        EditCase{"SelectionByArrowsIsDeleted",
                 {key(Qt::Key_Right, shift, 600), key(Qt::Key_Backspace)}},
        EditCase{"SelectionByArrowsIsReplaced",
                 {key(Qt::Key_Right, {}, 20), key(Qt::Key_Right, shift, 500),
                  key(Qt::Key_Left, shift, 30)}},
        EditCase{"HomeThenDelete", {key(Qt::Key_Home), key(Qt::Key_Delete, {}, 3)}},
        EditCase{"HomeThenEnd", {key(Qt::Key_Home), key(Qt::Key_End)}},
        EditCase{"SelectAll", {key(Qt::Key_A, control)}},
        EditCase{"SelectToTheStart", {key(Qt::Key_Home, shift), key(Qt::Key_Backspace)}},
        EditCase{"WordsDeletedAndPassed",
                 {key(Qt::Key_Backspace, control, 2), key(Qt::Key_Right, control, 3)}},
        EditCase{"TypingUndoneAndRedone",
                 {letter(QStringLiteral("ب"), 3), key(Qt::Key_Z, control),
                  letter(QStringLiteral("ت")), key(Qt::Key_Z, control),
                  key(Qt::Key_Z, control | shift)}},
        EditCase{"CutAndPastedBack",
                 {key(Qt::Key_Right, shift, 300), key(Qt::Key_X, control), key(Qt::Key_End),
                  key(Qt::Key_V, control)}},
        EditCase{"AllCutAndPastedBack",
                 {key(Qt::Key_A, control), key(Qt::Key_X, control), key(Qt::Key_V, control),
                  key(Qt::Key_V, control)}},
        EditCase{"ComposedByAnInputMethod",
                 {{Act::Compose, 0, {}, QStringLiteral("ي")},
                  {Act::Commit, 0, {}, QStringLiteral("يا")},
                  letter(QStringLiteral("ب"), 800)}}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// The line edit lays out and shapes the whole text it holds on every change:
// what it holds while typing does not grow with the text.
TEST_F(LongBox, LaysOutAsMuchPerKeyWhateverTheTextsLength)
{
    qsizetype mostFor2000 = 0;
    for (const qsizetype length : {2000, 40000, 100000}) {
        const QString text = longName(length);
        box->setText(text);
        box->end(false);
        qsizetype most = 0;
        for (int i = 0; i < 600; ++i) {
            act(box, i < 400 ? letter(QStringLiteral("ب")) : key(Qt::Key_Backspace));
            most = std::max(most, box->displayText().size());
        }
        // Past the toolkit's usual cap too, the text stays whole.
        EXPECT_EQ(box->text(), text + QString(200, QChar(u'ب'))) << length;
        if (length == 2000)
            mostFor2000 = most;
        EXPECT_LE(most, mostFor2000) << length;
        EXPECT_LE(most, 2000) << length;
    }
}

// Each way to select everything selects the whole text, not what the line
// edit holds of it, so what is typed next replaces it all.
TEST_F(LongBox, SelectsTheWholeTextEveryWay)
{
    QLineEdit other(&window);
    other.setGeometry(10, 60, 300, 40);
    other.show();
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"the focus from Tab",
         [&] {
             other.setFocus(Qt::OtherFocusReason);
             box->setFocus(Qt::TabFocusReason);
         }},
        {"the context menu",
         [&] {
             QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(),
                                     box->mapToGlobal(box->rect().center()));
             QApplication::sendEvent(box, &event);
             auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             // Named in the user's language, with its key after it.
             const QString keys =
                 QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText);
             QAction *all = nullptr;
             for (QAction *action : menu->actions()) {
                 if (action->text().endsWith(keys))
                     all = action;
             }
             ASSERT_NE(all, nullptr);
             EXPECT_TRUE(all->isEnabled());
             all->trigger();
             menu->close();
         }},
        {"a triple click",
         [&] {
             const QPoint at = box->rect().center();
             QTest::mouseDClick(box, Qt::LeftButton, {}, at);
             QTest::mouseClick(box, Qt::LeftButton, {}, at);
         }},
        {"the line edit's own select all", [&] { box->selectAll(); }},
    };
    for (const auto &[name, selectAll] : ways) {
        box->setText(longName(5000));
        box->setFocus(Qt::OtherFocusReason);
        box->end(false);
        act(box, letter(QStringLiteral("ب"), 10));
        selectAll();
        act(box, letter(QStringLiteral("x")));
        EXPECT_EQ(box->text(), QStringLiteral("x")) << name;
    }
}

// Copying copies the whole selection, and a text set or cleared through
// QLineEdit is the whole new text.
TEST_F(LongBox, CopiesAndTakesTheWholeText)
{
    const QString text = longName(40000);
    box->setText(text);
    box->end(false);
    act(box, letter(QStringLiteral("ب"), 5));
    act(box, key(Qt::Key_A, control));
    act(box, key(Qt::Key_C, control));
    EXPECT_EQ(QApplication::clipboard()->text(), text + QStringLiteral("ببببب"));

    act(box, key(Qt::Key_End));
    act(box, letter(QStringLiteral("ب")));
    static_cast<QLineEdit *>(box)->setText(QStringLiteral("علي"));
    EXPECT_EQ(box->text(), QStringLiteral("علي"));
    box->setText(text);
    act(box, letter(QStringLiteral("ب")));
    static_cast<QLineEdit *>(box)->clear();
    EXPECT_EQ(box->text(), QString());
}

// What the rest of the game hears of each edit is where in the whole text
// it was and what it changed there, whole letters beyond 16 bits included.
TEST_F(LongBox, SaysWhatEachEditChanged)
{
    struct Edit
    {
        qsizetype from;
        qsizetype removed;
        QString inserted;
        bool operator==(const Edit &) const = default;
    };
    std::vector<Edit> heard;
    QObject::connect(box, &BoxWidget::edited,
                     [&](qsizetype from, qsizetype removed, const QString &inserted) {
                         heard.push_back({from, removed, inserted});
                     });
    const QString smile = QStringLiteral("\U0001F600");
    const QString grin = QStringLiteral("\U0001F601"); // the same first half
    const QString text = longName(33000) + smile;
    box->setText(text);
    box->end(false);
    act(box, letter(QStringLiteral("ب")));
    act(box, key(Qt::Key_Backspace));
    act(box, key(Qt::Key_Right, shift)); // back over the last letter, in a right-to-left box
    act(box, letter(grin));
    act(box, key(Qt::Key_A, control));
    act(box, letter(QStringLiteral("x")));
    const std::vector<Edit> expected = {{33002, 0, QStringLiteral("ب")},
                                        {33002, 1, QString()},
                                        {33000, 2, grin},
                                        {0, 33002, QStringLiteral("x")}};
    EXPECT_TRUE(heard == expected);
    EXPECT_EQ(box->text(), QStringLiteral("x"));
}

// Whatever the box holds inside, those that read it from outside read the
// whole text: its text property at any time, and the line edit and the
// accessibility interface (what a screen reader reads) while assistive
// technology listens, also when it starts to in the middle of typing, and
// once the typing is over.
struct ReadCase
{
    const char *name;
    enum When { Typing, TypingOver, Listened, ListenedFromNowOn } when;
    std::function<QString(BoxWidget *)> read;
};

void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

QString accessibleValue(BoxWidget *box)
{
    return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value);
}

QString accessibleText(BoxWidget *box)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    return text->text(0, text->characterCount());
}

QString throughLineEdit(BoxWidget *box)
{
    return static_cast<QLineEdit *>(box)->text();
}

class LongBoxReaders : public LongBox, public ::testing::WithParamInterface<ReadCase>
{
protected:
    void TearDown() override { QAccessible::setActive(false); }
};

TEST_P(LongBoxReaders, ReadTheWholeText)
{
    const ReadCase &c = GetParam();
    if (c.when == ReadCase::Listened)
        QAccessible::setActive(true);
    const QString text = longName(3000);
    box->setText(text);
    box->end(false);
    act(box, letter(QStringLiteral("ب")));
    act(box, letter(QStringLiteral("ي")));
    if (c.when == ReadCase::ListenedFromNowOn)
        QAccessible::setActive(true);
    if (c.when == ReadCase::TypingOver)
        plain.setFocus(Qt::TabFocusReason);
    const QString read = c.read(box);
    EXPECT_EQ(read.size(), text.size() + 2);
    EXPECT_TRUE(read == text + QStringLiteral("بي"));
}

INSTANTIATE_TEST_SUITE_P(
    Readers, LongBoxReaders,
    ::testing::Values(
        ReadCase{"TextProperty", ReadCase::Typing,
                 [](BoxWidget *box) { return box->property("text").toString(); }},
        ReadCase{
            "UserProperty", ReadCase::Typing,
            [](BoxWidget *box) { return box->metaObject()->userProperty().read(box).toString(); }},
        ReadCase{"LineEditOnceTheTypingIsOver", ReadCase::TypingOver, throughLineEdit},
        ReadCase{"AccessibleValueOnceTheTypingIsOver", ReadCase::TypingOver, accessibleValue},
        ReadCase{"LineEditWhileListened", ReadCase::Listened, throughLineEdit},
        ReadCase{"AccessibleValueWhileListened", ReadCase::Listened, accessibleValue},
        ReadCase{"AccessibleTextWhileListened", ReadCase::Listened, accessibleText},
        ReadCase{"AccessibleValueListenedFromNowOn", ReadCase::ListenedFromNowOn, accessibleValue}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// While assistive technology listens, the cursor it reads lies in the
// whole text.
TEST_F(LongBox, GivesAssistiveTechnologyTheCursorInTheWholeText)
{
    QAccessible::setActive(true);
    box->setText(longName(3000));
    box->end(false);
    act(box, letter(QStringLiteral("ب")));
    act(box, key(Qt::Key_Right));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->textInterface()->cursorPosition(), 3000);
    QAccessible::setActive(false);
}

} // namespace
} // namespace tamzelo
