// SPDX-License-Identifier: GPL-3.0-or-later
// The celebration of a win: a fall of confetti that comes to rest and then
// keeps nothing busy, and a card for each player that shows all of what it
// holds on the smallest screen too.
#include "caption.h"
#include "celebration.h"
#include "fonts.h"
#include "motion.h"

#include <QEvent>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>

namespace tamzelo {
namespace {

class CountedPaints : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

QFont nameFace()
{
    return designFont(FontFace::ArabicTransparent, true);
}

TEST(Celebration, TheConfettiFallsAFewSecondsThenHoldsStill)
{
    Motion::setInstant(false);
    Celebration party;
    party.resize(800, 195);
    CountedPaints counted;
    party.installEventFilter(&counted);
    party.start(QStringLiteral("سارة"), Qt::blue, nameFace());
    EXPECT_TRUE(party.isFalling());
    QTest::qWait(300);
    EXPECT_GT(counted.paints, 1) << "nothing fell";

    // Qt Test's own checks would report to no one here: wait, then expect.
    EXPECT_TRUE(QTest::qWaitFor([&party] { return !party.isFalling(); },
                                static_cast<int>((Celebration::fallSeconds + 2) * 1000)))
        << "the confetti never came to rest";
    QTest::qWait(100);
    counted.paints = 0;
    QTest::qWait(600);
    EXPECT_EQ(counted.paints, 0) << "the still picture was drawn again";
    EXPECT_TRUE(party.isRunning());

    // Shown again, it falls again.
    party.stop();
    party.start(QStringLiteral("سارة"), Qt::blue, nameFace());
    EXPECT_TRUE(party.isFalling());
    party.stop();
    Motion::setInstant(true);
}

// The first frame on the screen is the confetti alone, drawn at once: the
// name and the cards are set after it, however long the names, and then
// drawn over it.
TEST(Celebration, ItsFirstFrameWaitsForNoText)
{
    const QString name = QStringLiteral("عبد الرحمن بن عبد العزيز بن محمد آل الشريف");
    Celebration party;
    party.resize(1297, 272);
    const qsizetype before = Caption::laidOutCharacters();
    party.start(name, Qt::blue, nameFace(),
                {{name, Qt::blue, 9, 14, {QStringLiteral("9 × 8 = 72")}, false},
                 {QStringLiteral("سارة"), QColor(0xff8000), 3, 2, {}, false}});
    CountedPaints counted;
    party.installEventFilter(&counted);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&party));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counted.paints > 0; }));
    EXPECT_EQ(Caption::laidOutCharacters(), before) << "a text was set before the first frame";
    const int firstFrames = counted.paints;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Caption::laidOutCharacters() > before && counted.paints > firstFrames;
    })) << "the texts were not set and drawn after it";
    party.stop();
}

// The track's size at 800x600, 1366x768, 3840x2160 and 7680x4320.
class CelebrationCards : public ::testing::TestWithParam<QSize>
{
};

TEST_P(CelebrationCards, ShowEveryNameAndMissedSumWholeInReadingOrder)
{
    // A long name of many words, and more mistakes than a card keeps.
    const QString longName = QStringLiteral("عبد الرحمن بن عبد العزيز بن محمد آل الشريف");
    const QStringList sums = {QStringLiteral("10 × 10 = 100"), QStringLiteral("9 × 8 = 72"),
                              QStringLiteral("7 × 6 = 42"), QStringLiteral("100 ÷ 10 = 10")};
    Celebration::Card winner{longName, Qt::blue, 9, 14, sums, true};
    Celebration::Card other{QStringLiteral("Alexandra Konstantinopoulou"),
                            QColor(0xff8000),
                            3,
                            2,
                            sums.mid(0, 2),
                            false};
    Celebration party;
    party.setLayoutDirection(Qt::RightToLeft);
    party.resize(GetParam());
    // The end of the track, where the winner stands.
    const QRectF finish(0.75, 0.0, 0.25, 1.0);
    party.setKeepInSight(finish);
    party.start(longName, Qt::blue, nameFace(), {winner, other});

    const std::vector<Celebration::DrawnCard> &cards = party.drawnCards();
    ASSERT_EQ(cards.size(), 2u);
    // The winner's card first, from the right; the two apart, on the track.
    EXPECT_GT(cards[0].plate.left(), cards[1].plate.right());
    // Beside the end of the track wherever there is room for all of it.
    const QRectF kept(finish.left() * party.width(), 0, finish.width() * party.width(),
                      party.height());
    if (GetParam().width() > 1000) {
        EXPECT_FALSE(cards[0].plate.intersects(kept));
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Celebration::DrawnCard &card = cards[i];
        const Celebration::Card &given = i == 0 ? winner : other;
        const std::string what = given.name.toStdString();
        EXPECT_TRUE(QRectF(party.rect()).contains(card.plate)) << what;
        EXPECT_FALSE(card.plate.intersects(party.caption().ink())) << what;
        for (const Caption *text : {&card.name, &card.missed, &card.rightCount, &card.wrongCount}) {
            ASSERT_FALSE(text->isEmpty()) << what;
            EXPECT_FALSE(text->isElided()) << what << ": " << text->shownText().toStdString();
            EXPECT_TRUE(card.plate.contains(text->ink())) << what;
            EXPECT_GE(text->font().pixelSize(), legibleFloorPixels) << what;
        }
        EXPECT_FALSE(card.name.ink().intersects(card.missed.ink())) << what;
        // The name isolated from what is drawn beside it.
        EXPECT_TRUE(card.name.shownTyped().has_value()) << what;
        EXPECT_TRUE(card.name.shownText().contains(given.name)) << what;
        // The sums each on one line, as they were spelled, the dots ahead
        // of the latest where earlier ones were left out.
        const QString shown = card.missed.shownText();
        EXPECT_EQ(shown.startsWith(QStringLiteral("…")), given.more) << what;
        for (const QString &sum : given.missed)
            EXPECT_TRUE(shown.contains(QString(sum).replace(u' ', QChar(0xa0)))) << what;
        EXPECT_EQ(card.rightCount.shownText(), QString::number(given.right)) << what;
        EXPECT_EQ(card.wrongCount.shownText(), QString::number(given.wrong)) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(TrackSizes, CelebrationCards,
                         ::testing::Values(QSize(800, 195), QSize(1297, 272), QSize(3840, 1020),
                                           QSize(7680, 2040)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// A name of words of several scripts in turn, its first and last ten
// thousand characters the same whatever its length.
QString nameOf(qsizetype characters)
{
    static const QString words[] = {
        QStringLiteral("علي"),   QStringLiteral("Yahya"), QStringLiteral("يحيى"),
        QStringLiteral("Ωμέγα"), QStringLiteral("Жук"),   QStringLiteral("שלום"),
        QStringLiteral("हिन्दी"), QStringLiteral("2026"),  QStringLiteral("سارة")};
    const auto wordsOf = [&](qsizetype length) {
        QString text;
        for (std::size_t i = 0; text.size() < length; ++i)
            text += words[i % std::size(words)] + QLatin1Char(' ');
        text.truncate(length);
        return text;
    };
    const QString end = wordsOf(10000);
    return end + wordsOf(characters - 2 * end.size()) + end;
}

// A pasted name of hundreds of thousands of letters costs the cards and
// the name under the confetti what one of tens of thousands does, and they
// show the same of both: only what the room could show of a name is ever
// laid out, whatever lies between its ends.
TEST_P(CelebrationCards, LayOutNoMoreOfALongNameThanTheyCanShow)
{
    struct Shown
    {
        qsizetype laidOut;
        QStringList texts;
    };
    const auto celebrate = [&](const QString &name) {
        Celebration party;
        party.setLayoutDirection(Qt::RightToLeft);
        party.resize(GetParam());
        party.setKeepInSight(QRectF(0.75, 0.0, 0.25, 1.0));
        const qsizetype before = Caption::laidOutCharacters();
        party.start(name, Qt::blue, nameFace(),
                    {{name, Qt::blue, 9, 14, {QStringLiteral("9 × 8 = 72")}, false},
                     {name, QColor(0xff8000), 3, 2, {}, false}});
        Shown shown{0, {party.caption().shownText()}};
        for (const Celebration::DrawnCard &card : party.drawnCards())
            shown.texts.append(card.name.shownText());
        shown.laidOut = Caption::laidOutCharacters() - before;
        return shown;
    };
    const Shown typed = celebrate(nameOf(20000));
    const Shown pasted = celebrate(nameOf(200001));
    EXPECT_EQ(pasted.texts.join(u'|').toStdString(), typed.texts.join(u'|').toStdString());
    EXPECT_LE(pasted.laidOut, typed.laidOut * 5 / 4)
        << "laid out " << pasted.laidOut << " characters against " << typed.laidOut;
}

// The next win of the same names at the same size sets them as the last
// did without laying them out again; a size of its own sets them afresh,
// as a first celebration at that size does.
TEST(Celebration, SetsTheSameNamesOncePerSize)
{
    const QString first = nameOf(20000);
    const QString second = QStringLiteral("Alexandra Konstantinopoulou");
    const auto celebrate = [&](Celebration &party, int wrong) {
        party.start(first, Qt::blue, nameFace(),
                    {{first, Qt::blue, 9, wrong, {QStringLiteral("9 × 8 = 72")}, false},
                     {second, QColor(0xff8000), 3, 2, {}, false}});
        const qsizetype before = Caption::laidOutCharacters();
        QStringList shown = {party.caption().shownText()};
        for (const Celebration::DrawnCard &card : party.drawnCards())
            shown.append(card.name.shownText());
        party.stop();
        return std::pair{Caption::laidOutCharacters() - before, shown.join(u'|').toStdString()};
    };
    Celebration party;
    party.setLayoutDirection(Qt::RightToLeft);
    party.resize(3840, 1020);
    const auto [firstCost, firstShown] = celebrate(party, 14);
    const auto [againCost, againShown] = celebrate(party, 15);
    EXPECT_EQ(againShown, firstShown);
    // Only the counts and the missed sums are set again.
    EXPECT_LT(againCost, 200) << "against " << firstCost << " the first time";

    party.resize(1297, 272);
    Celebration fresh;
    fresh.setLayoutDirection(Qt::RightToLeft);
    fresh.resize(1297, 272);
    EXPECT_EQ(celebrate(party, 14).second, celebrate(fresh, 14).second);
}

} // namespace
} // namespace tamzelo
