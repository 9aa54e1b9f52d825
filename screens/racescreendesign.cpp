// SPDX-License-Identifier: GPL-3.0-or-later
#include "controldesign.h"
#include "controlnames.h"
#include "racelook.h"
#include "racetables.h"

#include <array>

namespace tamzelo {

// The design tables keep their column layout.
// clang-format off

namespace {

using Kind = ControlDesign::Kind;
using Align = ControlDesign::Align;
// The face shared by the text boxes, the answer buttons and most of the labels; entries that name
// no face keep the default of ControlDesign.
constexpr auto AT = FontFace::ArabicTransparent;

// Colours are packed as 0xRRGGBB. ScaledScreen applies a text colour only when the value is zero
// or more, so black counts as a colour and a negative value leaves the widget's palette alone.
constexpr int blue = 0x0000FF;
constexpr int orange = 0xFF8000;

// The track's centre line: fifteen dashes at y 1560, by index.
constexpr std::array<std::array<int, 2>, 15> dashes = {{
    {1800, 2040}, {2280, 2640}, {2880, 3240}, {3480, 3840}, {4080, 4440},
    {4680, 5040}, {5880, 6240}, {7080, 7440}, {7680, 8040}, {6480, 6840},
    {8280, 8640}, {5280, 5640}, {9360, 9720}, {9960, 10320}, {8880, 9240},
}};
// A line of border width 5 at the design's 15 twips a pixel.
constexpr double lineThickness = 75;
// The room kept free inside the window's edges, so no control's border or
// caption meets the edge of the screen.
constexpr double windowMargin = 120;
// The turn frame reaches below the row's name, so its edge passes under
// the name's lowest dots and tails, not through them, and runs over the
// top of the feedback line, whose caption keeps below it. The name's
// caption keeps a little clear of its own label's bottom.
constexpr double turnTop = 2820;
constexpr double turnBottom = 5085;
constexpr double feedbackTop = 4920;
constexpr double captionGap = 30;
constexpr QMarginsF rowNameInset = {0, 0, 0, 60};
constexpr QMarginsF feedbackInset = {0, turnBottom + captionGap - feedbackTop, 0, 0};
// The mode frame, and the halo round it, which reaches far enough out for
// its border and glow to lie outside the frame's line, leaving the line
// whole on the halo's plain tint. Above, the line runs through the middle
// of the title, well inside; below, the halo is the design's lowest part.
constexpr QRectF modeFrameTwips = {7920, 6600, 3735, 1455};
constexpr QRectF modeHaloTwips = modeFrameTwips.marginsAdded({195, 120, 195, 195});
constexpr double modeGlowReach = 0.035;

// All boxes share one row, from 3000 down to 4215 twips, so only the left edge and the width vary.
// The 30 points are a wish: relayout() turns them into 600 twips, 40 pixels at 15 twips a pixel,
// and then fits the font to the box height less 6 pixels.
ControlDesign textBox(const char *name, double left, double width, int color, const char *role)
{
    // Designated initialisers must follow the order in which ControlDesign declares its fields; a
    // field left out takes its default.
    return {.name = name, .kind = Kind::TextBox, .twips = {left, 3000, width, 1215},
            .color = color, .face = AT, .points = 30, .bold = true, .rtl = true,
            .accessibleName = role};
}

// Every answer button gets the same rectangle, so the order in which they are added decides which
// visible one is on top. The caption starts out as the control's own name. The design keeps the
// pointer, not a copy, so the name must live as long as the design does.
ControlDesign answerButton(const char *name, bool first)
{
    return {.name = name, .kind = Kind::Button, .twips = {2640, 6360, 3135, 735},
            .caption = name, .background = first ? 0x8080FF : orange, .face = AT, .points = 30,
            .bold = true, .align = Align::Centre, .rtl = true,
            .accessibleName = first ? "زر إجابة المتسابق الأول" : "زر إجابة المتسابق الثاني"};
}

ControlDesign picture(const char *name, QRectF twips, const char *file, const char *role)
{
    return {.name = name, .kind = Kind::Picture, .twips = twips, .picture = file,
            .accessibleName = role};
}

// Turns a stroke along y into a filled rectangle centred on it: from 1800 to 2040 at y 1560
// becomes {1800, 1522.5, 240, 75}, which is 16 by 5 pixels at 15 twips a pixel. x1 must be the
// left end, as a negative width would shrink to a single pixel.
ControlDesign line(const char *name, double x1, double x2, double y)
{
    return {.name = name, .kind = Kind::Line,
            .twips = {x1, y - lineThickness / 2, x2 - x1, lineThickness}};
}

ScreenDesign makeRaceScreen()
{
    ScreenDesign d{.objectName = "form2",
                   .caption = "Tamzelo   Ferrovan     Oskeno",
                   // From the traffic light's top at -120 to the mode halo's
                   // bottom, and out to the motorcycle rider's right edge,
                   // with a margin all round.
                   .designTwips = QRectF(0, -120, 11850, modeHaloTwips.bottom() + 120)
                                      .marginsAdded({windowMargin, windowMargin, windowMargin,
                                                     windowMargin}),
                   .controls = {}};
    auto &c = d.controls;

    c.push_back({.name = "Label1", .kind = Kind::Label, .twips = {0, 600, 10455, 2055},
                 .background = 0xFF80FF, .accessibleName = "مضمار السباق"});

    c.push_back(picture(RaceControl::stopSign, {10440, 960, 735, 1560}, "stop-sign.svg", "إشارة قف"));
    c.push_back(picture("Image9", {11040, 840, 810, 1605}, "motorcycle-rider.svg", "راكب دراجة نارية"));
    c.push_back(picture("Image7", {3480, -120, 795, 1245}, "traffic-light-green.svg", "إشارة مرور خضراء"));
    c.push_back(picture("Image5", {8160, 120, 1275, 705}, "tow-truck.svg", "شاحنة سحب"));
    c.push_back(picture("Image4", {9360, 120, 1035, 780}, "ambulance.svg", "سيارة إسعاف"));
    c.push_back(picture("Image6", {10440, 120, 1080, 825}, "traffic-light-red.svg", "إشارة مرور حمراء"));
    c.push_back(picture("Image8", {4680, 3720, 2505, 1215}, "handshake-globe.svg", "مصافحة فوق الكرة الأرضية"));

    for (std::size_t i = 0; i < dashes.size(); ++i)
        c.push_back(line("Line1", dashes[i][0], dashes[i][1], 1560));
    c.push_back(line("Line4", 7680, 8040, 3480));
    c.push_back(line("Line5", 7680, 8040, 3720));
    c.push_back(line("Line2", 1560, 1920, 3480));
    c.push_back(line("Line3", 1560, 1920, 3720));

    c.push_back({.name = "Label4", .kind = Kind::Label, .twips = {5040, 960, 2175, 495},
                 .caption = "Label4", .color = blue, .face = AT, .points = 12, .bold = true,
                 .transparent = true, .accessibleName = "اسم المتسابق الأول"});
    c.push_back({.name = "Label5", .kind = Kind::Label, .twips = {6240, 1800, 2895, 495},
                 .caption = "Label5", .color = orange, .face = AT, .points = 12, .bold = true,
                 .align = Align::Right, .transparent = true,
                 .accessibleName = "اسم المتسابق الثاني"});
    c.push_back({.name = "Label8", .kind = Kind::Label, .twips = {9360, 3000, 975, 1215},
                 .face = AT, .points = 50.25, .bold = true, .accessibleName = "عملية المتسابق الأول"});
    c.push_back({.name = "Label9", .kind = Kind::Label, .twips = {3240, 3000, 975, 1215},
                 .face = AT, .points = 50.25, .bold = true, .align = Align::Centre,
                 .accessibleName = "عملية المتسابق الثاني"});
    c.push_back({.name = "Label6", .kind = Kind::Label, .twips = {6480, 4440, 3255, 495},
                 .caption = "Label6", .color = blue, .face = AT, .points = 20.25, .bold = true,
                 .align = Align::Centre, .transparent = true,
                 .accessibleName = "اسم المتسابق الأول", .clearOf = "Image8",
                 .captionInset = rowNameInset});
    c.push_back({.name = "Label7", .kind = Kind::Label, .twips = {600, 4440, 3375, 495},
                 .caption = "Label7", .color = orange, .face = AT, .points = 20.25, .bold = true,
                 .align = Align::Centre, .transparent = true,
                 .accessibleName = "اسم المتسابق الثاني", .captionInset = rowNameInset});
    // The feedback lines show the turn frame's edge through their top.
    c.push_back({.name = "Label2", .kind = Kind::Label, .twips = {5640, feedbackTop, 6135, 615},
                 .color = blue, .face = AT, .points = 14.25, .bold = true, .align = Align::Right,
                 .transparent = true, .accessibleName = "رسالة المتسابق الأول",
                 .captionInset = feedbackInset});
    c.push_back({.name = "Label3", .kind = Kind::Label, .twips = {0, feedbackTop, 5775, 615},
                 .color = 0xC04000, .face = AT, .points = 14.25, .bold = true,
                 .transparent = true, .accessibleName = "رسالة المتسابق الثاني",
                 .captionInset = feedbackInset});
    c.push_back({.name = "Label10", .kind = Kind::Label, .twips = {2040, 5760, 5415, 615},
                 .caption = "اكتب الجواب أولا ثم اضغط على اسمك", .color = 0xFF0000, .face = AT,
                 .points = 20.25, .bold = true, .transparent = true,
                 .accessibleName = "تعليمات"});

    // The runners drive over the track, its dashes and the lane names.
    c.push_back(picture("Image1", {360, 600, 1425, 900}, "runner-coach.svg", "حافلة المتسابق الأول"));
    c.push_back(picture("Image2", {0, 1320, 1695, 1185}, "runner-school-bus.svg", "حافلة المتسابق الثاني"));

    // Each shown first operand lies above the hidden draw it was made from.
    c.push_back(textBox("Text1", 10320, 1335, blue, "العدد الأول للمتسابق الأول"));
    c.push_back(textBox("Text7", 10320, 1335, blue, "العدد الأول للمتسابق الأول"));
    c.push_back(textBox("Text2", 8160, 1215, blue, "العدد الثاني للمتسابق الأول"));
    c.push_back(textBox("Text3", 6360, 1215, blue, "جواب المتسابق الأول"));
    c.push_back(textBox("Text4", 4320, 1215, orange, "العدد الأول للمتسابق الثاني"));
    c.push_back(textBox("Text8", 4320, 1215, orange, "العدد الأول للمتسابق الثاني"));
    c.push_back(textBox("Text5", 2040, 1215, orange, "العدد الثاني للمتسابق الثاني"));
    c.push_back(textBox("Text6", 240, 1215, orange, "جواب المتسابق الثاني"));

    // The mode choice is the first thing to do, so its title and options are
    // larger than the window's other small print: readable from a child's
    // seat. Each option keeps its top and takes the room the frame has
    // below and beside it.
    c.push_back({.name = RaceControl::modeFrame, .kind = Kind::Frame, .twips = modeFrameTwips,
                 .caption = "اختر نوع الاختبار", .points = 11, .bold = true, .rtl = true,
                 .accessibleName = "اختر نوع الاختبار"});
    struct Option
    {
        const char *name;
        const char *caption;
        QRectF inFrame;
    };
    for (const Option &o : {Option{"Option1", "جمع", {2280, 360, 1335, 420}},
                            Option{"Option2", "طرح", {2280, 960, 1335, 420}},
                            Option{"Option3", "ضرب", {120, 360, 1455, 420}},
                            Option{"Option4", "قسمة", {120, 960, 1455, 420}}})
        c.push_back({.name = o.name, .kind = Kind::Option, .twips = o.inFrame.translated(modeFrameTwips.topLeft()),
                     .caption = o.caption, .points = 13, .bold = true, .rtl = true,
                     .accessibleName = o.caption, .parent = RaceControl::modeFrame});

    // The three commands side by side read as one row in one size.
    constexpr int commands = 1;
    c.push_back({.name = RaceControl::designerButton, .kind = Kind::Button, .twips = {840, 7560, 2295, 495},
                 .caption = "مصمم البرنامج", .align = Align::Centre,
                 .accessibleName = "مصمم البرنامج", .sizeGroup = commands});
    c.push_back({.name = RaceControl::editNamesButton, .kind = Kind::Button, .twips = {3120, 7560, 1935, 495},
                 .caption = "تعديل اسماء المتسابقين", .align = Align::Centre,
                 .accessibleName = "تعديل اسماء المتسابقين", .sizeGroup = commands});
    c.push_back({.name = RaceControl::exitButton, .kind = Kind::Button, .twips = {5040, 7560, 2055, 495},
                 .caption = "خروج", .align = Align::Centre, .accessibleName = "خروج",
                 .sizeGroup = commands});

    // The stacked answer buttons, the second contestant's division button on top.
    for (const AnswerVariant &v : allVariants())
        c.push_back(answerButton(controlName(v.button), v.contestant == Contestant::First));
    return d;
}

} // namespace

const RaceLook &raceLook()
{
    static const RaceLook look{
        .first = {.color = 0x1f4fff, .ground = 0xe4eaff,
                  .turn = {6090, turnTop, 5700, turnBottom - turnTop},
                  .mark = {10560, 5580, 1215, 960},
                  .picture = {7515, 5580, 2985, 960},
                  .tally = {6480, 4400, 5295, 520}},
        .second = {.color = orange, .ground = 0xffeedb,
                   .turn = {60, turnTop, 5700, turnBottom - turnTop},
                   .mark = {60, 5580, 1215, 960},
                   .picture = {60, 6600, 2520, 900},
                   .tally = {60, 4400, 3915, 520}},
        .modeColor = 0xffa000, .modeGround = 0xfff3c4,
        .modeHalo = modeHaloTwips,
        .modeGlow = modeGlowReach,
        .turnGlow = 0.035,
        .celebration = {0, -120, 11850, 2895},
    };
    return look;
}

// Built on the first call and shared from then on, so references to it stay valid until the
// program ends. messageFont() also reads it to scale message text, whichever screen asks.
const ScreenDesign &raceScreenDesign()
{
    static const ScreenDesign design = makeRaceScreen();
    return design;
}

// clang-format on

} // namespace tamzelo
