// SPDX-License-Identifier: GPL-3.0-or-later
// tamzelo-soak: a seeded random player plays the real screens for a long
// while and checks the race's rules after every action.
//   tamzelo-soak [--actions N] [--seed S]
// N and S default to TAMZELO_SOAK_ACTIONS and TAMZELO_SOAK_SEED, else
// 100000 and 1. The same seed plays the same run.
#include "appsetup.h"
#include "motion.h"
#include "player.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool readNumber(const char *text, long &value)
{
    if (!text || !*text)
        return false;
    char *end = nullptr;
    value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0;
}

long fromEnvironment(const char *name, long fallback)
{
    long value = 0;
    return readNumber(std::getenv(name), value) ? value : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    long actions = fromEnvironment("TAMZELO_SOAK_ACTIONS", 100000);
    long seed = fromEnvironment("TAMZELO_SOAK_SEED", 1);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long *target = arg == "--actions" ? &actions : arg == "--seed" ? &seed : nullptr;
        if (!target || i + 1 == argc || !readNumber(argv[++i], *target)) {
            std::fputs("usage: tamzelo-soak [--actions N] [--seed S]\n", stderr);
            return 2;
        }
    }

    // No window and no sound: the run is for checking, and would otherwise
    // flash and play hundreds of cues a second. Without a sound server the
    // holders stay silent, as on a machine without audio.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        qputenv("PULSE_SERVER", "unix:/nonexistent/tamzelo-soak");
    // Then as the game starts.
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    // The player acts with no time passing, and checks each runner where the
    // board has it: every animation shows its end at once.
    tamzelo::Motion::setInstant(true);

    QElapsedTimer clock;
    clock.start();
    tamzelo::soak::Player player(static_cast<std::uint32_t>(seed));
    bool ok = player.play(actions);
    player.printSummary(stdout);
    std::printf("soak: %.1f s\n", static_cast<double>(clock.elapsed()) / 1000.0);
    // A long run that never reached some corner would pass without testing it.
    if (ok && actions >= 2000 && !player.playedEveryKind()) {
        std::fputs("soak: some kind of action never happened; see the counts above\n", stderr);
        ok = false;
    }
    return ok ? 0 : 1;
}
