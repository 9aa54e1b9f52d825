// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <random>

namespace tamzelo::soak {

// Everything the player does, each counted, so a run shows that it reached
// every corner of the game and not only the easy ones.
enum class Action {
    NamePlain,
    NameMarkup,
    NameMixedScripts,
    NameThousands,
    NameEmpty,
    StartRace,
    StartRefused,
    BackToRace,
    ReopenRace,
    CloseNameEntry,
    ChooseMode,
    ChangeModeMidRace,
    TypeRight,
    TypeWrong,
    TypeEmpty,
    TypeBlank,
    TypeJunk,
    TypeHundredsOfDigits,
    TypeNotation,
    ClickOnTop,
    ClickLowerOrOwnButton,
    PressEnter,
    DoubleClick,
    PressWithoutRelease,
    HoldEnter,
    TypeIntoLockedBox,
    DesignerCredit,
    EditNames,
    CloseRace,
    Exit,
    Count
};
inline constexpr std::size_t actionCount = static_cast<std::size_t>(Action::Count);

// "name-plain" and so on, for the summary and the story of a fault.
const char *actionName(Action action);

// Every choice of a run, from one engine seeded once: the same seed plays
// the same run.
class Chooser
{
public:
    explicit Chooser(std::uint32_t seed) : engine(seed) {}

    // Whether the run's longest names go past the 32 767 characters that
    // text boxes keep by default: in some runs only, since every caption
    // with such a name costs the screens a good deal.
    bool namesBeyondTheCap = false;

    // One of 0 to count - 1, evenly.
    int pick(int count);
    bool chance(double p);
    // One entry of a table whose entries carry a weight.
    template <typename Entry, std::size_t N> const Entry &weighted(const Entry (&table)[N])
    {
        int total = 0;
        for (const Entry &e : table)
            total += e.weight;
        int roll = pick(total);
        for (const Entry &e : table) {
            if (roll < e.weight)
                return e;
            roll -= e.weight;
        }
        return table[N - 1];
    }

private:
    std::mt19937 engine;
};

// A name the player types, and of which kind it is.
struct Name
{
    Action kind;
    QString text;
};
Name makeName(Chooser &choose);

// What an answer box holds as the player typed it, and the value the game
// must read from it: an infinity for numbers too long to matter.
struct Typed
{
    QString text;
    double value = 0;
};
struct Answer
{
    Action kind;
    Typed typed;
};
// An answer to a question whose answer is right: right in one of its
// spellings, wrong, empty, blank, junk or hundreds of digits long.
Answer makeAnswer(Chooser &choose, long long right);

} // namespace tamzelo::soak
