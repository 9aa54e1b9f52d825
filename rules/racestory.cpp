// SPDX-License-Identifier: GPL-3.0-or-later
#include "racestory.h"

#include "raceconstants.h"
#include "raceoperations.h"
#include "shownquestion.h"

#include <utility>

namespace tamzelo {

namespace {

RaceStory::Chapter freshChapter(std::string name)
{
    RaceStory::Chapter chapter;
    chapter.name = std::move(name);
    return chapter;
}

} // namespace

// Takes over the names already on the board with counts of 0. Answers given earlier are not
// recovered.
RaceStory::RaceStory(RaceBoard &board) : board(board)
{
    for (Contestant c : {Contestant::First, Contestant::Second})
        chapters[index(c)].name = board.caption(fieldsOf(c).rowName);
    board.addObserver(this);
}

RaceStory::~RaceStory()
{
    board.removeObserver(this);
}

void RaceStory::labelChanged(Label label)
{
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantFields &fields = fieldsOf(c);
        Chapter &chapter = chapters[index(c)];
        if (label == fields.rowName) {
            const std::string &name = board.caption(label);
            // Entering the same name again keeps the chapter; only a different name discards its
            // counts and misses.
            if (chapter.name != name)
                chapter = freshChapter(name);
        } else if (label == fields.feedback) {
            // The verdict is written before the next question is dealt, so
            // the row still shows the question it was given to.
            switch (feedbackOf(board.caption(label))) {
            case Feedback::Right:
                ++chapter.right;
                break;
            case Feedback::Wrong:
                ++chapter.wrong;
                // The wrong answer is counted even when no question can be read from the row, so
                // missed can hold fewer entries than wrong counts.
                if (const auto question = shownQuestion(board, c))
                    chapter.missed.push_back(spelledCalculation(*question));
                // Each verdict adds at most one entry, so dropping one is enough: a fifth miss
                // pushes out the first.
                if (chapter.missed.size() > keptMisses)
                    chapter.missed.pop_front();
                break;
            case Feedback::None:
                break;
            }
        }
    }
}

// A win takes two writes: the first puts the runner past the finish and is remembered, the second
// brings the same runner back and resets both chapters. Other moves change nothing.
void RaceStory::runnerChanged(Runner runner)
{
    if (RaceConstants::isPastFinish(board.leftEdge(runner))) {
        winning = runner;
        return;
    }
    if (winning != runner)
        return;
    winning.reset();
    // The name is moved out before the chapter is overwritten, so it survives while counts and
    // misses are cleared.
    for (Chapter &chapter : chapters)
        chapter = freshChapter(std::move(chapter.name));
}

} // namespace tamzelo
