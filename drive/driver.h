// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command.h"
#include "userinput.h"

#include <QEvent>
#include <QJsonObject>
#include <QPoint>

class QWidget;

namespace tamzelo {
class Game;
class ScaledScreen;
} // namespace tamzelo

namespace tamzelo::drive {

class DriverServices;

// Carries out script commands on the real screens as a user would: clicks
// at a control's middle reach whatever lies on top there, typing goes key
// by key to whatever took the focus.
class Driver
{
public:
    Driver(Game &game, DriverServices &services);

    // Runs one command to its end, with everything it causes.
    void run(const Command &command);

    // The state that "dump" prints.
    QJsonObject state() const;

    // Lets everything that the last events caused happen, down to deleting
    // the windows that closed.
    static void settle();

private:
    void run(const NoCommand &) {}
    void run(const RandomCommand &command);
    void run(const TypeCommand &command);
    void run(const ClickCommand &command);
    void run(const GrabCommand &command);
    void run(const DoubleClickCommand &command);
    void run(const KeyCommand &command);
    void run(const CloseCommand &command);
    void run(const DumpCommand &command);
    void run(const BadCommand &command);

    ScaledScreen *screen(const std::string &name) const;
    // The shown screen, or nothing after writing the reason to the transcript.
    ScaledScreen *shownScreen(const std::string &name);
    // The shown screen and its visible control, or nothing after writing the
    // reason to the transcript.
    QWidget *reachableControl(const std::string &screenName, const std::string &controlName,
                              ScaledScreen **window);

    Game &game;
    DriverServices &services;
    UserInput input;
};

} // namespace tamzelo::drive
