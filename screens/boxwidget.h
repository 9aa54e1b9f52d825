// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caption.h"
#include "textimage.h"

#include <QLineEdit>

namespace tamzelo {

// A text box with a flat, square frame. Unless it is being typed into, it
// draws its text itself, from an image made once per text, size and font
// (the drawn operands are repainted on every answer), and in exactly the
// place where the line edit draws it while typing, so the text never moves
// as the focus comes and goes. Text too long for the box is set smaller
// or elided as every caption is; while typing it scrolls. The frame and
// white ground cover the whole box, so the window behind it is never
// painted first.
class BoxWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit BoxWidget(QWidget *parent = nullptr);

    // The text as it is drawn while the box is not being typed into.
    const Caption &caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect textArea() const;

    mutable QString fittedText;
    mutable QSize fittedSize;
    mutable QFont fittedFor;
    mutable Qt::Alignment fittedAlignment;
    mutable Caption fitted;
    TextImage textImage;
};

} // namespace tamzelo
