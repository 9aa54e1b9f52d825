// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktopservices.h"
#include "windowservices.h"

#include <deque>

namespace tamzelo::drive {

// The game's services as the driver runs them: each call is written to the
// transcript. Message boxes are really shown, then closed with their OK
// button as a user would. Random values come from the script's queue, then
// from a generator with a fixed seed so that runs repeat; reseeding leaves
// both alone. Cues are logged, not heard.
class DriverServices : public DesktopServices
{
public:
    DriverServices();

    void showMessage(const std::string &text) override;
    void beep() override;
    void playCue(Cue cue) override;
    void reseed() override;
    float nextRandom() override;

    void queueRandom(const std::vector<float> &values);

private:
    std::deque<float> queued;
};

// The window services, with each placement and the end written down.
class DriverWindows : public WindowServices
{
public:
    void placeWindow(QWidget &window, int width, int height) override;
    void endProgram() override;

    bool hasEnded() const { return ended; }

private:
    bool ended = false;
};

} // namespace tamzelo::drive
