// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the real SoundHolder, linked in its place: it loads no
// clip and plays nothing, but notes each play and set-up.
#include "recordingholder.h"

#include "soundholder.h"

namespace tamzelo {

std::vector<const SoundHolder *> &playedHolders()
{
    static std::vector<const SoundHolder *> played;
    return played;
}

SoundHolder::SoundHolder(Cue cue, QObject *parent) : QObject(parent), which(cue) {}

SoundHolder::~SoundHolder() = default;

std::vector<const SoundHolder *> &setUpHolders()
{
    static std::vector<const SoundHolder *> setUp;
    return setUp;
}

void SoundHolder::setUp()
{
    setUpHolders().push_back(this);
}

void SoundHolder::play()
{
    playedHolders().push_back(this);
}

QUrl SoundHolder::clipFor(Cue)
{
    return {};
}

bool SoundHolder::audioAvailable()
{
    return false;
}

} // namespace tamzelo
