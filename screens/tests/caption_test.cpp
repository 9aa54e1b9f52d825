// SPDX-License-Identifier: GPL-3.0-or-later
// Names as children have them, through every kind of control that shows
// text, at the sizes the game is played at: every letter, dot and mark of
// the faces that really draw them inside the control, nothing left out
// unless the caption is elided, and then both its ends kept.
#include "boxwidget.h"
#include "caption.h"
#include "captionbutton.h"
#include "captionoption.h"
#include "fitlabel.h"
#include "fonts.h"
#include "scaledscreen.h"
#include "screentesting.h"

#include <QApplication>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace tamzelo {
namespace {

// The caption's letters filled from their outlines onto a canvas that
// reaches margin pixels past the control on every side: the share of the
// ink that falls outside the control.
double inkOutside(const Caption &caption, QSize control)
{
    constexpr int margin = 200;
    QImage canvas(control + QSize(2 * margin, 2 * margin), QImage::Format_Alpha8);
    canvas.fill(0);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(QPointF(margin, margin));
        fillOutlines(painter, *caption.textLayout(), caption.origin());
    }
    const QRect inside(QPoint(margin, margin), control);
    double all = 0;
    double outside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar *line = canvas.constScanLine(y);
        for (int x = 0; x < canvas.width(); ++x) {
            all += line[x];
            if (!inside.contains(x, y))
                outside += line[x];
        }
    }
    return all == 0 ? 0 : outside / all;
}

QString firstGrapheme(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    return text.left(finder.toNextBoundary());
}

QString lastGrapheme(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    return text.mid(finder.toPreviousBoundary());
}

// One kind of control: which control of the race screen, how a caption is
// put on it, and how it is set there.
struct ControlKind
{
    const char *what;
    const char *name;
    std::function<void(QWidget *, const QString &)> show;
    std::function<const Caption &(QWidget *)> caption;
};

// Buttons, options and frames take "&&" for a plain "&".
QString escaped(const QString &text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

template <typename W> const Caption &captionOf(QWidget *widget)
{
    return qobject_cast<W *>(widget)->caption();
}

void setBox(QWidget *widget, const QString &text, bool locked)
{
    auto *box = qobject_cast<BoxWidget *>(widget);
    box->setReadOnly(locked);
    box->setText(text);
}

const std::vector<ControlKind> &controlKinds()
{
    static const std::vector<ControlKind> kinds = {
        {"lane name", "Label4",
         [](QWidget *w, const QString &t) { qobject_cast<FitLabel *>(w)->setText(t); },
         captionOf<FitLabel>},
        {"row name", "Label7",
         [](QWidget *w, const QString &t) { qobject_cast<FitLabel *>(w)->setText(t); },
         captionOf<FitLabel>},
        {"feedback", "Label2",
         [](QWidget *w, const QString &t) {
             // The name in it as the race screen gives it, to be drawn apart.
             const QString prefix = QStringLiteral("خطأ يا..");
             qobject_cast<FitLabel *>(w)->showText(
                 prefix + t + QStringLiteral(" ...الإجابة الصحيحة هي 4 + 5 = 9"),
                 TypedSpan{prefix.size(), t.size()});
         },
         captionOf<FitLabel>},
        {"locked box", "Text1", [](QWidget *w, const QString &t) { setBox(w, t, true); },
         captionOf<BoxWidget>},
        {"unlocked box", "Text3", [](QWidget *w, const QString &t) { setBox(w, t, false); },
         captionOf<BoxWidget>},
        {"answer button", "Command2",
         [](QWidget *w, const QString &t) {
             qobject_cast<QAbstractButton *>(w)->setText(escaped(t));
         },
         captionOf<CaptionButton>},
        {"command button", "Command11",
         [](QWidget *w, const QString &t) {
             qobject_cast<QAbstractButton *>(w)->setText(escaped(t));
         },
         captionOf<CaptionButton>},
        {"frame", "Frame1",
         [](QWidget *w, const QString &t) { qobject_cast<QGroupBox *>(w)->setTitle(escaped(t)); },
         captionOf<CaptionFrame>},
        {"option", "Option3",
         [](QWidget *w, const QString &t) {
             qobject_cast<QAbstractButton *>(w)->setText(escaped(t));
         },
         captionOf<CaptionOption>},
    };
    return kinds;
}

const char *const hardCaptions[] = {
    "علي",
    "يحيى",
    "زينب",
    "يوسف",
    "جميل",
    "أُسامة",
    "عبد الرحمن بن خالد",
    "محمدعبدالرحمنابراهيمعبداللهسليمانيوسفخالدعمرعليحسنحسينمصطفىمح", // 60 letters, no blank
    "Ali",
    "José",
    "علي Ali",
    "علي 😀",
    "Tom & Jerry",
};

class HardCaptions : public ::testing::TestWithParam<QSize>
{
};

TEST_P(HardCaptions, AreWholeInEveryKindOfControl)
{
    ScaledScreen screen(raceScreenDesign());
    // A hidden window gets its resize only when shown.
    screen.resize(GetParam());
    screen.show();
    for (const ControlKind &kind : controlKinds()) {
        QWidget *control = screen.control(QString::fromLatin1(kind.name));
        ASSERT_TRUE(control) << kind.name;
        for (const char *hard : hardCaptions) {
            const QString text = QString::fromUtf8(hard);
            SCOPED_TRACE(std::string(kind.what) + ": " + hard);
            kind.show(control, text);
            const Caption &caption = kind.caption(control);
            ASSERT_FALSE(caption.isEmpty());
            // Every bit of ink inside the control, so none is cut off.
            EXPECT_EQ(inkOutside(caption, control->size()), 0.0);
            EXPECT_TRUE(QRectF(control->rect()).contains(caption.ink()));
            // The text as read, without the marks that isolate a name.
            QString shown = caption.shownText();
            shown.remove(QChar(0x2068)).remove(QChar(0x2069));
            if (!caption.isElided()) {
                EXPECT_TRUE(shown.contains(text)) << shown.toStdString();
            } else {
                // Only below the floor, and then both ends stay readable.
                EXPECT_LE(caption.font().pixelSize(), legibleFloorPixels);
                EXPECT_TRUE(shown.contains(QStringLiteral("…")));
                EXPECT_TRUE(shown.startsWith(firstGrapheme(text)) ||
                            shown.contains(QStringLiteral("..") + firstGrapheme(text)))
                    << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(lastGrapheme(text)) ||
                            shown.contains(lastGrapheme(text) + QStringLiteral(" ...")))
                    << shown.toStdString();
            }
        }
    }
    // Names of children fit whole on the lane names and buttons at these
    // sizes; only the 60-letter name may need its middle elided.
    for (const char *name : {"Label4", "Label7", "Command2"}) {
        QWidget *control = screen.control(QString::fromLatin1(name));
        const ControlKind &kind =
            *std::find_if(controlKinds().begin(), controlKinds().end(),
                          [&](const ControlKind &k) { return std::strcmp(k.name, name) == 0; });
        for (const char *hard : {"علي", "يحيى", "عبد الرحمن بن خالد", "علي Ali"}) {
            kind.show(control, QString::fromUtf8(hard));
            EXPECT_FALSE(kind.caption(control).isElided()) << name << ": " << hard;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, HardCaptions,
                         ::testing::Values(QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

TEST(Captions, SmallDesignFontsAreRaisedToTheFloorWhereThereIsRoom)
{
    for (QSize size : {QSize(800, 600), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        ScaledScreen screen(raceScreenDesign());
        screen.resize(size);
        screen.show();
        for (const char *name : {"Option1", "Option2", "Option3", "Option4"}) {
            const Caption &c =
                qobject_cast<CaptionOption *>(screen.control(QString::fromLatin1(name)))->caption();
            EXPECT_GE(c.font().pixelSize(), legibleFloorPixels) << name;
            EXPECT_FALSE(c.isElided()) << name;
        }
        const Caption &title =
            qobject_cast<CaptionFrame *>(screen.control(QStringLiteral("Frame1")))->caption();
        EXPECT_GE(title.font().pixelSize(), legibleFloorPixels);
        // The command buttons keep their whole captions, at least as large
        // as designed.
        for (const char *name : {"Command9", "Command10", "Command11"}) {
            auto *button = qobject_cast<CaptionButton *>(screen.control(QString::fromLatin1(name)));
            EXPECT_FALSE(button->caption().isElided()) << name;
            EXPECT_GE(button->caption().font().pixelSize(), button->font().pixelSize()) << name;
        }
    }
}

TEST(Captions, StayOutOfWhatAnOpaqueNeighbourCovers)
{
    // The two feedback lines overlap at their inner ends, the second
    // contestant's drawn above: a long line of the first must end where
    // it is still seen, the correct answer last.
    ScaledScreen screen(raceScreenDesign());
    screen.resize(1366, 768);
    screen.show();
    auto *first = screen.control<FitLabel>(QStringLiteral("Label2"));
    const QWidget *second = screen.control(QStringLiteral("Label3"));
    ASSERT_TRUE(first->geometry().intersects(second->geometry()));
    first->setText(QStringLiteral("خطأ يا..") + QString(500, u'س') +
                   QStringLiteral(" ...الإجابة الصحيحة هي 4 + 5 = 9"));
    const Caption &c = first->caption();
    EXPECT_TRUE(c.isElided());
    EXPECT_TRUE(c.shownText().endsWith(QStringLiteral("= 9")));
    EXPECT_GT(c.ink().left() + first->x(), second->geometry().right());
}

TEST(Captions, NamesStayClearOfTheHandshakeBesideThem)
{
    // The first contestant's row name is centred beside the handshake
    // picture: a short name stays centred, a long one is set clear of the
    // picture rather than over its arm, and still whole.
    ScaledScreen screen(raceScreenDesign());
    screen.resize(1366, 768);
    screen.show();
    auto *name = screen.control<FitLabel>(QStringLiteral("Label6"));
    const QRect picture = screen.control(QStringLiteral("Image8"))->geometry();
    ASSERT_TRUE(name->geometry().intersects(picture));
    struct Case
    {
        const char *name;
        bool centred;
    };
    for (const Case &c : {Case{"علي", true}, Case{"عبد الرحمن بن خالد الهاشمي", false},
                          Case{"Maximilian Alexander", false}}) {
        name->setText(QString::fromUtf8(c.name));
        const Caption &caption = name->caption();
        const QRectF ink = caption.ink().translated(name->pos());
        EXPECT_FALSE(caption.isElided()) << c.name;
        EXPECT_FALSE(ink.intersects(QRectF(picture))) << c.name;
        if (c.centred) {
            EXPECT_NEAR(ink.center().x(), name->geometry().center().x(), 2) << c.name;
        }
    }
}

TEST(Captions, ElideOnlyBelowTheFloorKeepingBothEnds)
{
    QFont font;
    font.setPixelSize(40);
    const QString name =
        QString::fromUtf8("عبدالرحمن") + QString(300, u'س') + QStringLiteral("Zed");
    const QString huge = name.repeated(7); // 2 000 and more letters, of mixed scripts
    for (const QString &text : {name, huge}) {
        const Caption c = Caption::fitted(
            text, font, {QRectF(0, 0, 400, 60), Qt::AlignRight, Qt::RightToLeft, true});
        EXPECT_TRUE(c.isElided());
        EXPECT_EQ(c.font().pixelSize(), legibleFloorPixels);
        EXPECT_TRUE(c.shownText().startsWith(QString::fromUtf8("عبد")));
        EXPECT_TRUE(c.shownText().endsWith(QStringLiteral("Zed")));
        EXPECT_LE(c.ink().right(), 400);
        EXPECT_GE(c.ink().left(), 0);
        // As much of the name as fills the room, not a few letters of it.
        EXPECT_GT(c.ink().width(), 300);
    }
    // A name of several lines elided on one line keeps the floor: it is not
    // shrunk for the lines it no longer has.
    const Caption lines =
        Caption::fitted(QStringLiteral("علي\nسارة\nيحيى\nزينب"), font,
                        {QRectF(0, 0, 120, 30), Qt::AlignRight, Qt::RightToLeft, true});
    EXPECT_TRUE(lines.isElided());
    EXPECT_EQ(lines.font().pixelSize(), legibleFloorPixels);
    EXPECT_EQ(lines.textLayout()->lineCount(), 1);
    // A caption that fits at a smaller size shrinks instead.
    const Caption shrunk =
        Caption::fitted(QStringLiteral("Sara_1234567890"), font,
                        {QRectF(0, 0, 250, 60), Qt::AlignRight, Qt::LeftToRight, true});
    EXPECT_FALSE(shrunk.isElided());
    EXPECT_LT(shrunk.font().pixelSize(), 40);
    EXPECT_GT(shrunk.font().pixelSize(), legibleFloorPixels);
    EXPECT_GT(shrunk.ink().width(), 250 * 0.85);
}

TEST(Captions, ARoomTooLowSetsSmallerLettersAndOnlyTooNarrowElides)
{
    // A feedback line's letters, larger than the floor by design.
    QFont font = designFont(FontFace::ArabicTransparent, true);
    font.setPixelSize(19);
    const QString right = QString::fromUtf8("أحسنت .. الإجابة صحيحة");
    const QString prefix = QString::fromUtf8("خطأ يا..");
    const QString sum = QString::fromUtf8(" ...الإجابة الصحيحة هي 4 + 5 = 9");
    const QString longName = QString::fromUtf8("عبد الرحمن بن عبد العزيز بن محمد الهاشمي");
    enum class Size { Design, Floor, BelowFloor };
    struct Case
    {
        const char *what;
        QString text;
        std::optional<TypedSpan> typed;
        QSizeF room;
        bool elided;
        Size size;
    };
    const Case cases[] = {
        {"roomy", right, {}, {600, 60}, false, Size::Design},
        {"wide but short", right, {}, {600, 11}, false, Size::BelowFloor},
        {"narrow but tall", right, {}, {90, 100}, true, Size::Floor},
        {"narrow and short", right, {}, {60, 11}, true, Size::BelowFloor},
        {"a name, wide but short",
         prefix + QString::fromUtf8("سارة") + sum,
         TypedSpan{prefix.size(), 4},
         {900, 11},
         false,
         Size::BelowFloor},
        // Short of width, the name gives way and the sum stays whole.
        {"a long name, short",
         prefix + longName + sum,
         TypedSpan{prefix.size(), longName.size()},
         {220, 11},
         true,
         Size::BelowFloor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF room(QPointF(5, 5), c.room);
        const Caption caption =
            Caption::fitted(c.text, font, {room, Qt::AlignRight, Qt::RightToLeft, false}, c.typed);
        ASSERT_FALSE(caption.isEmpty());
        EXPECT_EQ(caption.isElided(), c.elided) << caption.shownText().toStdString();
        EXPECT_TRUE(room.contains(caption.ink())) << ::testing::PrintToString(caption.ink());
        const int pixels = caption.font().pixelSize();
        switch (c.size) {
        case Size::Design:
            EXPECT_EQ(pixels, font.pixelSize());
            break;
        case Size::Floor:
            EXPECT_EQ(pixels, legibleFloorPixels);
            break;
        case Size::BelowFloor:
            // Only as much smaller as the room's height asks.
            EXPECT_LT(pixels, legibleFloorPixels);
            EXPECT_GT(caption.ink().height(), room.height() * 0.75);
            break;
        }
        if (c.typed) {
            EXPECT_TRUE(caption.shownText().endsWith(sum)) << caption.shownText().toStdString();
        }
    }
}

// The share of a's ink (dark pixels inside the frame) not matched in b.
double textMismatch(const QImage &a, const QImage &b)
{
    double total = 0;
    double apart = 0;
    for (int y = 3; y < a.height() - 3; ++y) {
        for (int x = 3; x < a.width() - 3; ++x) {
            const int inkA = 255 - qGray(a.pixel(x, y));
            const int inkB = 255 - qGray(b.pixel(x, y));
            total += inkA;
            apart += std::abs(inkA - inkB);
        }
    }
    return total == 0 ? 1 : apart / total;
}

TEST(Captions, BoxTextStaysPutAsTheFocusComesAndGoes)
{
    QWidget window;
    window.resize(400, 200);
    auto *box = new BoxWidget(&window);
    auto *elsewhere = new BoxWidget(&window);
    elsewhere->move(0, 120);
    QFont font = designFont(FontFace::ArabicTransparent, true);
    font.setPixelSize(40);
    box->setFont(font);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    box->setGeometry(10, 10, 240, 70);
    window.show();
    QApplication::setActiveWindow(&window);
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        box->setReadOnly(locked);
        box->setText(QStringLiteral("12345"));
        elsewhere->setFocus();
        const QImage away = box->grab().toImage();
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        const QImage focused = box->grab().toImage();
        // The same letters in the same place; typing adds only its cursor.
        EXPECT_LT(textMismatch(away, focused), locked ? 0.001 : 0.08);
    }
}

} // namespace
} // namespace tamzelo
