// SPDX-License-Identifier: GPL-3.0-or-later
// Outside checks play the game through race-drive's scripts, and a script
// can ask for anything a user could do, in any order. Each input here is a
// script, played in-process through the driver against the real screens on
// the offscreen platform, from a fresh start. After every command the race
// must still hold together: the screens show what the board says, at most
// one pair of answer buttons is shown, the runners stay on the track, the
// operand boxes stay locked; and one command answers at most once, since
// a user's one act (a click, a double click, a held key) never answers for
// both contestants.
#include "check.h"
#include "command.h"
#include "cuerouter.h"
#include "driver.h"
#include "driverservices.h"
#include "game.h"
#include "motion.h"
#include "nameentryscreen.h"
#include "raceconstants.h"
#include "racescreen.h"
#include "racetables.h"
#include "transcript.h"

#include "appsetup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string_view>
#include <variant>

namespace {

using namespace tamzelo;

void startApplication()
{
    static int argc = 1;
    static char name[] = "drive-fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No sound server: the cues go to holders that stay silent.
    qputenv("PULSE_SERVER", "unix:/nonexistent/tamzelo-drive-fuzz");
    FUZZ_CHECK(prepareProcess());
    // Made once and kept for the whole process: the screens' caches let go
    // of their contents when the application ends, which must come before
    // their own end at exit.
    auto *app = new QApplication(argc, argv);
    prepareApplication(*app);
    Motion::setInstant(true);
    drive::setTranscriptShown(false);
}

// The driver's services, with the answers counted: each one reseeds the
// generator once, and nothing else a command can do reseeds it but the race
// screen's Load.
class CountingServices : public drive::DriverServices
{
public:
    void reseed() override
    {
        ++reseeds;
        DriverServices::reseed();
    }
    int reseeds = 0;
};

void checkRace(const Game &game)
{
    if (const NameEntryScreen *names = game.nameEntry())
        FUZZ_CHECK(names->isVisible()); // a name entry that exists is shown
    const RaceScreen *race = game.race();
    if (!race)
        return;
    const RaceBoard &board = race->board();
    int shown = 0;
    std::optional<AnswerButton> firstShown;
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto button = static_cast<AnswerButton>(i);
        FUZZ_CHECK(race->answerButton(button)->isVisibleTo(race) == board.isVisible(button));
        if (!board.isVisible(button))
            continue;
        ++shown;
        if (!firstShown) {
            firstShown = button;
            continue;
        }
        // The second one shown is the partner's button of the same mode.
        FUZZ_CHECK(variantOf(button).mode == variantOf(*firstShown).mode);
        FUZZ_CHECK(variantOf(button).contestant != variantOf(*firstShown).contestant);
    }
    FUZZ_CHECK(shown <= 2);
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto box = static_cast<TextBox>(i);
        const BoxWidget *edit = race->textBox(box);
        FUZZ_CHECK(edit->text().toStdString() == board.text(box));
        FUZZ_CHECK(edit->isReadOnly() == board.isLocked(box));
    }
    for (TextBox box : {TextBox::Text1, TextBox::Text2, TextBox::Text4, TextBox::Text5,
                        TextBox::Text7, TextBox::Text8})
        FUZZ_CHECK(board.isLocked(box));
    for (Runner runner : {Runner::Image1, Runner::Image2}) {
        const float left = board.leftEdge(runner);
        FUZZ_CHECK(left >= 0.0f && left <= RaceConstants::finish);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool started = (startApplication(), true);
    (void)started;

    CountingServices services;
    CueRouter cues;
    services.setCuePlayer(&cues);
    drive::DriverWindows windows;
    {
        Game game(services, windows, cues);
        drive::Driver driver(game, services);
        game.showNameEntry();
        drive::Driver::settle();

        std::string_view script(reinterpret_cast<const char *>(data), size);
        while (!script.empty() && !windows.hasEnded()) {
            const std::size_t end = script.find('\n');
            const std::string_view line = script.substr(0, end);
            script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
            const drive::Command command = drive::parseCommand(line);
            // A fuzzed grab would write files wherever its path points.
            if (std::holds_alternative<drive::GrabCommand>(command))
                continue;
            services.reseeds = 0;
            driver.run(command);
            drive::Driver::settle();
            FUZZ_CHECK(services.reseeds <= 1);
            // After the exit command every screen has closed at once and no
            // further command is read: the race's invariants hold only while
            // the game runs.
            if (!windows.hasEnded())
                checkRace(game);
        }
    }
    drive::Driver::settle();
    return 0;
}
