// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

class QVariantAnimation;

namespace tamzelo {

// A tick for a right answer or a cross for a wrong one, in the contestant's
// colour, beside their feedback line: a child who cannot read the line yet
// still sees what the answer did. It pops up as the answer is scored and
// stays until it is cleared. It only draws; clicks go through it.
class AnswerMark : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { None, Right, Wrong };

    explicit AnswerMark(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    // Shows the mark, popping it up afresh even if it was shown already.
    void mark(Kind kind);
    void clear() { mark(Kind::None); }
    Kind kind() const { return shown; }

    // The tick's or the cross's stroke, on a badge of radius 45 round the
    // origin: the one shape of a mark wherever one is drawn.
    static QPainterPath strokeOf(Kind kind);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawMark(QPainter &painter, double grown) const;
    // Where the mark drawn at that fraction of its full size lies.
    QRect badgeAt(double scale) const;

    // The mark at its full size, kept: it is painted again under every
    // answer's repaint while it shows. Its pop is drawn from it, scaled.
    // One for each kind, as right and wrong answers come in turn.
    std::array<QPixmap, 2> full;
    std::array<QString, 2> fullKey;
    Kind shown = Kind::None;
    QColor color = Qt::black;
    // The size the mark is drawn at, as a fraction of its full size.
    double grown = 1.0;
    QVariantAnimation *pop = nullptr;
};

} // namespace tamzelo
