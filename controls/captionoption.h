// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keptcaption.h"
#include "textimage.h"

#include <QGroupBox>
#include <QRadioButton>

namespace tamzelo {

// A choice whose caption is set as every caption is: whole, raised towards
// the legible floor where its design size is small, beside the style's
// round indicator.
class CaptionOption : public QRadioButton
{
    Q_OBJECT
public:
    explicit CaptionOption(const QString &text, QWidget *parent = nullptr);

    const Caption &caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect captionArea() const;

    mutable KeptCaption kept;
    TextImage captionImage;
};

// A frame around a group of choices, its title set as every caption is, in
// a strip above the frame's line.
class CaptionFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit CaptionFrame(const QString &title, QWidget *parent = nullptr);

    const Caption &caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The strip the title is drawn in, above the frame's line.
    QRect titleArea() const;

    mutable KeptCaption kept;
    TextImage captionImage;
};

} // namespace tamzelo
