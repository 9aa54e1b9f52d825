// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceboard.h"
#include "racetables.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tamzelo {

// What each contestant did since the race began or since the last win: how
// many answers were right and wrong, and the calculations they missed with
// the right results, so a parent or teacher sees at a glance what to
// practise. It follows a board's writes, as the screen does: each feedback
// line's verdict (read with the question the row still shows), each row
// name, and a winner's return to the start, after which both begin again.
// It lives as long as the board and is written nowhere. Like the wins, a
// story belongs to a name: a contestant given another name starts afresh.
// A change of mode goes on with the same story: the race, its runners and
// its answers so far stay.
class RaceStory : private BoardObserver
{
public:
    // How many of the latest missed calculations a chapter keeps.
    static constexpr std::size_t keptMisses = 4;

    struct Chapter
    {
        std::string name;
        int right = 0;
        int wrong = 0;
        // The latest missed calculations, oldest first, each as the
        // feedback line spelled it ("4 × 9 = 36").
        std::deque<std::string> missed;

        // Whether more were missed than the chapter keeps.
        bool missedMore() const { return static_cast<std::size_t>(wrong) > missed.size(); }
    };

    // Follows the board from now on; it must outlive the story.
    explicit RaceStory(RaceBoard &board);
    ~RaceStory() override;
    RaceStory(const RaceStory &) = delete;
    RaceStory &operator=(const RaceStory &) = delete;

    const Chapter &of(Contestant contestant) const { return chapters[index(contestant)]; }

private:
    static std::size_t index(Contestant c) { return static_cast<std::size_t>(c); }

    void textBoxChanged(TextBox) override {}
    void labelChanged(Label label) override;
    void runnerChanged(Runner runner) override;
    void answerButtonChanged(AnswerButton) override {}
    void focusChanged() override {}

    RaceBoard &board;
    std::array<Chapter, 2> chapters;
    // The runner that lies past the finish while its winner's message is
    // open; its return to the start ends the story.
    std::optional<Runner> winning;
};

} // namespace tamzelo
