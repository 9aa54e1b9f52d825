// SPDX-License-Identifier: GPL-3.0-or-later
#include "driverservices.h"

#include "messageaccept.h"
#include "messagebox.h"
#include "transcript.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedPointer>

namespace tamzelo::drive {

// Serves the game during a scripted run, writing messages, beeps, cues, reseeds, window placements
// and the end to the transcript. Random numbers come from the script's queue first, then from a
// generator with a fixed seed. Placing windows and ending the program still go on to
// WindowServices.
DriverServices::DriverServices()
{
    random.seed(20261219);
}

void DriverServices::showMessage(const std::string &text)
{
    writeLine("message " + text);
    QScopedPointer<QMessageBox> box(
        createMessageBox(QApplication::activeWindow(), QString::fromStdString(text)));
    runAndAcceptMessage(*box);
}

void DriverServices::beep()
{
    writeLine("beep");
}

void DriverServices::playCue(Cue cue)
{
    writeLine("cue " + std::string(cueName(cue)));
}

void DriverServices::reseed()
{
    // Only noted: the generator keeps its sequence, so runs stay repeatable.
    writeLine("reseed");
}

float DriverServices::nextRandom()
{
    if (queued.empty())
        return random.next();
    const float r = queued.front();
    queued.pop_front();
    return r;
}

void DriverServices::queueRandom(const std::vector<float> &values)
{
    queued.insert(queued.end(), values.begin(), values.end());
}

void DriverWindows::placeWindow(QWidget &window, int width, int height)
{
    writeLine("place 0 0 " + std::to_string(width) + " " + std::to_string(height));
    WindowServices::placeWindow(window, width, height);
}

void DriverWindows::endProgram()
{
    // Later calls do nothing, so "end" is written once.
    if (ended)
        return;
    ended = true;
    writeLine("end");
    WindowServices::endProgram();
}

} // namespace tamzelo::drive
