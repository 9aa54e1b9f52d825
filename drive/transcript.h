// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tamzelo::drive {

// One line of the driver's output, flushed at once so a reader sees each
// event as it happens.
void writeLine(std::string_view line);
// Whether lines reach standard output; a program that plays scripts
// in-process by the thousand, such as the fuzz target, turns them off.
void setTranscriptShown(bool shown);

} // namespace tamzelo::drive
