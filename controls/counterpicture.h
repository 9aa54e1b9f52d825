// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <vector>

namespace tamzelo {

// A small quantity drawn as counters a child can count: groups of them side
// by side in reading order, each group rows of equal length, and the last
// few of a group (in reading order) struck out. It draws in one colour on a
// light plate and nothing else: no digit, no word. It only draws; clicks go
// through it.
class CounterPicture : public QWidget
{
    Q_OBJECT
public:
    struct Group
    {
        int rows = 0;
        int columns = 0;
        int crossed = 0;

        bool operator==(const Group &) const = default;
    };

    // Where each counter of a picture lies in its room, in pixels.
    struct Counter
    {
        QPointF centre;
        int group = 0;
        bool crossed = false;
    };
    struct Layout
    {
        double diameter = 0.0;
        std::vector<Counter> counters;
        // The outline of each group, where there is more than one.
        std::vector<QRectF> outlines;
        // How far the groups' own shape was given up to make the counters
        // larger: long rows folded, tall groups split, groups wrapped.
        int folds = 0;
    };

    // The smallest counter a child counts at a glance, in pixels: as tall as
    // a digit of text at the legible floor.
    static constexpr double legibleDiameter = 10.0;

    // The groups laid out in a room: as they are given where the counters
    // are legible so, else folded as little as makes them legible (a row
    // of twenty as two of ten, a group of ten rows as two blocks of five,
    // groups on more lines), else as large as the room lets them be. In
    // reading order, from the right where the direction is right to left.
    static Layout arrange(const std::vector<Group> &groups, QSizeF room,
                          Qt::LayoutDirection direction);

    explicit CounterPicture(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    // Shows these groups, in place of what was shown; none shows nothing.
    void showGroups(std::vector<Group> groups);
    void clear() { showGroups({}); }
    const std::vector<Group> &groups() const { return shown; }
    // Draws the picture of these groups ahead, once the events posted
    // before this call (the window's repaint among them) have gone out, so
    // that showing them later is a copy: a wrong answer's picture is known
    // as soon as its question is, and drawn in the answer's repaint it
    // kept the child waiting. What is shown stays as it is, and only one
    // picture is kept, the one shown or the one drawn ahead.
    void prepare(std::vector<Group> groups);
    // Whether showing these groups now is a copy of a picture drawn before.
    bool drawnAhead(const std::vector<Group> &groups) const;
    // The picture as it is drawn at the widget's size now.
    Layout layout() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString keyOf(const std::vector<Group> &groups) const;
    // The kept image is the picture of these groups, drawn now if need be.
    void keepImageOf(const std::vector<Group> &groups);
    void drawPicture(QPainter &painter, const Layout &layout) const;

    std::vector<Group> shown;
    QColor color = Qt::black;
    // The picture drawn at its size, kept: it is painted again under every
    // repaint of what lies beneath it while it shows.
    QPixmap image;
    QString imageKey;
    // The groups to draw ahead once the posted events before them are out.
    std::vector<Group> ahead;
    bool aheadPosted = false;
};

} // namespace tamzelo
