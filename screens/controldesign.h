// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fonts.h"

#include <QMarginsF>
#include <QRectF>

#include <vector>

namespace tamzelo {

// One control of a screen's design, as data: where it lies in twips, what it
// shows and how it looks. One builder turns a screen's list into widgets.
struct ControlDesign
{
    enum class Kind { TextBox, Label, Button, Picture, Line, Frame, Option };
    enum class Align { Left, Centre, Right };

    const char *name;
    Kind kind;
    QRectF twips;             // relative to the window's client area, also inside the frame
    const char *caption = ""; // the text shown, for the kinds that show one
    const char *picture = ""; // a picture's file, under the pictures' resource folder
    int color = -1;           // 0xRRGGBB text colour, -1 for the default
    int background = -1;      // 0xRRGGBB, -1 for none or the default
    FontFace face = FontFace::MsSansSerif;
    double points = 8.25;
    bool bold = false;
    Align align = Align::Left;
    bool rtl = false;
    bool transparent = false;
    const char *accessibleName = "";
    const char *parent = nullptr;  // the frame that holds an option
    const char *clearOf = nullptr; // a still picture that a label's caption keeps clear of
    // The band inside a label's edges, in twips, that its caption keeps out
    // of: where something drawn over the edge would touch its letters.
    QMarginsF captionInset = {};
    // Captions of one group (not 0) are set in one size: the largest at
    // which each of them fits its own control.
    int sizeGroup = 0;
};

struct ScreenDesign
{
    const char *objectName;
    const char *caption;
    QRectF designTwips;                  // everything the window must show, at one scale
    std::vector<ControlDesign> controls; // bottom of the stacking order first
    QPointF placeTwips = {};             // where the client area opens on the screen
};

const ScreenDesign &raceScreenDesign();
const ScreenDesign &nameEntryDesign();

} // namespace tamzelo
