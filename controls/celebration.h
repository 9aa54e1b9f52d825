// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caption.h"
#include "textimage.h"

#include <QColor>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <vector>

class QTimer;

namespace tamzelo {

// What the race screen shows over the track while a winner's message is
// open: the winner's name large in their colour, with confetti and
// streamers falling around it. It only draws, over everything on the
// track, and runs only while shown.
class Celebration : public QWidget
{
    Q_OBJECT
public:
    explicit Celebration(QWidget *parent = nullptr);

    // Shows the name as plain text, whatever it holds.
    void start(const QString &name, const QColor &color, const QFont &face);
    void stop();
    bool isRunning() const { return isVisible(); }
    const QString &winner() const { return name; }
    // The name as it is drawn.
    const Caption &caption() const { return nameCaption; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Piece
    {
        double x;     // across the widget, 0 to 1
        double y;     // where it starts, in widget heights above the top
        double speed; // widget heights a second
        double sway;  // in widget widths
        double swayRate;
        double spin; // turns a second
        double size; // in widget heights
        bool ribbon; // a long curling streamer rather than a flake
        QColor color;
    };
    double seconds() const;
    void shapeName();

    std::vector<Piece> pieces;
    QString name;
    QColor color;
    QFont face;
    Caption nameCaption; // the name set as large as the track allows, centred
    TextImage nameImage;
    QElapsedTimer clock;
    QTimer *ticker = nullptr;
};

} // namespace tamzelo
