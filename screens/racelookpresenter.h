// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celebration.h"
#include "raceboard.h"
#include "raceresults.h"
#include "racetables.h"
#include "wintally.h"

#include <QObject>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QVariantAnimation;

namespace tamzelo {

class AnswerMark;
class CounterPicture;
class GlowFrame;
class RaceStory;
class ScaledScreen;
class TallyStars;

// The look of the race beside its controls: the frame around the row whose
// turn it is and the quieter colours of the row that waits, the tick or
// cross of each contestant's last answer and, after a mistake, the picture
// of the right answer, the stars of their wins, the halo around the mode
// choice before a turn, the celebration of a win with each contestant's
// story of the race, and the runners' glides along the track. It reads the board and what the rules
// reported, and draws; it changes nothing of the race.
class RaceLookPresenter : public QObject
{
    Q_OBJECT
public:
    // Adds the look's drawings to the screen, which shows the board; the
    // story follows the same board.
    RaceLookPresenter(ScaledScreen &screen, const RaceBoard &board, const RaceStory &story);
    ~RaceLookPresenter() override;

    // The wins counted for this run; the presenter's own until the game
    // gives it the one that outlives the screen. Not owned.
    void setWinTally(WinTally *tally);

    // Shows whose turn the board gives; a turn already shown stays as it is.
    void showTurn();
    // A fresh question for both: no answer to mark or picture yet.
    void clearMarks();
    // What an answer did: its mark, and for a win the tally, the runner past
    // the finish and the celebration, which begins behind the winner's
    // message once that is on the screen and lasts until endCelebration.
    void showAnswer(const AnswerResult &result);
    void endCelebration();
    // A contestant's feedback line as the board now shows it: the mark and
    // picture stand only beside a line that says what the answer did, and
    // go when the rules empty it (after some wins).
    void showFeedback(Contestant contestant, const std::string &caption);
    // A contestant's row name as the board now shows it: the tally counts
    // under it and is placed beside it.
    void showRowName(Contestant contestant, const std::string &name);
    // Takes the runner to where the board puts it: a glide while the screen
    // is seen, at once otherwise.
    void moveRunner(Runner runner);
    // After the screen is laid out afresh.
    void relayout();

    GlowFrame *turnFrame(Contestant contestant) const
    {
        return byContestant(turnFrames, contestant);
    }
    AnswerMark *answerMark(Contestant contestant) const { return byContestant(marks, contestant); }
    CounterPicture *answerPicture(Contestant contestant) const
    {
        return byContestant(pictures, contestant);
    }
    TallyStars *tallyStars(Contestant contestant) const
    {
        return byContestant(tallies, contestant);
    }
    Celebration *celebration() const { return party; }
    GlowFrame *modeHalo() const { return modeGlow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A win's celebration, as it is to begin.
    struct Party
    {
        QString winner;
        QColor color;
        QFont face;
        std::vector<Celebration::Card> cards;
    };
    void celebrate();
    void showRow(Contestant contestant, bool active);
    void showTally(Contestant contestant);
    void placeTally(Contestant contestant);
    void placeRunner(Runner runner, double left);
    template <typename T> static T byContestant(const std::array<T, 2> &items, Contestant c)
    {
        return items[static_cast<std::size_t>(c)];
    }

    ScaledScreen &screen;
    const RaceBoard &board;
    const RaceStory &story;
    std::array<QWidget *, runnerCount> runners{};
    std::array<QVariantAnimation *, runnerCount> glides{};
    std::array<GlowFrame *, 2> turnFrames{};
    // The lines drawn on each row's tint (its equals sign): they look the
    // same whatever the turn, and are repainted with their row all the same
    // (see showRow()).
    std::array<std::vector<QWidget *>, 2> rowLines;
    std::array<AnswerMark *, 2> marks{};
    std::array<CounterPicture *, 2> pictures{};
    std::array<TallyStars *, 2> tallies{};
    GlowFrame *modeGlow = nullptr;
    Celebration *party = nullptr;
    // The celebration of the win whose message is still to be painted.
    std::optional<Party> awaitingMessage;
    WinTally ownTally;
    WinTally *tally = &ownTally;
    // The turn as last shown; a fresh screen shows no one's.
    std::optional<std::optional<Contestant>> shownTurn;
};

} // namespace tamzelo
