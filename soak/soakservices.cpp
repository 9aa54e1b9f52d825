// SPDX-License-Identifier: GPL-3.0-or-later
#include "soakservices.h"

#include "cueplayer.h"
#include "messageaccept.h"
#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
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
