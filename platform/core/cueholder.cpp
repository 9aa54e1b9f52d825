// SPDX-License-Identifier: GPL-3.0-or-later
#include "cueholder.h"

namespace tamzelo {

// Gives a holder the same screen-and-control text that cueName gives the cue of that name, as a
// view of a literal.
std::string_view cueHolderName(CueHolder holder)
{
    switch (holder) {
    case CueHolder::NameEntryOpening:
        return "Form1.OLE1";
    case CueHolder::RaceOpening:
        return "form2.OLE1";
    case CueHolder::RaceRight:
        return "form2.OLE2";
    case CueHolder::RaceWrong:
        return "form2.OLE3";
    }
    return "?";
}

} // namespace tamzelo
