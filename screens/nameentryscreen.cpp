// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameentryscreen.h"

#include "boxwidget.h"
#include "cuerouter.h"
#include "inputpolicy.h"
#include "ruleservices.h"
#include "soundholder.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tamzelo {

NameEntryScreen::NameEntryScreen(RuleServices &services, CueRouter &cues)
    : ScaledScreen(nameEntryDesign()), services(services), cues(cues),
      opening(new SoundHolder(Cue::NameEntryOpening, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    cues.attach(opening);
    // The start may refuse the names with a message over this screen.
    const auto start = [this] { runCommand([this] { emit startRaceRequested(); }); };
    connect(control<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, start);
    // Enter in either name box starts the race as the button does.
    for (const char *name : {"Text1", "Text2"}) {
        InputPolicy::instance().watch(
            control(QString::fromLatin1(name)),
            [] {
                InputPolicy::Press press;
                press.target = InputPolicy::Target::NameBox;
                return press;
            },
            [start](const InputPolicy::Verdict &verdict) {
                if (verdict.act == InputPolicy::Act::StartRace)
                    start();
            });
    }
}

NameEntryScreen::~NameEntryScreen()
{
    cues.detach(opening);
}

void NameEntryScreen::load()
{
    services.playCue(Cue::NameEntryOpening);
}

QString NameEntryScreen::firstName() const
{
    return control<BoxWidget>(QStringLiteral("Text1"))->text();
}

QString NameEntryScreen::secondName() const
{
    return control<BoxWidget>(QStringLiteral("Text2"))->text();
}

void NameEntryScreen::focusName(Contestant contestant)
{
    const char *name = contestant == Contestant::First ? "Text1" : "Text2";
    control<BoxWidget>(QString::fromLatin1(name))->setFocus(Qt::OtherFocusReason);
}

void NameEntryScreen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace tamzelo
