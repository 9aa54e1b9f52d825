// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textimage.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tamzelo {

// A contestant's wins in this run, shown beside their name: a gold star for each
// win while the stars fit at a readable size, otherwise one star and the
// count. Nothing at all before the first win. It only draws.
class TallyStars : public QWidget
{
    Q_OBJECT
public:
    explicit TallyStars(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    // Which end the stars start at: the one next to the name.
    void setStartsAtRight(bool atRight);
    void setWins(int wins);
    int wins() const { return count; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawStars(QPainter &painter);

    // The stars as last drawn, kept: the turn frame's tint lies behind them,
    // so they are painted again at every answer, and antialiased stars
    // filled from their outlines are dear at a large size.
    QPixmap drawn;
    QString drawnKey;
    int count = 0;
    bool startsAtRight = false;
    QColor color = Qt::black;
    TextImage countImage;
};

} // namespace tamzelo
