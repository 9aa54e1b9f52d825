// SPDX-License-Identifier: GPL-3.0-or-later
// The player over outputs that fail as a sound server's going fails them:
// a failed output is replaced at the next start, and only then, so sound
// comes back with the server while a working output is kept.
#include "clipplayer.h"
#include "sinkclipoutput.h"

#include <QCoreApplication>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace tamzelo {
namespace {

// What the outputs made so far have seen; the server is "away" while
// reachable is false, and an output made then fails at once.
struct Server
{
    bool reachable = true;
    int made = 0;
    int alive = 0;
    int heard = 0; // starts on an output that works
};

class FakeOutput : public ClipOutput
{
public:
    explicit FakeOutput(Server &server) : server(server), lost(!server.reachable)
    {
        ++server.made;
        ++server.alive;
    }
    ~FakeOutput() override { --server.alive; }

    bool start() override
    {
        if (lost || !server.reachable) {
            lost = true;
            return false;
        }
        ++server.heard;
        return true;
    }
    bool failed() const override { return lost; }

private:
    Server &server;
    bool lost;
};

ClipOutputMaker fakeOutputs(Server &server)
{
    return [&server](const ClipSamples &) { return std::make_unique<FakeOutput>(server); };
}

const QUrl rightClip(QStringLiteral("qrc:/clips/right.wav"));

TEST(ClipPlayer, MakesItsOutputAheadOfTheFirstStartAndKeepsItWhileItWorks)
{
    Server server;
    ClipPlayer player(rightClip, fakeOutputs(server));
    ASSERT_TRUE(player.prepare());
    ASSERT_TRUE(player.prepare());
    EXPECT_EQ(server.made, 1) << "a connection made at the first cue would delay it";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(player.play());
    EXPECT_EQ(server.made, 1);
    EXPECT_EQ(server.heard, 3);
}

// The server goes during a clip, stays away for several starts and comes
// back: each start while it is away tries one new output, which fails at
// once, and the first start after it is back is heard.
TEST(ClipPlayer, MakesAFailedOutputAfreshAtEachStartUntilTheServerIsBack)
{
    Server server;
    ClipPlayer player(rightClip, fakeOutputs(server));
    EXPECT_TRUE(player.play());

    server.reachable = false;
    EXPECT_FALSE(player.play()) << "the output in use has lost the server";
    EXPECT_EQ(server.made, 1) << "it failed at this start: replaced at the next";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(player.play());
    EXPECT_EQ(server.made, 4);
    EXPECT_EQ(server.alive, 1) << "a failed output goes before its successor is made";

    server.reachable = true;
    EXPECT_TRUE(player.play());
    EXPECT_EQ(server.heard, 2);
    EXPECT_EQ(server.made, 5);
    EXPECT_TRUE(player.play());
    EXPECT_EQ(server.made, 5);
}

// The multimedia module's sinks, which the game plays on where it has no
// client of its own for the sound server: a start plays wherever there is
// an audio output, and again while the clip plays.
TEST(ClipPlayer, PlaysThroughAMultimediaSinkWhereThereIsAnAudioOutput)
{
    ClipPlayer player(rightClip, makeSinkClipOutput);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(player.play(), sinkClipOutputsAvailable());
    QCoreApplication::processEvents();
}

} // namespace
} // namespace tamzelo
