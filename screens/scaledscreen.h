// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controldesign.h"
#include "messagebox.h"

#include <QHash>
#include <QWidget>

#include <vector>

namespace tamzelo {

// A window built from its design: every control a widget named after it,
// laid out in twips and drawn at one uniform scale, the largest at which
// the whole design fits the window, centred. Fonts scale with the rest, so
// the screen is as crisp at 4K as at 1366x768. Only the drawing scales;
// positions stay in twips.
class ScaledScreen : public QWidget, public MessageHost
{
    Q_OBJECT
public:
    explicit ScaledScreen(const ScreenDesign &design, QWidget *parent = nullptr);

    const ScreenDesign &design() const { return screenDesign; }
    // The control of the design with that name; the first of a line array.
    QWidget *control(const QString &name) const { return byName.value(name); }
    QWidget *control(const char *name) const { return control(QString::fromLatin1(name)); }
    template <typename W> W *control(const QString &name) const
    {
        return qobject_cast<W *>(control(name));
    }
    template <typename W> W *control(const char *name) const
    {
        return qobject_cast<W *>(control(name));
    }

    // Pixels per twip, and a twips rectangle in window pixels, at the
    // current scale.
    double scale() const { return pixelsPerTwip; }
    QRect toPixels(const QRectF &twips) const;
    // The design entry a control was built from; null for anything else.
    const ControlDesign *designOf(const QWidget *widget) const;
    // The twips rectangle a control was last placed at.
    QRectF twipsOf(const QWidget *widget) const;
    // Moves a control to a new twips rectangle, e.g. a runner along the track.
    void placeControl(QWidget *widget, const QRectF &twips);
    // Lays out a drawing that is no control of the design (a highlight, a
    // mark) at a twips rectangle, at every scale as the controls are. Its
    // font is left alone; it draws to its own size.
    void addDrawing(QWidget *widget, const QRectF &twips);

    // A message reads as large as the race's feedback lines when the race
    // covers this window's screen, whichever window shows it.
    QFont messageFont() const override;
    // Nothing of a screen needs to stay in sight unless it says so.
    QRect messageKeepClear() const override { return {}; }

    // Lays out every control's caption and makes its image, as the next
    // paint would: a window just shown waits for the window manager to frame
    // and map it, and what is done meanwhile is not done after.
    void prepareCaptions();

protected:
    // Runs one of the screen's commands. A command that opens a message
    // waits in the message's loop, where the window may be closed, or
    // destroyed by another program, and so discarded; the command then goes
    // on with the screen's state. A screen discarded meanwhile is deleted
    // only once every command it runs is over.
    template <typename Command> void runCommand(Command command)
    {
        ++commands;
        command();
        if (--commands == 0 && discardPending) {
            discardPending = false;
            deleteLater();
        }
    }

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Item
    {
        QWidget *widget;
        QRectF twips;
        double points;
        QFont font;
        bool scalesIndicator;
        bool keepsSize;
        bool designed = true; // a control of the design, whose font follows the scale
    };
    QWidget *build(const ControlDesign &entry);
    void relayout();
    void applyGeometry(const Item &item);
    void setGroupSizes();

    const ScreenDesign &screenDesign;
    std::vector<Item> items;
    QHash<QString, QWidget *> byName;
    QHash<const QWidget *, std::size_t> itemOf;
    double pixelsPerTwip = 1.0 / 15.0;
    QPointF origin; // window pixel of the design's top left
    // The window size the controls were last laid out for: a screen built
    // ahead at its final size is not laid out again when it is shown.
    QSize laidOutFor;
    // How many commands are running, and whether the screen was to be
    // deleted meanwhile.
    int commands = 0;
    bool discardPending = false;
};

} // namespace tamzelo
