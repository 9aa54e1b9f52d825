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
    explicit MessageCloser(QObject *parent = nullptr);

    int closed() const { return count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int count = 0;
};

} // namespace tamzelo
