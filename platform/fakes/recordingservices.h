// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ruleservices.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tamzelo {

// Services for tests: every call is written to a log in the order it was
// made ("message <text>", "beep", "cue form2.OLE2", "reseed"), and random
// values come from a queue that the test fills.
class RecordingServices : public RuleServices
{
public:
    void showMessage(const std::string &text) override;
    void beep() override;
    void playCue(Cue cue) override;
    void reseed() override;
    // The next queued value; 0 and a "random exhausted" log line when the
    // queue is empty, so a test that draws more than it scripted sees it.
    float nextRandom() override;

    void queueRandom(std::initializer_list<float> values);
    // Queues the random values that draw exactly these operands with the
    // rules' floor(10 r) + offset.
    void queueDraws(std::initializer_list<int> operands, int offset);

    std::vector<std::string> log;
    std::deque<float> randoms;
    // Runs while a message is "open", so a test can look at the screen then.
    std::function<void(const std::string &)> onMessage;
};

} // namespace tamzelo
