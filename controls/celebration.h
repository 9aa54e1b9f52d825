// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caption.h"
#include "textimage.h"

#include <QColor>
#include <QElapsedTimer>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QTimer;

namespace tamzelo {

// What the race screen shows over the track while a winner's message is
// open: the winner's name large in their colour, with confetti and
// streamers falling around it for a few seconds, and then holding still,
// so that a box left open keeps nothing busy. Under the name, a card for
// each player of what they did. It only draws, over everything on the
// track. Its first frame is the confetti alone: the name and the cards,
// slow to set for long names, are laid out once that frame is on the
// screen, so that nothing else waiting to be painted waits for them.
class Celebration : public QWidget
{
    Q_OBJECT
public:
    // One player's card: their name, how many answers were right and
    // wrong, and the latest sums they missed, spelled with the right
    // result; `more` where there were more than those.
    struct Card
    {
        QString name;
        QColor color;
        int right = 0;
        int wrong = 0;
        QStringList missed;
        bool more = false;
    };
    // A card as it is laid out: where its plate lies and its texts.
    struct DrawnCard
    {
        QRectF plate;
        Caption name;
        Caption missed;
        QRectF rightBadge; // the tick, its count beside it
        QRectF wrongBadge;
        Caption rightCount;
        Caption wrongCount;
    };

    // How long the confetti falls before it holds still.
    static constexpr double fallSeconds = 4.0;

    explicit Celebration(QWidget *parent = nullptr);

    // Shows the name as plain text, whatever it holds, and the cards in
    // their order (the first at the reading start).
    void start(const QString &name, const QColor &color, const QFont &face,
               std::vector<Card> cards = {});
    void stop();
    bool isRunning() const { return isVisible(); }
    // Whether the confetti is still falling: it wakes the game until then.
    bool isFalling() const;
    const QString &winner() const { return name; }
    // The name as it is drawn, laid out now if it was not yet.
    const Caption &caption();
    // A part of it, in fractions of its size, that the cards leave in sight
    // wherever they fit beside it (a picture the celebration is about).
    void setKeepInSight(const QRectF &part);
    const std::vector<Card> &cards() const { return shownCards; }
    const std::vector<DrawnCard> &drawnCards();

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
    // Sets the name and the cards for the widget's size, if not yet.
    void layOut();
    void shapeName();
    void shapeCards();
    QRectF namePlate() const;
    // What a frame of the fall draws again.
    QRegion falling() const;
    std::vector<DrawnCard> cardsIn(const QRectF &area) const;
    // A name fitted as a typed text, as the last layout fitted it where it
    // asked the same: the same names at the same size are set once, not at
    // every win.
    Caption fittedName(const QString &text, const QFont &font, const CaptionRoom &room) const;
    void drawCard(QPainter &painter, const QRegion &region, const Card &card,
                  const DrawnCard &shape, std::size_t index);

    std::vector<Piece> pieces;
    QString name;
    QColor color;
    QFont face;
    Caption nameCaption; // the name set as large as the track allows, centred
    TextImage nameImage;
    std::vector<Card> shownCards;
    std::vector<DrawnCard> drawn;
    QRectF inSight;
    // The size the name and the cards were last shaped for; none while
    // they are still to be laid out for the celebration begun.
    QSize shapedFor;
    bool layOutQueued = false;
    // The names fitted by the last layout and by the one under way.
    struct FittedName
    {
        QString text;
        QFont font;
        CaptionRoom room;
        Caption caption;
    };
    mutable std::vector<FittedName> lastNames;
    mutable std::vector<FittedName> names;
    // Four images a card: its name, its two counts and its missed sums.
    std::vector<TextImage> cardImages;
    QElapsedTimer clock;
    QTimer *ticker = nullptr;
};

} // namespace tamzelo
