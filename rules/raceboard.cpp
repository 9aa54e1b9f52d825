// SPDX-License-Identifier: GPL-3.0-or-later
#include "raceboard.h"

#include "raceconstants.h"

#include <algorithm>

namespace tamzelo {

namespace {

// Keeps the state of the race screen's controls in arrays indexed by their enumerators and tells
// registered observers of changes. Each setter stores the new value first and then notifies,
// passing only which control changed, so observers read the value back from the board. A write
// notifies even if the value is the same as before. The name tables here follow the order of the
// enumerators, and the constructor takes its first captions from them.
constexpr std::array<const char *, textBoxCount> textBoxNames = {
    "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};
constexpr std::array<const char *, labelCount> labelNames = {
    "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"};
constexpr std::array<const char *, runnerCount> runnerNames = {"Image1", "Image2"};
constexpr std::array<const char *, answerButtonCount> buttonNames = {
    "Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "Command8"};

} // namespace

// The enumerator is used as an index without a bounds check, so it must be one of the declared
// ones. The name is a string literal and stays valid for the whole run.
const char *controlName(TextBox box)
{
    return textBoxNames[static_cast<std::size_t>(box)];
}
const char *controlName(Label label)
{
    return labelNames[static_cast<std::size_t>(label)];
}
const char *controlName(Runner runner)
{
    return runnerNames[static_cast<std::size_t>(runner)];
}
const char *controlName(AnswerButton button)
{
    return buttonNames[static_cast<std::size_t>(button)];
}

RaceBoard::RaceBoard()
{
    // The name labels show their own names until a race starts, as designed;
    // feedback lines and glyphs start empty.
    for (Label label : {Label::Label4, Label::Label5, Label::Label6, Label::Label7})
        labels[index(label)] = controlName(label);
    // Like the name labels, the buttons carry their control names until a caption is set.
    for (std::size_t i = 0; i < answerButtonCount; ++i)
        buttons[i].caption = buttonNames[i];
    // The runners start at 360 and 0, so Image2 has 360 twips more to go.
    runners[index(Runner::Image1)] = RaceConstants::image1DesignLeft;
    runners[index(Runner::Image2)] = RaceConstants::image2DesignLeft;
}

// Calls the observers in the order they registered. One added during the round first hears of the
// next change; one removed during it may still be called from the copy, so it must live until the
// round ends. An observer may write to the board from its call: that starts a full inner round
// before the outer one goes on.
template <typename F> void RaceBoard::notify(F &&call)
{
    // A copy, so an observer may unregister itself while being told.
    const auto current = observers;
    for (BoardObserver *observer : current)
        call(*observer);
}

void RaceBoard::setText(TextBox box, std::string text)
{
    textBoxes[index(box)].text = std::move(text);
    notify([box](BoardObserver &o) { o.textBoxChanged(box); });
}

void RaceBoard::replaceText(TextBox box, std::size_t from, std::size_t count, std::string_view text)
{
    std::string &held = textBoxes[index(box)].text;
    // std::string::replace throws if the start lies past the end, so such a start is moved to the
    // end and the text is appended.
    from = std::min(from, held.size());
    // With "12345" held, from 3 and count 10, only the 2 bytes left are replaced. Positions are
    // bytes, so the caller must not cut through a multi-byte character.
    held.replace(from, std::min(count, held.size() - from), text);
    notify([box](BoardObserver &o) { o.textBoxChanged(box); });
}

void RaceBoard::setVisible(TextBox box, bool visible)
{
    textBoxes[index(box)].visible = visible;
    notify([box](BoardObserver &o) { o.textBoxChanged(box); });
}

void RaceBoard::setLocked(TextBox box, bool locked)
{
    // The lock is only recorded: setText and replaceText write to a locked box all the same.
    textBoxes[index(box)].locked = locked;
    notify([box](BoardObserver &o) { o.textBoxChanged(box); });
}

void RaceBoard::setCaption(Label label, std::string caption)
{
    labels[index(label)] = std::move(caption);
    notify([label](BoardObserver &o) { o.labelChanged(label); });
}

void RaceBoard::setLeftEdge(Runner runner, float twips)
{
    // Stored as given, with no limit at the start or the finish; those rules belong to the caller.
    runners[index(runner)] = twips;
    notify([runner](BoardObserver &o) { o.runnerChanged(runner); });
}

void RaceBoard::setCaption(AnswerButton button, std::string caption)
{
    buttons[index(button)].caption = std::move(caption);
    notify([button](BoardObserver &o) { o.answerButtonChanged(button); });
}

void RaceBoard::setVisible(AnswerButton button, bool visible)
{
    buttons[index(button)].visible = visible;
    notify([button](BoardObserver &o) { o.answerButtonChanged(button); });
}

void RaceBoard::setFocus(TextBox box)
{
    // Once a box has been given the focus, focus() is never empty again, as nothing here clears
    // it.
    focused = box;
    notify([](BoardObserver &o) { o.focusChanged(); });
}

void RaceBoard::report(const AnswerResult &result)
{
    // Observers get a reference to the caller's result and must copy what they need after the
    // call.
    notify([&result](BoardObserver &o) { o.answerReported(result); });
}

void RaceBoard::addObserver(BoardObserver *observer)
{
    // Registering twice has no effect, so an observer is told once per change and one removal is
    // enough.
    if (std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void RaceBoard::removeObserver(BoardObserver *observer)
{
    // Removing an observer that is not registered does nothing.
    std::erase(observers, observer);
}

} // namespace tamzelo
