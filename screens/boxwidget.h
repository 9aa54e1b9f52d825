// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textimage.h"

#include <QLineEdit>

namespace tamzelo {

// A text box with a flat, square frame. While it is locked and has no focus
// it only shows its text, and then draws it from an image made once per
// text, size and font: the drawn operands are repainted on every answer.
// The frame and white ground cover the whole box, so the window behind it
// is never painted first.
class BoxWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit BoxWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextImage textImage;
};

} // namespace tamzelo
