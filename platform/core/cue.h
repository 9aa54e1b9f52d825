// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tamzelo {

// The race's four sound cues: the opening clip of each screen and the race
// screen's right and wrong clips. Each lives in one holder control.
enum class Cue {
    NameEntryOpening, // Form1.OLE1
    RaceOpening,      // form2.OLE1
    RaceRight,        // form2.OLE2
    RaceWrong,        // form2.OLE3
};

// "Form1.OLE1" and so on: the screen and holder control that carry the cue.
std::string_view cueName(Cue cue);

} // namespace tamzelo
