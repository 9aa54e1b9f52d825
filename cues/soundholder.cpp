// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundholder.h"

#include "clipplayer.h"
#include "systemclipoutputs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>

#include <cstdio>

namespace tamzelo {

namespace {

// The player of each clip while a holder of it lives. Only the event thread
// makes and lets go of holders.
std::shared_ptr<ClipPlayer> sharedPlayer(const QUrl &clip)
{
    static QHash<QUrl, std::weak_ptr<ClipPlayer>> players;
    std::weak_ptr<ClipPlayer> &kept = players[clip];
    std::shared_ptr<ClipPlayer> player = kept.lock();
    if (!player) {
        player = std::make_shared<ClipPlayer>(clip);
        kept = player;
    }
    return player;
}

// A cue goes with an act that changes the window, and the child waits for
// what it sees: the window's repaint is posted at Qt::LowEventPriority, and
// posted events go out highest first, so a start posted lower runs just
// after that repaint is painted and sent, a millisecond or two later, well
// within what an ear takes for at once.
constexpr int afterTheRepaint = Qt::LowEventPriority - 1;

QEvent::Type startEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

// Settles a cue's clip address at construction, makes and prepares the player in setUp(), and from
// then on only forwards play() to it. A null player stands for both cases of silence, not set up
// yet and no audio output.
SoundHolder::SoundHolder(Cue cue, QObject *parent)
    : QObject(parent), which(cue), source(clipFor(cue))
{
    setObjectName(QString::fromLatin1(cueName(cue)));
}

void SoundHolder::setUp()
{
    if (setUpDone)
        return;
    setUpDone = true;
    if (audioAvailable())
        makePlayer();
}

SoundHolder::~SoundHolder() = default;

void SoundHolder::makePlayer()
{
    player = sharedPlayer(source);
    player->prepare();
}

void SoundHolder::play()
{
    if (!setUpDone || startPosted)
        return;
    // Two cues within one act start the clip once, from its beginning.
    startPosted = true;
    QCoreApplication::postEvent(this, new QEvent(startEvent()), afterTheRepaint);
}

bool SoundHolder::event(QEvent *event)
{
    if (event->type() != startEvent())
        return QObject::event(event);
    startPosted = false;
    start();
    return true;
}

void SoundHolder::start()
{
    // Without an output at the set-up: a sound server may have come since.
    // The player's output looks for it without waiting here; a cue that
    // finds none is not heard, and the next looks again.
    if (!player)
        makePlayer();
    player->play();
}

QUrl SoundHolder::clipFor(Cue cue)
{
    switch (cue) {
    case Cue::NameEntryOpening:
    case Cue::RaceOpening:
        return QUrl(QStringLiteral("qrc:/clips/opening.wav"));
    case Cue::RaceRight:
        return QUrl(QStringLiteral("qrc:/clips/right.wav"));
    case Cue::RaceWrong:
        return QUrl(QStringLiteral("qrc:/clips/wrong.wav"));
    }
    return {};
}

bool SoundHolder::audioAvailable()
{
    // The initialiser of a local static runs once, so the message is printed at most once, and an
    // output that appears later goes unnoticed until the next run.
    static const bool available = [] {
        const bool found = systemClipOutputsAvailable();
        if (!found)
            std::fputs("tamzelo: no audio output found; the game plays on without sound\n", stderr);
        return found;
    }();
    return available;
}

} // namespace tamzelo
