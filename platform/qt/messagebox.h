// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "isolatedtext.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

class QMessageBox;
class QTextLayout;
class QWidget;

namespace tamzelo {

inline constexpr const char *applicationTitle = "Tamzelo Oskeno";

// A window that shows the game's messages: it says how large a message's
// letters are, and which part of it a message should leave uncovered.
class MessageHost
{
public:
    virtual ~MessageHost() = default;
    // The font of a message's text and of its OK button's caption.
    virtual QFont messageFont() const = 0;
    // On screen, what a message over this window should not cover where it
    // can lie elsewhere on the window; empty for nothing.
    virtual QRect messageKeepClear() const = 0;
    // Which stretch of a message a contestant typed (a name), drawn
    // isolated from the words around it; none by default.
    virtual std::optional<TypedSpan> messageTyped(const QString &text) const
    {
        Q_UNUSED(text);
        return std::nullopt;
    }
};

// The game's message box: modal, one OK button that is its default, no
// icon, the game's title, right to left, and its text always plain, since
// names typed by the contestants appear in it. Its letters are as large as
// the window that shows it asks (a MessageHost), the text and the whole
// title fit, the window offers no minimise or maximise, and it opens
// centred over that window, off what the window keeps clear. It closes
// when that window is closed, and is deleted with it. The caller owns and
// runs it.
QMessageBox *createMessageBox(QWidget *parent, const QString &text);

// The layout that a box made here draws its text from, as last laid out;
// null before the box has been sized.
const QTextLayout *shownTextLayout(const QMessageBox &box);
// Of a box whose text is cut, its last line shown as last painted: what
// fits of it before "…"; null where the whole text is shown.
const QTextLayout *shownEndOfCut(const QMessageBox &box);

// Shows the message and returns once it is closed.
void showModalMessage(QWidget *parent, const QString &text);

} // namespace tamzelo
