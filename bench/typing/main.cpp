// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into the game's own text boxes, as race-drive and a keyboard do it:
// key events one by one into the real name box or answer box, each key
// followed by its repaint. Two measures:
//
//   tamzelo-bench-typing name|answer total <letters>
//       types that many letters into the empty box and prints the seconds;
//   tamzelo-bench-typing name|answer key <length> <keys>
//       gives the box a text of that length, then times <keys> letters typed
//       at its end, each undone by a Backspace, and prints the medians.
//
// The timed keys go through typeTimedKeys() alone, so that an instruction
// count can be limited to them (valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='*typeTimedKeys*').
#include "appsetup.h"
#include "boxwidget.h"
#include "desktopgame.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "userinput.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using tamzelo::UserInput;

// The letters typed: an Arabic name's, joined as a name's are, or an
// answer's Arabic-Indic digits.
QString letters(bool name, qsizetype count)
{
    const QString cycle = name ? QStringLiteral("يحيى علي") : QStringLiteral("٠١٢٣٤٥٦٧٨٩");
    QString text;
    text.reserve(count);
    while (text.size() < count)
        text += cycle.left(count - text.size());
    return text;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Types one letter and then one Backspace per round, each followed by its
// repaint, and keeps each key's nanoseconds.
__attribute__((noinline)) void typeTimedKeys(UserInput &hands, QWidget *box, int rounds,
                                             std::vector<qint64> &typed,
                                             std::vector<qint64> &erased)
{
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        clock.start();
        hands.strike(box, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ي"));
        settle();
        typed.push_back(clock.nsecsElapsed());
        clock.start();
        hands.strike(box, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        settle();
        erased.push_back(clock.nsecsElapsed());
    }
}

tamzelo::BoxWidget *boxToType(tamzelo::Game &game, bool name)
{
    tamzelo::NameEntryScreen *names = game.nameEntry();
    if (name)
        return names->control<tamzelo::BoxWidget>(QStringLiteral("Text1"));
    names->control<tamzelo::BoxWidget>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
    names->control<tamzelo::BoxWidget>(QStringLiteral("Text2"))->setText(QStringLiteral("سارة"));
    game.startRace();
    settle();
    tamzelo::RaceScreen *race = game.race();
    if (!race)
        return nullptr;
    // A mode chosen: the second contestant's answer box takes answers.
    UserInput hands;
    hands.clickAt(race, race->control(QStringLiteral("Option1")));
    settle();
    return race->control<tamzelo::BoxWidget>(QStringLiteral("Text6"));
}

} // namespace

int main(int argc, char *argv[])
{
    const bool total = argc == 4 && std::strcmp(argv[2], "total") == 0;
    const bool key = argc == 5 && std::strcmp(argv[2], "key") == 0;
    if (!total && !key) {
        std::fprintf(stderr, "usage: tamzelo-bench-typing name|answer total <letters>\n"
                             "       tamzelo-bench-typing name|answer key <length> <keys>\n");
        return 2;
    }
    const bool name = std::strcmp(argv[1], "name") == 0;
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    tamzelo::DesktopGame desktop;
    desktop.game.showNameEntry();
    settle();
    tamzelo::BoxWidget *box = boxToType(desktop.game, name);
    if (!box || box->isReadOnly()) {
        std::fprintf(stderr, "tamzelo-bench-typing: no box to type into\n");
        return 1;
    }
    UserInput hands;
    hands.clickAt(box->window(), box);
    settle();

    if (total) {
        const QString text = letters(name, std::atoi(argv[3]));
        QElapsedTimer clock;
        clock.start();
        hands.replaceText(box, text);
        settle();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (box->text() != text) {
            std::fprintf(stderr, "tamzelo-bench-typing: the box does not hold what was typed\n");
            return 1;
        }
        std::printf("letters %lld seconds %.3f\n", static_cast<long long>(text.size()), seconds);
        return 0;
    }
    box->setText(letters(name, std::atoi(argv[3])));
    box->end(false);
    settle();
    std::vector<qint64> typed;
    std::vector<qint64> erased;
    typeTimedKeys(hands, box, std::max(1, std::atoi(argv[4])), typed, erased);
    std::printf(
        "length %lld key_us %.1f backspace_us %.1f\n", static_cast<long long>(box->text().size()),
        static_cast<double>(median(typed)) / 1e3, static_cast<double>(median(erased)) / 1e3);
    return 0;
}
