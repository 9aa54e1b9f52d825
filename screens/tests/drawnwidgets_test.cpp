// SPDX-License-Identifier: GPL-3.0-or-later
// Widgets that draw themselves from kept images: a button must look as the
// style draws it in each state it passes through, never as the state
// before; a box, which the window does not paint behind, must cover itself.
#include "boxwidget.h"
#include "captionbutton.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
} // namespace tamzelo
