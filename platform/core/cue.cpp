// SPDX-License-Identifier: GPL-3.0-or-later
#include "cue.h"

namespace tamzelo {

// Maps each cue to fixed text; the returned view points at a string literal, so it stays valid for
// the whole run.
std::string_view cueName(Cue cue)
{
    switch (cue) {
    case Cue::NameEntryOpening:
        return "Form1.OLE1";
    case Cue::RaceOpening:
        return "form2.OLE1";
    case Cue::RaceRight:
        return "form2.OLE2";
    case Cue::RaceWrong:
        return "form2.OLE3";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

} // namespace tamzelo
