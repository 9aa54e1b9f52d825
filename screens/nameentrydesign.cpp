// SPDX-License-Identifier: GPL-3.0-or-later
#include "controldesign.h"
#include "controlnames.h"

namespace tamzelo {

// The design tables keep their column layout.
// clang-format off

namespace {

using Kind = ControlDesign::Kind;
using Align = ControlDesign::Align;

// Lays out the name entry screen as data: three labels, two name boxes and the start button, each
// with its place as left, top, width and height in twips. The boxes and the button take their
// names from NameEntryControl, the same constants the screen looks them up by, so a control's name
// and kind must keep fitting those lookups.
ScreenDesign makeNameEntry()
{
    // The sides work out as follows: the first name's box ends at 3120 + 2055 = 5175 and the
    // design at -120 + 5415 = 5295, which leaves 120 on the right, matching the 120 left of the
    // second box at 0.
    return {
        .objectName = "Form1",
        .caption = "Form1",
        // The boxes reach the design's sides: a margin beside them keeps
        // them off the window's edges.
        .designTwips = {-120, 0, 5415, 3195},
        .controls = {
            {.name = "Label3", .kind = Kind::Label, .twips = {480, 120, 4575, 255},
             .caption = "Tamzelo         Oskeno", .color = 0xFF0000, .align = Align::Centre,
             .accessibleName = "Tamzelo Oskeno"},
            {.name = "Label2", .kind = Kind::Label, .twips = {120, 720, 2055, 375},
             .caption = "المتسابق الثاني أكتب اسمك", .rtl = true,
             .accessibleName = "المتسابق الثاني أكتب اسمك"},
            {.name = "Label1", .kind = Kind::Label, .twips = {3000, 840, 2175, 255},
             .caption = "المتسابق الأول اكتب اسمك", .align = Align::Right, .rtl = true,
             .accessibleName = "المتسابق الأول اكتب اسمك"},
            {.name = NameEntryControl::firstName, .kind = Kind::TextBox, .twips = {3120, 1320, 2055, 495},
             .color = 0x0000C0, .face = FontFace::ArabicTransparent, .points = 18, .bold = true,
             .rtl = true, .accessibleName = "اسم المتسابق الأول"},
            {.name = NameEntryControl::secondName, .kind = Kind::TextBox, .twips = {0, 1320, 1935, 495},
             .color = 0xC04000, .face = FontFace::ArabicTransparent, .points = 18, .bold = true,
             .rtl = true, .accessibleName = "اسم المتسابق الثاني"},
            {.name = NameEntryControl::startButton, .kind = Kind::Button, .twips = {1680, 2640, 1935, 495},
             .caption = "ابدأ السباق", .align = Align::Centre, .accessibleName = "ابدأ السباق"},
        },
        .placeTwips = {2505, 2880},
    };
}

} // namespace

const ScreenDesign &nameEntryDesign()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // good for every screen made later.
    static const ScreenDesign design = makeNameEntry();
    return design;
}

// clang-format on

} // namespace tamzelo
