// SPDX-License-Identifier: GPL-3.0-or-later
#include "racetables.h"

namespace tamzelo {

namespace {

using enum TextBox;
using enum Label;
using enum AnswerButton;

// The first contestant's row lies on the right half in blue, the second's on
// the left half in orange; the runners take the upper and lower lane.
// clang-format off
constexpr std::array<ContestantFields, 2> contestants = {{
    {Text1, Text2, Text7, Text3, Label8, Label2, Label4, Label6, Runner::Image1,
     {Command1, Command3, Command5, Command7}},
    {Text4, Text5, Text8, Text6, Label9, Label3, Label5, Label7, Runner::Image2,
     {Command2, Command4, Command6, Command8}},
}};
// clang-format on

constexpr std::array<ModeInfo, modeCount> modes = {{
    {Mode::Addition, "Option1", "جمع", " + ", false},
    {Mode::Subtraction, "Option2", "طرح", " - ", true},
    {Mode::Multiplication, "Option3", "ضرب", " × ", false},
    {Mode::Division, "Option4", "قسمة", " ÷ ", true},
}};

// Rows stand in the order of AnswerButton, because variantOf uses the button's value as the index;
// a row out of place would give a button another one's operation and still compile. Odd commands
// belong to the first contestant, even ones to the second.
constexpr std::array<AnswerVariant, answerButtonCount> variants = {{
    {Command1, Contestant::First, Mode::Addition, 0, false, false},
    {Command2, Contestant::Second, Mode::Addition, 0, true, false},
    {Command3, Contestant::First, Mode::Subtraction, 0, true, false},
    {Command4, Contestant::Second, Mode::Subtraction, 0, true, false},
    {Command5, Contestant::First, Mode::Multiplication, 0, true, false},
    {Command6, Contestant::Second, Mode::Multiplication, 1, false, false},
    {Command7, Contestant::First, Mode::Division, 1, true, false},
    {Command8, Contestant::Second, Mode::Division, 1, false, true},
}};

} // namespace

// Returns a reference into the constant table, so callers may keep it for the whole run. The
// contestant's value is the unchecked index, so the first row must stay the first contestant's.
const ContestantFields &fieldsOf(Contestant contestant)
{
    return contestants[static_cast<std::size_t>(contestant)];
}

Contestant partnerOf(Contestant contestant)
{
    return contestant == Contestant::First ? Contestant::Second : Contestant::First;
}

// Compares with the first contestant's runner alone; whatever does not match counts as the
// second's.
Contestant contestantOf(Runner runner)
{
    return fieldsOf(Contestant::First).runner == runner ? Contestant::First : Contestant::Second;
}

// Relies on the table keeping the order of Mode: Division has the value 3 and takes the fourth
// row.
const ModeInfo &modeInfo(Mode mode)
{
    return modes[static_cast<std::size_t>(mode)];
}

const std::array<ModeInfo, modeCount> &allModes()
{
    return modes;
}

const AnswerVariant &variantOf(AnswerButton button)
{
    return variants[static_cast<std::size_t>(button)];
}

const std::array<AnswerVariant, answerButtonCount> &allVariants()
{
    return variants;
}

} // namespace tamzelo
