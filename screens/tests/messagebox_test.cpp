// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message boxes as a child meets them: letters as large as the
// race's feedback lines, the whole title, a large OK button that Enter and
// Space press, nothing to minimise or maximise, and the box over the window
// that shows it but off the questions.
#include "cuerouter.h"
#include "game.h"
#include "messagebox.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "screentesting.h"
#include "windowservices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedPointer>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

class MessageBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.showNameEntry();
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("يحيى"));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        ASSERT_NE(game.race(), nullptr);
    }

    // A box shown over the window, laid out and placed as it opens.
    static QMessageBox *open(QWidget *over, const QString &text)
    {
        QMessageBox *box = createMessageBox(over, text);
        box->show();
        QCoreApplication::processEvents();
        return box;
    }
    static QMessageBox *open(QWidget *over, const char *text)
    {
        return open(over, QString::fromUtf8(text));
    }
    // The label that shows the box's text.
    static QWidget *shownText(const QMessageBox &box)
    {
        return box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
};

TEST_F(MessageBoxes, ReadAsLargeAsTheFeedbackWithTheirWholeTitleAndAPaddedButton)
{
    const int feedback = game.race()->control<QLabel>(QStringLiteral("Label2"))->font().pixelSize();
    ASSERT_GT(feedback, 0);
    for (QWidget *over :
         {static_cast<QWidget *>(game.race()), static_cast<QWidget *>(game.nameEntry())}) {
        SCOPED_TRACE(over->objectName().toStdString());
        QScopedPointer<QMessageBox> box(open(over, "أنت الفائز .. \". مبروك ..يا..يحيى"));
        const auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(text, nullptr);
        EXPECT_GE(QFontInfo(text->font()).pixelSize(), feedback);
        EXPECT_TRUE(box->rect().contains(text->geometry()));

        // The title in the desktop's ordinary letters, beside an icon and
        // the title bar's buttons.
        const QFontMetrics bar(QApplication::font());
        EXPECT_GT(box->width(), bar.horizontalAdvance(box->windowTitle()) + 4 * bar.height());
        EXPECT_FALSE(box->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

        QAbstractButton *ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(box->defaultButton(), ok);
        EXPECT_GE(QFontInfo(ok->font()).pixelSize(), feedback);
        // An em of room at least at each side of the caption, and more
        // than a line of height.
        const QFontMetrics metrics(box->font());
        EXPECT_GE(ok->width() - metrics.horizontalAdvance(ok->text()), 2 * feedback);
        EXPECT_GE(ok->height(), metrics.height() * 5 / 4);
    }
}

TEST_F(MessageBoxes, OpenOverTheirWindowButOffTheQuestions)
{
    RaceScreen *race = game.race();
    QScopedPointer<QMessageBox> box(open(race, "أكتب الجواب أولا"));
    EXPECT_NEAR(box->frameGeometry().center().x(), race->geometry().center().x(), 1);
    EXPECT_TRUE(race->geometry().contains(box->frameGeometry()));
    const QRect questions = race->messageKeepClear();
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_FALSE(box->frameGeometry().intersects(questions));

    QScopedPointer<QMessageBox> refusal(open(game.nameEntry(), "أكتب اسم المتسابق الأول"));
    EXPECT_NEAR(refusal->frameGeometry().center().x(), game.nameEntry()->geometry().center().x(),
                1);
    EXPECT_NEAR(refusal->frameGeometry().center().y(), game.nameEntry()->geometry().center().y(),
                1);
}

// The label as painted for the given parts of it, one paint each, on white.
QImage paintedIn(QWidget *label, const std::vector<QRect> &parts)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (const QRect &part : parts)
        label->render(&image, part.topLeft(), QRegion(part));
    return image;
}

// A winner's message with a long name of several scripts, which the box
// breaks into many lines; some letters carry marks stacked so high that
// their ink reaches past their line.
QString longWinnerMessage()
{
    QString name;
    while (name.size() < 600)
        name += QStringLiteral("علي Yahya يحيى Ωμέγα Жук שלום हिन्दी 2026 سارة Ễ̃́ لِّلّٰهِ Ǘ̈ ");
    return QStringLiteral("أنت الفائز .. \". مبروك ..يا..") + name;
}

TEST_F(MessageBoxes, ALongMessageLooksTheSameHoweverItsPaintIsCut)
{
    QScopedPointer<QMessageBox> box(open(game.race(), longWinnerMessage()));
    QWidget *label = shownText(*box);
    ASSERT_NE(label, nullptr);
    const int line = label->fontMetrics().height();
    ASSERT_GT(label->height(), 4 * line);
    const QImage whole = paintedIn(label, {label->rect()});

    // Bands a third of a line high, and bands that end inside lines: every
    // line is then painted only in pieces, its marks and tails in a
    // neighbour's band.
    for (const int band : {line / 3, line + line / 2}) {
        SCOPED_TRACE(band);
        std::vector<QRect> parts;
        for (int y = 0; y < label->height(); y += band)
            parts.emplace_back(0, y, label->width(), band);
        EXPECT_EQ(paintedIn(label, parts), whole);
    }

    // Asked about another width, it still paints at its own.
    const int height = label->heightForWidth(label->width());
    EXPECT_GT(label->heightForWidth(label->width() / 2), height);
    EXPECT_EQ(label->heightForWidth(label->width()), height);
    EXPECT_EQ(paintedIn(label, {label->rect()}), whole);
}

TEST_F(MessageBoxes, ALongMessageIsBrokenAgainForANewWidth)
{
    QScopedPointer<QMessageBox> box(open(game.race(), longWinnerMessage()));
    QWidget *label = shownText(*box);
    ASSERT_NE(label, nullptr);
    paintedIn(label, {label->rect()});
    // Narrower, the lines end at its right edge again (the text runs right
    // to left) and none reaches past it.
    const int narrower = label->width() * 2 / 3;
    label->resize(narrower, label->heightForWidth(narrower));
    const QImage image = paintedIn(label, {label->rect()});
    int right = -1;
    int left = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                right = std::max(right, x);
                left = std::min(left, x);
            }
        }
    }
    const int em = label->fontMetrics().height();
    EXPECT_GT(right, narrower - em);
    EXPECT_LT(left, em * 3);
}

// The rows of an image that hold ink darker than mid grey.
std::vector<int> inkedRows(const QImage &image)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

TEST_F(MessageBoxes, AMessageTallerThanTheScreenIsReadFromItsFirstWords)
{
    // With names of thousands of letters the box is as tall as the screen:
    // the winner must still read that they won, so the message starts at
    // the top and no line is cut by the label's edges.
    QString name;
    while (name.size() < 6000)
        name += QStringLiteral("علي Yahya يحيى سارة ");
    const QString blankMiddle = QStringLiteral("أنت الفائز") + QString(400, u'\n') + name;
    for (const QString &text : {longWinnerMessage().repeated(4), blankMiddle}) {
        QScopedPointer<QMessageBox> box(open(game.race(), text));
        QWidget *label = shownText(*box);
        ASSERT_NE(label, nullptr);
        ASSERT_GT(label->heightForWidth(label->width()), label->height());
        const std::vector<int> rows = inkedRows(paintedIn(label, {label->rect()}));
        ASSERT_FALSE(rows.empty());
        const int line = label->fontMetrics().height();
        EXPECT_LT(rows.front(), line);
        EXPECT_LT(rows.back(), label->height() - 1);
    }
}

// Winner's messages with names as a paste may bring them: however long the
// name, no more of it is laid out than the screen shows, lines are made
// only until they pass its height, also at the narrow widths Qt tries
// while it sizes the box, and the last line shown ends in "…" inside the
// line.
struct HugeName
{
    const char *what;
    QString name;
};

void PrintTo(const HugeName &c, std::ostream *out)
{
    *out << c.what;
}

// "one letter under marks" as OneLetterUnderMarks.
std::string hugeNameCase(const ::testing::TestParamInfo<HugeName> &info)
{
    std::string name;
    bool wordStarts = true;
    for (const char *c = info.param.what; *c; ++c) {
        if (*c == ' ')
            wordStarts = true;
        else
            name += wordStarts ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStarts = wordStarts && *c == ' ';
    }
    return name;
}

class HugeNames : public MessageBoxes, public ::testing::WithParamInterface<HugeName>
{
};

TEST_P(HugeNames, AreLaidOutOnlyAsFarAsTheBoxShowsThem)
{
    const QString prefix = QString::fromUtf8("أنت الفائز .. \". مبروك ..يا..");
    std::vector<qsizetype> laidOut;
    for (const qsizetype length : {20001, 200001}) {
        SCOPED_TRACE(length);
        QString name = GetParam().name.repeated(length / GetParam().name.size() + 1);
        name.truncate(length);
        QScopedPointer<QMessageBox> box(open(game.race(), prefix + name));
        auto *label = qobject_cast<QLabel *>(shownText(*box));
        ASSERT_NE(label, nullptr);
        const QTextLayout *layout = shownTextLayout(*box);
        ASSERT_NE(layout, nullptr);
        laidOut.push_back(layout->text().size());

        // About the title's width, as Qt sizes the box at first.
        label->heightForWidth(123);
        // Lines only until they pass the screen's height: each but the last
        // ends within it, whatever heights the fonts give the lines.
        const QRect screen = box->screen()->availableGeometry();
        ASSERT_GE(layout->lineCount(), 2);
        const QTextLine beforeLast = layout->lineAt(layout->lineCount() - 2);
        EXPECT_LE(beforeLast.y() + beforeLast.height(), screen.height());

        label->repaint();
        const QTextLayout *end = shownEndOfCut(*box);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->text().endsWith(QChar(0x2026)));
        ASSERT_EQ(end->lineCount(), 1);
        EXPECT_LE(end->lineAt(0).naturalTextWidth(), end->lineAt(0).width());
        EXPECT_EQ(end->lineAt(0).textLength(), end->text().size());
    }
    EXPECT_EQ(laidOut.front(), laidOut.back());
    EXPECT_LT(laidOut.back(), 20001);
}

INSTANTIATE_TEST_SUITE_P(
    Pasted, HugeNames,
    ::testing::Values(HugeName{"Arabic letters without a space", QStringLiteral("بب")},
                      HugeName{"Latin letters without a space", QStringLiteral("a")},
                      HugeName{"words of several scripts",
                               QStringLiteral("علي Yahya يحيى Ωμέγα Жук שלום हिन्दी 2026 سارة ")},
                      HugeName{"one letter under marks", QStringLiteral("a\u0301\u0308\u0302")},
                      HugeName{"joiners", QStringLiteral("\u200D")}),
    hugeNameCase);

TEST_F(MessageBoxes, AMessageShownWholeIsNotCut)
{
    QScopedPointer<QMessageBox> box(open(game.race(), longWinnerMessage()));
    shownText(*box)->repaint();
    EXPECT_EQ(shownTextLayout(*box)->text().size(), longWinnerMessage().size());
    EXPECT_EQ(shownEndOfCut(*box), nullptr);
}

class MessageBoxKeys : public MessageBoxes, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(MessageBoxKeys, CloseTheBoxWithItsOkButton)
{
    QScopedPointer<QMessageBox> box(open(game.race(), "Ferrovan"));
    QApplication::setActiveWindow(box.data());
    ASSERT_EQ(box->focusWidget(), box->button(QMessageBox::Ok));
    QTest::keyClick(box->focusWidget(), GetParam());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->clickedButton(), box->button(QMessageBox::Ok));
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, MessageBoxKeys,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const auto &info) {
                             return std::string(info.param == Qt::Key_Space   ? "Space"
                                                : info.param == Qt::Key_Enter ? "Enter"
                                                                              : "Return");
                         });

} // namespace
} // namespace tamzelo
