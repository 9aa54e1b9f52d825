// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace tamzelo {

// Closes every message box of the application with its OK button once it
// is shown, as a contestant would, and counts them: a race's win announces
// itself so. For programs that run the game's own services unattended.
class MessageCloser : public QObject
{
    Q_OBJECT
public:
    // When a box is closed: as soon as its loop runs, or only once it has
    // been painted, as a contestant sees it before pressing OK (a box closed
    // at once is never painted, and a benchmark that times the answer which
    // opened it would leave its drawing out).
    enum class Close { AtOnce, OncePainted };

    explicit MessageCloser(QObject *parent = nullptr, Close when = Close::AtOnce);

    int closed() const { return count; }

signals:
    // Where boxes close once painted: a box has been painted and sent to
    // the screen, and its OK is about to be pressed.
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Close when;
    int count = 0;
};

} // namespace tamzelo
