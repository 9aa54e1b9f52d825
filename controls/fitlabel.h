// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keptcaption.h"
#include "textimage.h"

#include <QLabel>
#include <QPointer>

namespace tamzelo {

// A label that always shows its caption whole, as plain text: at its design
// size where that fits, otherwise smaller or on more lines, and only below
// the legible floor with its middle elided. Names can be long, and the
// faces that really draw Arabic here are taller and deeper than the face
// the screens were designed with; a cut-off word helps no child.
class FitLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FitLabel(QWidget *parent = nullptr);

    void setTextAlignment(Qt::Alignment alignment);
    // A still picture drawn beside the label's room: a caption that would
    // run into it is set clear of it, smaller if it must, rather than over
    // a child's name.
    void keepClearOf(const QWidget *picture);
    // The caption as it is drawn now.
    const Caption &caption() const;
    // Lays the caption out and makes its image now, as its next paint would,
    // so that the paint only copies it.
    void prepareCaption();

    // Sets the text, repainting only where the old caption or the new one
    // puts ink: the rest of the label looks the same either way. A feedback
    // line is as wide as half the window, and changes with every answer.
    // A typed stretch of it (a contestant's name) is drawn isolated, and
    // elided before the rest would be.
    void showText(const QString &text, std::optional<TypedSpan> typed = std::nullopt);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The part of the label that is seen: all of it but what an opaque
    // neighbour above it covers from one end.
    QRect shownArea() const;
    std::optional<TypedSpan> typed() const;

    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignAbsolute;
    // The typed stretch of the text it was given for; another text set
    // straight on the label has none.
    std::optional<TypedSpan> typedPart;
    QString typedText;
    QPointer<const QWidget> clearOf;
    mutable KeptCaption kept;
    mutable KeptCaption keptClear;
    TextImage captionImage;
    // Whether the label has been painted since it was made.
    bool painted = false;
};

} // namespace tamzelo
