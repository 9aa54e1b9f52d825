// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textimage.h"

#include <QPushButton>

namespace tamzelo {

// A push button whose caption is drawn from an image made once per text,
// font and size. The answer buttons carry a contestant's name in large
// letters and repaint on every press, release and turn; on a large screen
// filling those letters from their outlines each time would dominate an
// answer.
class CaptionButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CaptionButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextImage captionImage;
};

} // namespace tamzelo
