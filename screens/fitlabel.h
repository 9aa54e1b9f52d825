// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textimage.h"
#include <QFont>

#include <QLabel>

namespace tamzelo {

// A label that always shows its whole caption as plain text: at its design
// size where that fits, otherwise shrunk until it does. Names can be long
// and the Arabic faces on a machine are often wider and taller than the
// face the screens were designed with; a cut-off word helps no child.
class FitLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FitLabel(QWidget *parent = nullptr);

    void setTextAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // How the caption is drawn: its font, and for one line its ink and line.
    struct Fit
    {
        QFont font;
        bool oneLine = false;
        QRectF line;
    };
    const Fit &fit() const;

    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignAbsolute;
    // The last fit, kept while text, font and size stay the same, so a
    // repaint only draws.
    mutable QString fittedText;
    mutable QSize fittedSize;
    mutable QFont fittedFor;
    mutable Fit fitted;
    TextImage captionImage;
};

} // namespace tamzelo
