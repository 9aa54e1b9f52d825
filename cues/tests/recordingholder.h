// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace tamzelo {

class SoundHolder;

// Every play and every set-up of a stand-in holder, in order, for the
// router's tests.
std::vector<const SoundHolder *> &playedHolders();
std::vector<const SoundHolder *> &setUpHolders();

} // namespace tamzelo
