// SPDX-License-Identifier: GPL-3.0-or-later
#include "soakservices.h"

#include "cueplayer.h"
#include "messageaccept.h"
#include "messagebox.h"
#include "userinput.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopedPointer>

namespace tamzelo::soak {

void SoakServices::showMessage(const std::string &text)
{
    messages.push_back(text);
    const QString shownText = QString::fromStdString(text);
    QScopedPointer<QMessageBox> box(createMessageBox(QApplication::activeWindow(), shownText));
    // Names end up in these boxes: markup in a name must show as typed.
    if (box->textFormat() != Qt::PlainText || box->text() != shownText)
        fault = "a message box does not show its text as plain text";
    // Sometimes Enter is held on the box first: its auto-repeated presses
    // must leave it open.
    const int repeats = std::uniform_int_distribution<int>(-3, 5)(boxChoices);
    if (hands && repeats > 0) {
        QMetaObject::invokeMethod(
            box.data(),
            [this, repeats, shown = QPointer<QMessageBox>(box.data())] {
                for (int i = 0; i < repeats && shown; ++i) {
                    QWidget *focus = shown->focusWidget() ? shown->focusWidget() : shown.data();
                    hands->sendKey(focus, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                   QStringLiteral("\r"), true);
                }
                if (!shown || !shown->isVisible())
                    fault = "a held Enter closed a message box";
            },
            Qt::QueuedConnection);
    }
    // The rules go on from inside a real modal loop.
    runAndAcceptMessage(*box);
}

void SoakServices::playCue(Cue cue)
{
    played.push_back(cue);
    if (cues)
        cues->play(cue);
}

void SoakServices::forget()
{
    messages.clear();
    played.clear();
    beeps = 0;
    reseeds = 0;
}

} // namespace tamzelo::soak
