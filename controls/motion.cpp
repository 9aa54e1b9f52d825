// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion.h"

namespace tamzelo {

namespace {
// Keeps one flag for the whole process, off until setInstant turns it on.
bool instantMotion = false;
} // namespace

bool Motion::isInstant()
{
    return instantMotion;
}

void Motion::setInstant(bool instant)
{
    instantMotion = instant;
}

} // namespace tamzelo
