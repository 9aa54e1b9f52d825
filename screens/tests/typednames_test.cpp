// SPDX-License-Identifier: GPL-3.0-or-later
// Names as contestants may type or paste them, through every place the race
// draws a name inside other text (both feedback lines, the winner's
// message, the celebration), read from the layouts that are drawn: nothing
// in a name changes how the words and numbers around it read, a name never
// shrinks the calculation below the floor (the name gives way), a long name
// gives way between its words, and the two feedback lines keep apart.
#include "caption.h"
#include "celebration.h"
#include "cuerouter.h"
#include "fitlabel.h"
#include "game.h"
#include "messagebox.h"
#include "nameentryscreen.h"
#include "raceoperations.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "windowservices.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedPointer>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

using enum Contestant;

class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

constexpr char16_t fsi = 0x2068;
constexpr char16_t pdi = 0x2069;

// Where each character of a laid-out text is drawn: the x of its first
// glyph and whether its run goes right to left; none for a character that
// draws no glyph of its own.
struct Drawn
{
    int line = -1;
    double x = 0;
    bool rightToLeft = false;
};

std::vector<Drawn> drawnCharacters(const QTextLayout &layout)
{
    std::vector<Drawn> drawn(static_cast<std::size_t>(layout.text().size()));
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
            const QList<QGlyphRun> runs = line.glyphRuns(i, 1);
            if (runs.isEmpty() || runs.front().positions().isEmpty())
                continue;
            drawn[static_cast<std::size_t>(i)] = {l, runs.front().positions().front().x(),
                                                  runs.front().isRightToLeft()};
        }
    }
    return drawn;
}

int sign(double v)
{
    return v > 0.01 ? 1 : v < -0.01 ? -1 : 0;
}

// The text around a name reads as it does around a plain name: each of its
// characters runs the same way, and each two that follow each other on a
// line stand in the same order. The reference is the same text with an
// ordinary Arabic name, on one line in the same letters.
void expectRestReadsAsAroundAPlainName(const QTextLayout &layout, TypedSpan name,
                                       const std::string &where)
{
    const QString text = layout.text();
    const QString before = text.left(name.start);
    const QString after = text.mid(name.start + name.length);
    const QString plain = QStringLiteral("سارة");
    QTextLayout reference(before + plain + after, layout.font());
    reference.setTextOption(layout.textOption());
    QTextOption oneLine = layout.textOption();
    oneLine.setWrapMode(QTextOption::NoWrap);
    reference.setTextOption(oneLine);
    reference.beginLayout();
    reference.createLine().setLineWidth(1e6);
    reference.endLayout();
    const std::vector<Drawn> shown = drawnCharacters(layout);
    const std::vector<Drawn> expected = drawnCharacters(reference);
    const qsizetype shift = plain.size() - name.length;
    auto referenceOf = [&](qsizetype i) { return i < name.start ? i : i + shift; };
    auto inRest = [&](qsizetype i) { return i < name.start || i >= name.start + name.length; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!inRest(i))
            continue;
        const Drawn &d = shown[static_cast<std::size_t>(i)];
        const Drawn &r = expected[static_cast<std::size_t>(referenceOf(i))];
        if (d.line < 0 || r.line < 0)
            continue;
        EXPECT_EQ(d.rightToLeft, r.rightToLeft)
            << where << ": character " << i << " of " << text.toStdString();
        if (i + 1 >= text.size() || !inRest(i + 1))
            continue;
        const Drawn &next = shown[static_cast<std::size_t>(i + 1)];
        const Drawn &nextR = expected[static_cast<std::size_t>(referenceOf(i + 1))];
        if (next.line != d.line || nextR.line < 0)
            continue;
        EXPECT_EQ(sign(next.x - d.x), sign(nextR.x - r.x))
            << where << ": characters " << i << " and " << i + 1 << " of " << text.toStdString();
    }
}

// Names that could turn the text round them, break it, or blow it up.
struct HardName
{
    const char *what;
    QString name;
};

QString repeated(QChar c, int times)
{
    return QString(times, c);
}

std::vector<HardName> hardNames()
{
    return {
        {"right-to-left override", QStringLiteral("\u202eAli123")},
        {"left-to-right override", QStringLiteral("\u202dعلي")},
        {"right-to-left embedding", QStringLiteral("\u202bAli 12")},
        {"left-to-right embedding", QStringLiteral("\u202aيحيى 34")},
        {"right-to-left isolate", QStringLiteral("\u2067Ali")},
        {"stray closes, then an override", QStringLiteral("علي\u2069\u202c\u2069\u202eAli")},
        {"newlines", QStringLiteral("علي\nسارة\n\nيحيى\r\nAli")},
        {"paragraph separators", QStringLiteral("Ali\u2029\u2028علي")},
        {"combining storm", QStringLiteral("a") + repeated(QChar(0x0301), 500)},
        {"shadda storm in a name",
         QStringLiteral("علي ") + QStringLiteral("س") + repeated(QChar(0x0651), 300)},
        {"long name of many words", QStringLiteral("عبد الرحمن بن عبد العزيز بن محمد بن "
                                                   "عبد الله آل سعود الهاشمي القرشي")},
    };
}

class TypedNames : public ::testing::TestWithParam<QSize>
{
protected:
    RaceScreen *race() const { return game->race(); }
    RaceBoard &board() const { return race()->board(); }

    // A fresh game, raced by these two.
    void start(const QString &first, const QString &second)
    {
        game.reset();
        game.emplace(services, windows, cues);
        game->showNameEntry();
        NameEntryScreen *names = game->nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(first);
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(second);
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        ASSERT_NE(race(), nullptr);
        race()->resize(GetParam());
        QCoreApplication::processEvents();
    }

    // Division with two-digit products: 54 ÷ 6 for the first contestant,
    // 56 ÷ 7 for the second; each answers 1, wrong, the second first.
    void bothWrongInDivision()
    {
        services.queueDraws({9, 6, 8, 7}, 1);
        race()->control<QRadioButton>(QStringLiteral("Option4"))->click();
        for (Contestant c : {Second, First}) {
            const ContestantFields &fields = fieldsOf(c);
            QLineEdit *box = race()->textBox(fields.answer);
            box->clear();
            QTest::keyClicks(box, QStringLiteral("1"));
            services.queueDraws({5, 5}, 1);
            const std::optional<AnswerButton> top = race()->topmostAnswerButton();
            ASSERT_TRUE(top.has_value());
            race()->answerButton(*top)->click();
        }
        ASSERT_EQ(feedbackOf(board().caption(fieldsOf(First).feedback)), Feedback::Wrong);
        ASSERT_EQ(feedbackOf(board().caption(fieldsOf(Second).feedback)), Feedback::Wrong);
    }

    FitLabel *feedbackLine(Contestant c) const
    {
        return race()->control<FitLabel>(QString::fromLatin1(controlName(fieldsOf(c).feedback)));
    }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    std::optional<Game> game;
};

TEST_P(TypedNames, NeitherTurnNorShrinkTheTextTheyAreDrawnIn)
{
    for (const HardName &hard : hardNames()) {
        SCOPED_TRACE(hard.what);
        start(hard.name, hard.name);
        bothWrongInDivision();
        for (Contestant c : {First, Second}) {
            const std::string where =
                std::string(hard.what) + ", feedback line " + controlName(fieldsOf(c).feedback);
            FitLabel *line = feedbackLine(c);
            const QString caption = QString::fromStdString(board().caption(fieldsOf(c).feedback));
            // The board keeps the caption exactly as the rules wrote it.
            EXPECT_EQ(line->text(), caption) << where;
            const Caption &drawn = line->caption();
            ASSERT_FALSE(drawn.isEmpty()) << where;
            ASSERT_TRUE(drawn.shownTyped().has_value()) << where;
            const TypedSpan at = *drawn.shownTyped();
            expectRestReadsAsAroundAPlainName(*drawn.textLayout(), at, where);
            // Around the name, every word and number as written, so the
            // calculation is whole; the name isolated between them.
            const QString shown = drawn.shownText();
            const qsizetype nameStart = caption.indexOf(hard.name);
            ASSERT_GE(nameStart, 0) << where;
            EXPECT_EQ(shown.left(at.start), caption.left(nameStart)) << where;
            EXPECT_EQ(shown.mid(at.start + at.length), caption.mid(nameStart + hard.name.size()))
                << where;
            EXPECT_EQ(shown.at(at.start), QChar(fsi)) << where;
            EXPECT_EQ(shown.at(at.start + at.length - 1), QChar(pdi)) << where;
            // Never smaller than the floor for the sake of a name, and all
            // of it inside the line.
            EXPECT_GE(drawn.font().pixelSize(),
                      std::min(line->font().pixelSize(), legibleFloorPixels))
                << where;
            EXPECT_TRUE(QRectF(line->rect()).contains(drawn.ink())) << where;
            // A name that gives way does so between its words, where it
            // has more than one.
            const QString shownName = shown.mid(at.start + 1, at.length - 2);
            if (drawn.isElided() && hard.name.contains(u' ')) {
                const QStringList words = hard.name.split(u' ', Qt::SkipEmptyParts);
                for (const QString &word : shownName.split(u' ', Qt::SkipEmptyParts)) {
                    if (word != QStringLiteral("…")) {
                        EXPECT_TRUE(words.contains(word))
                            << where << ": " << shownName.toStdString();
                    }
                }
            }
        }

        // The winner's message and the celebration, while the box is open.
        const ContestantFields &winner = fieldsOf(Second);
        board().setLeftEdge(winner.runner, 8400.0f);
        services.queueDraws({5, 5}, 1);
        bool seen = false;
        services.onMessage = [&](const std::string &text) {
            seen = true;
            const std::string where = std::string(hard.what) + ", winner's message";
            QScopedPointer<QMessageBox> box(createMessageBox(race(), QString::fromStdString(text)));
            box->show();
            QCoreApplication::processEvents();
            // The celebration begins behind the message once it is painted.
            ASSERT_TRUE(QTest::qWaitFor([&] { return race()->look().celebration()->isRunning(); }))
                << where;
            EXPECT_EQ(box->text().toStdString(), text) << where;
            const QTextLayout *layout = shownTextLayout(*box);
            ASSERT_NE(layout, nullptr) << where;
            const QString shown = layout->text();
            const auto prefix = QString::fromUtf8(RaceTexts::winnerPrefix).size();
            ASSERT_EQ(shown.at(prefix), QChar(fsi)) << where;
            EXPECT_EQ(shown.back(), QChar(pdi)) << where;
            EXPECT_FALSE(shown.contains(QChar::LineSeparator)) << where;
            expectRestReadsAsAroundAPlainName(*layout, {prefix, shown.size() - prefix}, where);

            const Caption &party = race()->look().celebration()->caption();
            ASSERT_FALSE(party.isEmpty()) << hard.what;
            ASSERT_TRUE(party.shownTyped().has_value()) << hard.what;
            EXPECT_EQ(party.textLayout()->lineCount(), 1) << hard.what;
            EXPECT_GE(party.font().pixelSize(), legibleFloorPixels) << hard.what;
            // The cards of the race's story: each name isolated, at the
            // floor at least, and the missed sums whole beside it.
            const auto &cards = race()->look().celebration()->drawnCards();
            ASSERT_EQ(cards.size(), 2u) << hard.what;
            for (const Celebration::DrawnCard &card : cards) {
                EXPECT_TRUE(card.name.shownTyped().has_value()) << hard.what;
                EXPECT_GE(card.name.font().pixelSize(), legibleFloorPixels) << hard.what;
                EXPECT_TRUE(card.plate.contains(card.name.ink())) << hard.what;
                EXPECT_FALSE(card.missed.isElided()) << hard.what;
                EXPECT_TRUE(card.plate.contains(card.missed.ink())) << hard.what;
            }
        };
        QLineEdit *box = race()->textBox(winner.answer);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("5")); // 25 ÷ 5
        race()->answerButton(AnswerButton::Command8)->click();
        services.onMessage = nullptr;
        EXPECT_TRUE(seen) << hard.what;
    }
}

// The columns of the image, within the rows given, that hold ink of the
// colour: the labels' letters are drawn in their own pure colours.
std::vector<int> inkColumns(const QImage &image, const QRect &band, QRgb color)
{
    std::vector<int> columns;
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            const QRgb p = image.pixel(x, y);
            const int distance = std::abs(qRed(p) - qRed(color)) +
                                 std::abs(qGreen(p) - qGreen(color)) +
                                 std::abs(qBlue(p) - qBlue(color));
            if (distance < 90) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST_P(TypedNames, BothWrongLinesKeepAClearGapBetweenThem)
{
    start(QStringLiteral("شيماء"), QStringLiteral("يحيى"));
    bothWrongInDivision();
    const QImage shot = race()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect first = feedbackLine(First)->geometry();
    const QRect second = feedbackLine(Second)->geometry();
    const QRect band = (first | second).intersected(shot.rect());
    const std::vector<int> blue = inkColumns(shot, band, qRgb(0x00, 0x00, 0xff));
    const std::vector<int> rust = inkColumns(shot, band, qRgb(0xc0, 0x40, 0x00));
    ASSERT_FALSE(blue.empty());
    ASSERT_FALSE(rust.empty());
    // The first contestant's line on the right, the second's on the left,
    // with at least half a letter's height of paper between them.
    const int gap = blue.front() - rust.back() - 1;
    EXPECT_GE(gap, feedbackLine(First)->font().pixelSize() / 2)
        << "second's ink ends at " << rust.back() << ", first's starts at " << blue.front();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TypedNames,
                         ::testing::Values(QSize(800, 600), QSize(1366, 768), QSize(3840, 2160)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
} // namespace tamzelo
