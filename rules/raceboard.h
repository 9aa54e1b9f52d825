// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceresults.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamzelo {

// The race screen's controls whose state the rules read and write. Each
// enumerator bears the name of the control that it models.
enum class TextBox { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8 };
enum class Label { Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9 };
enum class Runner { Image1, Image2 };
// clang-format off
enum class AnswerButton
{
    Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8
};
// clang-format on

inline constexpr std::size_t textBoxCount = 8;
inline constexpr std::size_t labelCount = 8;
inline constexpr std::size_t runnerCount = 2;
inline constexpr std::size_t answerButtonCount = 8;

const char *controlName(TextBox box);
const char *controlName(Label label);
const char *controlName(Runner runner);
const char *controlName(AnswerButton button);

// Told of every write to the board, so a screen can show it at once, and of
// what each answer did as soon as the rules have scored it.
class BoardObserver
{
public:
    virtual ~BoardObserver() = default;
    virtual void textBoxChanged(TextBox box) = 0;
    virtual void labelChanged(Label label) = 0;
    virtual void runnerChanged(Runner runner) = 0;
    virtual void answerButtonChanged(AnswerButton button) = 0;
    virtual void focusChanged() = 0;
    // After the answer's feedback and its runner's step are written, and
    // before a winner's message is shown: what is to be seen while the
    // message is open is shown from here. An observer with no use for it
    // lets it pass.
    virtual void answerReported(const AnswerResult &result) { static_cast<void>(result); }
};

// The whole state of a race, kept as the race screen keeps it: numbers are
// written as text and read back from text. A new board is in the state the
// race screen is designed with.
class RaceBoard
{
public:
    struct TextBoxState
    {
        std::string text;
        bool visible = true;
        bool locked = false;
    };
    struct AnswerButtonState
    {
        std::string caption;
        bool visible = true;
    };

    RaceBoard();

    const std::string &text(TextBox box) const { return textBoxes[index(box)].text; }
    bool isVisible(TextBox box) const { return textBoxes[index(box)].visible; }
    bool isLocked(TextBox box) const { return textBoxes[index(box)].locked; }
    void setText(TextBox box, std::string text);
    // Replaces count bytes of the box's text from byte from on (as many as
    // there are) by text: a user's edit of a long text costs what it
    // changes.
    void replaceText(TextBox box, std::size_t from, std::size_t count, std::string_view text);
    void setVisible(TextBox box, bool visible);
    void setLocked(TextBox box, bool locked);

    const std::string &caption(Label label) const { return labels[index(label)]; }
    void setCaption(Label label, std::string caption);

    float leftEdge(Runner runner) const { return runners[index(runner)]; }
    void setLeftEdge(Runner runner, float twips);

    const std::string &caption(AnswerButton button) const { return buttons[index(button)].caption; }
    bool isVisible(AnswerButton button) const { return buttons[index(button)].visible; }
    void setCaption(AnswerButton button, std::string caption);
    void setVisible(AnswerButton button, bool visible);

    // The text box that the rules last gave the keyboard focus, if any.
    std::optional<TextBox> focus() const { return focused; }
    void setFocus(TextBox box);

    // Tells the observers what an answer did; the board keeps nothing of it.
    void report(const AnswerResult &result);

    // Observers are not owned and must outlive their registration.
    void addObserver(BoardObserver *observer);
    void removeObserver(BoardObserver *observer);

private:
    template <typename E> static std::size_t index(E e) { return static_cast<std::size_t>(e); }
    template <typename F> void notify(F &&call);

    std::array<TextBoxState, textBoxCount> textBoxes;
    std::array<std::string, labelCount> labels;
    std::array<float, runnerCount> runners{};
    std::array<AnswerButtonState, answerButtonCount> buttons;
    std::optional<TextBox> focused;
    std::vector<BoardObserver *> observers;
};

} // namespace tamzelo
