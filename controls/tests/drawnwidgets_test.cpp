// SPDX-License-Identifier: GPL-3.0-or-later
// Widgets that draw themselves from kept images: a button must look as the
// style draws it in each state it passes through, never as the state
// before; a box, which the window does not paint behind, must cover itself;
// a label shows its whole caption, shrunk only when it must be; pictures
// rendered ahead, several at once, look as those rendered on paint; a mark
// repaints no more than its badge, and all of it.
#include "answermark.h"
#include "assets.h"
#include "boxwidget.h"
#include "captionbutton.h"
#include "fitlabel.h"
#include "fonts.h"
#include "glowframe.h"
#include "motion.h"
#include "picturewidget.h"
#include "pixmapblit.h"

#include <QPainter>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tamzelo {
namespace {

const QString look = QStringLiteral(
    "QPushButton { background-color: #ffc0cb; border: 2px outset #aa8088; border-radius: 6px;"
    " padding: 0; }"
    "QPushButton:pressed { border-style: inset; }");

QImage picture(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The largest difference in any channel of any pixel. A kept bevel is drawn
// onto a transparent image and then onto the button, so its antialiased
// corners may round one step apart.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST(CaptionButton, BevelFollowsEveryStateAndSize)
{
    CaptionButton kept(QString{});
    QPushButton plain;
    for (QPushButton *button : {static_cast<QPushButton *>(&kept), &plain}) {
        button->setStyleSheet(look);
        button->resize(240, 90);
    }
    struct Step
    {
        const char *what;
        bool down;
        QSize size;
    };
    const Step steps[] = {{"up", false, {240, 90}},
                          {"down", true, {240, 90}},
                          {"up again", false, {240, 90}},
                          {"larger", false, {480, 180}},
                          {"larger down", true, {480, 180}}};
    for (const Step &step : steps) {
        for (QPushButton *button : {static_cast<QPushButton *>(&kept), &plain}) {
            button->setDown(step.down);
            button->resize(step.size);
        }
        EXPECT_LE(largestDifference(picture(kept), picture(plain)), 2) << step.what;
    }
    plain.setDown(false);
    EXPECT_GT(largestDifference(picture(kept), picture(plain)), 16) << "the states look alike";
}

TEST(PixmapPieces, DrawTheSamePixelsAsTheWholeImage)
{
    // A bevel kept as its ends and one strip of its middle must paint, over
    // any region, exactly what the whole image paints, a single pixel unlike
    // its column's neighbours included; an image shaded across is kept whole.
    const auto bevel = [](const QSize &size, bool acrossToo) {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, acrossToo ? size.width() : 0, size.height());
        shade.setColorAt(0, QColor(0xffc0cb));
        shade.setColorAt(1, QColor(0x80406c));
        painter.setBrush(shade);
        painter.setPen(QPen(QColor(0xaa8088), 2.5));
        painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(1.5, 1.5, -1.5, -1.5), 14, 14);
        return pixmap;
    };
    QPixmap spotted = bevel(QSize(413, 61), false);
    {
        QPainter painter(&spotted);
        painter.fillRect(QRect(207, 30, 1, 1), Qt::red);
        painter.fillRect(QRect(60, 20, 1, 1), Qt::red);
    }
    const struct
    {
        const char *what;
        QPixmap pixmap;
        bool inPieces;
    } images[] = {{"alike middle", bevel(QSize(413, 61), false), true},
                  {"one pixel apart", spotted, true},
                  {"shaded across", bevel(QSize(413, 61), true), false},
                  {"too short to cut", bevel(QSize(100, 61), false), false}};
    for (const auto &image : images) {
        SCOPED_TRACE(image.what);
        const PixmapPieces pieces = piecesOfAlikeColumns(image.pixmap);
        EXPECT_EQ(pieces.pieces.size() > 1, image.inPieces);
        const QRect all = image.pixmap.rect();
        // All of it, and all but a hole: a region of several rectangles.
        for (const QRegion &region :
             {QRegion(all), QRegion(all) - QRegion(all.adjusted(30, 10, -90, -12))}) {
            const auto onGround = [&](const std::function<void(QPainter &)> &draw) {
                QImage shown(all.size(), QImage::Format_ARGB32_Premultiplied);
                shown.fill(QColor(0x336699));
                QPainter painter(&shown);
                draw(painter);
                return shown;
            };
            EXPECT_EQ(onGround([&](QPainter &p) { pieces.draw(p, region); }),
                      onGround([&](QPainter &p) { drawPixmapIn(p, region, image.pixmap); }))
                << region.rectCount() << " rectangles";
        }
    }
}

TEST(BoxWidget, CoversEveryPixelInEveryState)
{
    const QColor unpainted(255, 0, 255);
    struct State
    {
        const char *what;
        const char *text;
        bool locked;
    };
    const State states[] = {
        {"locked operand", "87", true}, {"empty answer", "", false}, {"typed answer", "12", false}};
    for (const State &state : states) {
        BoxWidget box;
        box.resize(160, 90);
        box.setText(QString::fromUtf8(state.text));
        box.setReadOnly(state.locked);
        QPixmap pixmap(box.size());
        pixmap.fill(unpainted);
        box.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage image = pixmap.toImage();
        int left = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                left += image.pixelColor(x, y) == unpainted;
        }
        EXPECT_EQ(left, 0) << state.what;
    }
}

// The focused box's mark, seen from its seat: as thick at each side as a
// twentieth of the box's height, at a laptop's size as at 4K; unfocused, a
// thin grey line.
TEST(BoxWidget, MarksTheFocusThicklyAtEverySize)
{
    QWidget window;
    window.resize(400, 400);
    auto *box = new BoxWidget(&window);
    auto *other = new BoxWidget(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The count of pixels of the mark's colour from the left edge inwards, at mid height.
    const auto markWidth = [box] {
        const QImage image = box->grab().toImage();
        const QColor edge = image.pixelColor(0, image.height() / 2);
        int width = 0;
        while (width < image.width() && image.pixelColor(width, image.height() / 2) == edge)
            ++width;
        return std::pair{width, edge};
    };
    for (int height : {114, 330}) {
        box->setGeometry(0, 0, height * 11 / 10, height);
        box->setFocus();
        const auto [focused, focusColor] = markWidth();
        EXPECT_GE(focused, height / 20) << height;
        other->setFocus();
        const auto [plain, plainColor] = markWidth();
        EXPECT_EQ(plain, 1) << height;
        EXPECT_NE(plainColor, focusColor) << height;
    }
}

// The caption's letters: the dark pixels on the light ground, and their extent.
struct Dark
{
    QRect extent;
    int count = 0;
};

Dark darkOf(const QImage &image)
{
    Dark dark;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                dark.extent |= QRect(x, y, 1, 1);
                ++dark.count;
            }
        }
    }
    return dark;
}

TEST(FitLabel, ShowsTheWholeCaptionAtTheLargestSizeThatFits)
{
    struct Case
    {
        const char *what;
        const char *caption;
        QSize size;
        bool shrinks;
    };
    const Case cases[] = {
        {"short caption keeps its size", "أحسنت .. الإجابة صحيحة", {900, 90}, false},
        // Captions without a break, so they cannot wrap and must shrink.
        {"long name shrinks to the width", "عبدالرحمنالكبيرالمتسابق", {300, 90}, true},
        {"latin and digits shrink", "Sara_1234567890", {250, 60}, true}};
    QFont font = designFont(FontFace::ArabicTransparent, true);
    font.setPixelSize(60);
    for (const Case &c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        // The caption whole, on one line at the design size.
        QImage whole(2000, 200, QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(whole.rect(), Qt::AlignCenter, caption);
        }
        const Dark design = darkOf(whole);

        FitLabel label;
        label.setFont(font);
        label.setTextAlignment(Qt::AlignHCenter);
        label.setLayoutDirection(Qt::RightToLeft);
        label.setText(caption);
        label.resize(c.size);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        const Dark shown = darkOf(label.grab().toImage());

        ASSERT_GT(shown.count, 0) << c.what;
        // Nothing cut off at the edges...
        EXPECT_GT(shown.extent.left(), 0) << c.what;
        EXPECT_GT(shown.extent.top(), 0) << c.what;
        EXPECT_LT(shown.extent.right(), c.size.width() - 1) << c.what;
        EXPECT_LT(shown.extent.bottom(), c.size.height() - 1) << c.what;
        // ...nor left out: as much ink as the whole caption at its scale.
        const double scale = double(shown.extent.width()) / design.extent.width();
        EXPECT_NEAR(shown.count / (design.count * scale * scale), 1.0, 0.2) << c.what;
        if (c.shrinks) {
            // Steps are a tenth, so the largest size that fits fills most of the width.
            EXPECT_LT(scale, 0.92) << c.what;
            EXPECT_GT(shown.extent.width(), c.size.width() * 0.8) << c.what;
        } else {
            EXPECT_NEAR(scale, 1.0, 0.03) << c.what;
            // One line sits with its ink in the middle of the label.
            EXPECT_NEAR(shown.extent.center().y(), c.size.height() / 2.0, 2) << c.what;
        }
    }
}

// Gathers the regions a widget is repainted in.
class Repaints : public QObject
{
public:
    explicit Repaints(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region |= static_cast<QPaintEvent *>(event)->region();
        return QObject::eventFilter(watched, event);
    }
    QRegion take() { return std::exchange(region, QRegion()); }

private:
    QRegion region;
};

// The pixels a widget draws itself, its parent's ground left out.
QImage inkOf(QWidget &widget)
{
    QImage ink(widget.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    widget.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    return ink;
}

// How many of the ink's pixels lie outside the region.
int inkOutside(const QImage &ink, const QRegion &region)
{
    int outside = 0;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x)
            outside += qAlpha(ink.pixel(x, y)) != 0 && !region.contains(QPoint(x, y)) ? 1 : 0;
    }
    return outside;
}

TEST(AnswerMark, RepaintsItsWholeBadgeAndNoMore)
{
    // A mark's widget is wider or taller than its round badge: each answer
    // repaints the badge where it was and where it goes, on every pixel of
    // its ink, at each step of its pop too (which grows a little past its
    // full size), and leaves the rest of the widget, its parent's ground,
    // alone.
    for (const QSize size : {QSize(317, 251), QSize(120, 95), QSize(40, 120)}) {
        for (const AnswerMark::Kind kind : {AnswerMark::Kind::Right, AnswerMark::Kind::Wrong}) {
            SCOPED_TRACE(size.width());
            QWidget window;
            window.resize(size + QSize(20, 20));
            auto *mark = new AnswerMark(&window);
            mark->setGeometry(QRect(QPoint(10, 10), size));
            mark->setColor(QColor(0x1f4fff));
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            Repaints repaints(*mark);
            QCoreApplication::processEvents();
            repaints.take();

            mark->mark(kind);
            QCoreApplication::processEvents();
            const QRegion shown = repaints.take();
            const QImage full = inkOf(*mark);
            repaints.take(); // rendering it was no repaint of the window
            EXPECT_EQ(inkOutside(full, shown), 0) << "ink left out of the mark's repaint";
            EXPECT_NE(shown.boundingRect(), mark->rect());

            // Popping, from a third of its size past its full one and back.
            Motion::setInstant(false);
            mark->mark(kind);
            Motion::setInstant(true);
            auto *pop = mark->findChild<QVariantAnimation *>();
            ASSERT_NE(pop, nullptr);
            QImage before = full;
            for (const int at : {0, 60, 160, 240, 320}) {
                SCOPED_TRACE(at);
                pop->setCurrentTime(at);
                QCoreApplication::processEvents();
                const QRegion step = repaints.take();
                const QImage now = inkOf(*mark);
                repaints.take();
                EXPECT_EQ(inkOutside(before, step) + inkOutside(now, step), 0);
                before = now;
            }

            mark->clear();
            QCoreApplication::processEvents();
            const QRegion cleared = repaints.take();
            EXPECT_EQ(inkOutside(full, cleared), 0) << "ink left after the mark was cleared";
            EXPECT_NE(cleared.boundingRect(), mark->rect());
        }
    }
}

// The focus passing between two boxes, and what an answer does to them as
// the turn passes (the typed one emptied, both in the turn's colours),
// change their marks and the text's line and nothing else: each box
// repaints its mark's band and at most the line the text and the cursor
// stand in, and the window then looks as drawn afresh.
TEST(BoxWidget, AnAnswerRepaintsOnlyTheMarksAndTheTextsLine)
{
    const struct
    {
        const char *what;
        const char *text;
        bool locked;
    } cases[] = {{"empty answers", "", false},
                 {"typed answers", "12", false},
                 {"locked operands", "87", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(600, 200);
        std::array<BoxWidget *, 2> boxes{};
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new BoxWidget(&window);
            boxes[i]->setGeometry(10 + 300 * i, 20, 260, 140);
            boxes[i]->setText(QString::fromUtf8(c.text));
            boxes[i]->setReadOnly(c.locked);
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        boxes[0]->setFocus();
        QCoreApplication::processEvents();
        Repaints first(*boxes[0]);
        Repaints second(*boxes[1]);
        const auto turnTo = [&](int to) {
            boxes[to]->setFocus();
            boxes[to]->setTextColor(Qt::black);
            boxes[1 - to]->setTextColor(Qt::gray);
        };
        const struct
        {
            const char *what;
            std::function<void()> act;
        } steps[] = {
            {"the focus passes", [&] { boxes[1]->setFocus(); }},
            {"and back", [&] { boxes[0]->setFocus(); }},
            {"the typed box emptied", [&] { boxes[0]->setText(QString()); }},
            {"the typed box in another colour", [&] { boxes[0]->setTextColor(Qt::blue); }},
            {"the turn passes", [&] { turnTo(1); }},
            {"and back", [&] { turnTo(0); }},
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            QCoreApplication::processEvents();
            for (Repaints *repaints : {&first, &second}) {
                const QRect r = boxes[0]->rect();
                const int mark = std::max(3, r.height() / 20);
                const QRegion inside = repaints->take() & r.adjusted(mark, mark, -mark, -mark);
                EXPECT_LE(inside.boundingRect().height(),
                          QFontMetrics(boxes[0]->font()).height() + 16)
                    << "repainted beyond the mark and the text's line";
            }
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            const QImage fresh = window.grab().toImage();
            first.take();
            second.take();
            EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                        fresh.convertToFormat(QImage::Format_RGB32))
                << "something stale";
        }
    }
}

// A row's repaint goes to the display one rectangle at a time: a box drawn
// from its image (a question's operand) repaints its ink's columns as deep
// as the text's line, the very band a box typed into repaints, so that the
// boxes of a row never cut its repaint into thin bands at each digit's top
// and bottom; and still over little more than the ink's width.
TEST(BoxWidget, ABoxDrawnFromItsImageRepaintsTheTypedBoxsBandOverItsInk)
{
    QWidget window;
    window.resize(600, 200);
    auto *operand = new BoxWidget(&window);
    auto *answer = new BoxWidget(&window);
    for (BoxWidget *box : {operand, answer})
        box->setGeometry(box == operand ? 10 : 310, 20, 260, 140);
    operand->setText(QStringLiteral("7"));
    operand->setReadOnly(true);
    answer->setText(QStringLiteral("12"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    answer->setFocus();
    QCoreApplication::processEvents();
    Repaints operandRepaints(*operand);
    Repaints answerRepaints(*answer);

    answer->setTextColor(Qt::gray);
    QCoreApplication::processEvents();
    const QRect band = answerRepaints.take().boundingRect();
    ASSERT_FALSE(band.isEmpty());

    const auto inkColumns = [&] {
        QRect ink;
        const QImage image = operand->grab().toImage();
        const int mark = std::max(3, image.height() / 20);
        for (int y = mark; y < image.height() - mark; ++y) {
            for (int x = mark; x < image.width() - mark; ++x) {
                if (qGray(image.pixel(x, y)) < 240)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    };
    const struct
    {
        const char *what;
        std::function<void()> act;
    } steps[] = {
        {"its colour changes", [&] { operand->setTextColor(Qt::gray); }},
        {"a new question", [&] { operand->setText(QStringLiteral("4")); }},
        {"and back in colour", [&] { operand->setTextColor(Qt::black); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const QRect before = inkColumns();
        operandRepaints.take(); // rendering it was no repaint of the window
        step.act();
        QCoreApplication::processEvents();
        const QRect repainted = operandRepaints.take().boundingRect();
        const QRect ink = before | inkColumns();
        EXPECT_EQ(repainted.top(), band.top());
        EXPECT_EQ(repainted.bottom(), band.bottom());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(repainted.contains(ink));
        EXPECT_LE(repainted.width(), ink.width() + 8);
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        const QImage fresh = window.grab().toImage();
        operandRepaints.take();
        answerRepaints.take();
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                    fresh.convertToFormat(QImage::Format_RGB32))
            << "something stale";
    }
}

TEST(GlowFrame, ItsFlatInsideLooksAsTheFrameDrawnWhole)
{
    // The steady frame covers its inside with a flat child, so that only
    // its ring is painted again when it comes and goes: the child must lie
    // on nothing but the ground, at every size the screens use and tiny ones.
    for (const QSize size : {QSize(1506, 555), QSize(389, 144), QSize(1050, 415), QSize(60, 40)}) {
        SCOPED_TRACE(size.width());
        GlowFrame frame;
        frame.setColors(QColor(0x1f4fff), QColor(0xe4eaff));
        frame.resize(size);
        auto *inside = frame.findChild<QWidget *>();
        ASSERT_NE(inside, nullptr);
        const QImage withInside = picture(frame);
        inside->hide();
        EXPECT_LE(largestDifference(withInside, picture(frame)), 1);
    }
}

TEST(GlowFrame, ItsKeptLookFollowsItsSizeAndTheGroundItLiesOn)
{
    // The steady frame keeps its looks drawn onto the window's ground: one
    // kept for an earlier size or ground must never be shown again for
    // another. Each look is checked against a frame that never drew before.
    const auto onGround = [](QWidget &window, const QColor &ground) {
        QPalette p = window.palette();
        p.setColor(QPalette::Window, ground);
        window.setPalette(p);
    };
    const auto drawnAfresh = [&](const QColor &ground, QSize size) {
        QWidget window;
        onGround(window, ground);
        GlowFrame frame(&window);
        frame.setColors(QColor(0x1f4fff), QColor(0xe4eaff));
        frame.resize(size);
        return picture(frame);
    };
    QWidget window;
    GlowFrame frame(&window);
    frame.setColors(QColor(0x1f4fff), QColor(0xe4eaff));
    const struct
    {
        QColor ground;
        QSize size;
    } steps[] = {{QColor(0xf0f0f0), QSize(389, 144)},
                 {QColor(0x202020), QSize(389, 144)},
                 {QColor(0x202020), QSize(1050, 415)},
                 {QColor(0xf0f0f0), QSize(389, 144)}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.ground.name().toStdString() + " " + std::to_string(step.size.width()));
        onGround(window, step.ground);
        frame.resize(step.size);
        const QImage shown = picture(frame);
        EXPECT_EQ(shown.pixel(0, 0), step.ground.rgb());
        EXPECT_EQ(shown, drawnAfresh(step.ground, step.size));
    }
}

TEST(PictureWidget, RenderedAheadLooksAsRenderedOnPaint)
{
    // Two widgets share a file, so its parsed picture is drawn twice in turn.
    struct Picture
    {
        const char *file;
        QSize size;
    };
    const Picture pictures[] = {{"runner-coach.svg", {142, 90}},
                                {"runner-coach.svg", {284, 180}},
                                {"ambulance.svg", {103, 78}},
                                {"stop-sign.svg", {73, 156}}};
    std::vector<std::unique_ptr<PictureWidget>> ahead;
    QList<PictureWidget *> all;
    for (const Picture &p : pictures) {
        ahead.push_back(std::make_unique<PictureWidget>(picturePath(p.file)));
        ahead.back()->resize(p.size);
        all.append(ahead.back().get());
    }
    PictureWidget::renderAll(all);
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        PictureWidget onPaint(picturePath(pictures[i].file));
        onPaint.resize(pictures[i].size);
        const QImage expected = onPaint.grab().toImage();
        EXPECT_EQ(ahead[i]->grab().toImage(), expected) << pictures[i].file;
        QImage uniform(expected.size(), expected.format());
        uniform.fill(expected.pixel(0, 0));
        EXPECT_NE(expected, uniform) << pictures[i].file << " shows nothing";
    }
}

} // namespace
} // namespace tamzelo
