// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "racetables.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace tamzelo {

// Which of the children's presses count, and for whom, on both screens: a
// key held down acts once; Enter in a name box starts the race; Enter in an
// answer box answers for that box's contestant on her turn; a press on the
// answer button that has just come on top is not taken when it is the rest
// of the partner's double click, or a slip that would answer for her with
// her box empty.
//
// One policy watches the whole application: a held key reaches whichever
// window has the keyboard, a message box included. The screens tell it which
// controls play which part and what the race shows at the moment of a press.
class InputPolicy : public QObject
{
    Q_OBJECT
public:
    // What a press lands on.
    enum class Target { Other, Message, NameBox, AnswerBox, AnswerButton };
    enum class By { Key, Mouse };

    // One press as the rules weigh it.
    struct Press
    {
        By by = By::Mouse;
        int key = 0; // a key's Qt::Key
        // The keyboard's auto-repeat of a key held down.
        bool repeat = false;
        // A message box is open, and the press is not on it.
        bool messageOpen = false;
        Target target = Target::Other;
        // The contestant whose box or button it is.
        std::optional<Contestant> owner;
        // Whose answer button is on top: whose turn it is.
        std::optional<Contestant> onTurn;
        // Time stamps of the input events, in milliseconds: the press, and
        // the last input before the button on top changed (0: none known).
        quint64 time = 0;
        quint64 turnPassedAt = 0;
        bool ownBoxEmpty = false;
        int doubleClickMilliseconds = 400;
    };

    enum class Act {
        Ignore,    // the press is dropped
        Default,   // the control does with it what it always does
        StartRace, // the name entry's start
        Answer,    // an answer for `forWhom`
    };
    struct Verdict
    {
        Act act = Act::Default;
        std::optional<Contestant> forWhom;
        bool operator==(const Verdict &) const = default;
    };

    // After the button on top changed, how long a press on it that would
    // answer with an empty box is taken for a slip.
    static constexpr quint64 slipMilliseconds = 1000;

    // The rules, for any press.
    static Verdict decide(const Press &press);

    // The one policy of the application, made on first use.
    static InputPolicy &instance();

    // What a press on a watched control means: the screen fills in the
    // target and what the race shows; the policy adds the press itself.
    using Describe = std::function<Press()>;
    // Runs an act the policy took from the control: a start or an answer,
    // or nothing for a dropped press (whose focus may need putting back).
    using Run = std::function<void(const Verdict &)>;
    void watch(QWidget *control, Describe describe, Run run);

    // The stamp of the latest input event the application has seen.
    quint64 latestInputTime() const { return latestInput; }

    // Whether a key press is the keyboard's auto-repeat: flagged so, or the
    // press of the same moment as the key's release before it, which is how
    // the X server sends every repeat (Qt flags only those it happens to
    // see paired in its queue).
    bool isRepeat(int key, bool flagged, quint64 time) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputPolicy();

    struct Watch
    {
        Describe describe;
        Run run;
    };
    QHash<QObject *, Watch> watched;
    // The stamp of each key's last release.
    QHash<int, quint64> releasedAt;
    quint64 latestInput = 0;
};

} // namespace tamzelo
