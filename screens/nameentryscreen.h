// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceresults.h"
#include "scaledscreen.h"

class QLineEdit;

namespace tamzelo {

class CueRouter;
class RuleServices;
class SoundHolder;

// The first screen: the two contestants type their names and start the race.
class NameEntryScreen : public ScaledScreen
{
    Q_OBJECT
public:
    NameEntryScreen(RuleServices &services, CueRouter &cues);
    ~NameEntryScreen() override;

    // Plays the opening cue, as the screen does each time it is made.
    void load();

    QString firstName() const;
    QString secondName() const;
    // Puts the focus into the contestant's name box.
    void focusName(Contestant contestant);

signals:
    void startRaceRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    RuleServices &services;
    CueRouter &cues;
    SoundHolder *opening;
};

} // namespace tamzelo
