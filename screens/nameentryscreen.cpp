// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameentryscreen.h"

#include "boxwidget.h"
#include "controlnames.h"
#include "cuerouter.h"
#include "inputpolicy.h"
#include "ruleservices.h"
#include "soundholder.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tamzelo {

// Takes the two names and asks for the race through startRaceRequested, whether the button is
// clicked or Enter is pressed in a box. It judges no name itself: whoever receives the signal
// reads firstName() and secondName(), and can send the child back with focusName().
NameEntryScreen::NameEntryScreen(RuleServices &services, CueRouter &cues)
    : ScaledScreen(nameEntryDesign()), services(services), cues(cues),
      opening(new SoundHolder(Cue::NameEntryOpening, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    cues.attach(opening);
    // The start may refuse the names with a message over this screen.
    const auto start = [this] { runCommand([this] { emit startRaceRequested(); }); };
    connect(control<QPushButton>(NameEntryControl::startButton), &QPushButton::clicked, this,
            start);
    // Enter in either name box starts the race as the button does.
    for (const char *name : {NameEntryControl::firstName, NameEntryControl::secondName}) {
        InputPolicy::instance().watch(
            control(name),
            [] {
                InputPolicy::Press press;
                press.target = InputPolicy::Target::NameBox;
                return press;
            },
            [start](const InputPolicy::Verdict &verdict) {
                // Dropped presses arrive here too, such as the repeats of a held Enter, and must
                // not start the race again.
                if (verdict.act == InputPolicy::Act::StartRace)
                    start();
            });
    }
}

NameEntryScreen::~NameEntryScreen()
{
    // Runs before the holder goes: as a child of this screen it is deleted only after this body,
    // so the router lets go of it while it still exists.
    cues.detach(opening);
}

void NameEntryScreen::load()
{
    services.playCue(Cue::NameEntryOpening);
}

// The text just as typed, possibly empty.
QString NameEntryScreen::firstName() const
{
    return control<BoxWidget>(NameEntryControl::firstName)->text();
}

QString NameEntryScreen::secondName() const
{
    return control<BoxWidget>(NameEntryControl::secondName)->text();
}

void NameEntryScreen::focusName(Contestant contestant)
{
    const char *name = contestant == Contestant::First ? NameEntryControl::firstName
                                                       : NameEntryControl::secondName;
    control<BoxWidget>(name)->setFocus(Qt::OtherFocusReason);
}

void NameEntryScreen::closeEvent(QCloseEvent *event)
{
    // The base class settles first whether the close is accepted. Deletion on close follows only
    // after this handler returns, so a slot called directly by closed() still finds the screen
    // whole.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace tamzelo
