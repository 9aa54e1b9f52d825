// SPDX-License-Identifier: GPL-3.0-or-later
#include "racescreen.h"

#include "cuerouter.h"
#include "raceoperations.h"
#include "ruleservices.h"
#include "soundholder.h"
#include "windowservices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>

#include <algorithm>

namespace tamzelo {

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// A button shows "&" as a shortcut mark; a contestant's name shows as typed.
QString asButtonText(const std::string &text)
{
    return fromStd(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

RaceScreen::RaceScreen(RuleServices &services, WindowServices &windows, CueRouter &cues)
    : ScaledScreen(raceScreenDesign()), services(services), windows(windows), cues(cues)
{
    setAttribute(Qt::WA_DeleteOnClose);
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto box = static_cast<TextBox>(i);
        boxes[i] = control<QLineEdit>(QString::fromLatin1(controlName(box)));
        // A contestant's typing reaches the board before any click reads it.
        connect(boxes[i], &QLineEdit::textEdited, this,
                [this, box](const QString &text) { raceBoard.setText(box, text.toStdString()); });
    }
    for (std::size_t i = 0; i < labelCount; ++i)
        labels[i] = control<QLabel>(QString::fromLatin1(controlName(static_cast<Label>(i))));
    for (std::size_t i = 0; i < runnerCount; ++i)
        runners[i] = control(QString::fromLatin1(controlName(static_cast<Runner>(i))));
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto button = static_cast<AnswerButton>(i);
        buttons[i] = control<QPushButton>(QString::fromLatin1(controlName(button)));
        connect(buttons[i], &QPushButton::clicked, this,
                [this, button] { answer(raceBoard, this->services, button); });
        buttons[i]->installEventFilter(this);
    }
    // Every input event's time stamp passes here first, so that a button
    // knows when it appeared in the clock its presses carry.
    QCoreApplication::instance()->installEventFilter(this);
    for (const ModeInfo &mode : allModes()) {
        // Every click runs the mode, also on the option already chosen.
        connect(control<QRadioButton>(QString::fromLatin1(mode.option)), &QRadioButton::clicked,
                this, [this, m = mode.mode] { chooseMode(raceBoard, this->services, m); });
    }
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        connect(textBox(fieldsOf(c).answer), &QLineEdit::returnPressed, this,
                [this, c] { submitFromKeyboard(c); });
    }
    connect(control<QPushButton>(QStringLiteral("Command9")), &QPushButton::clicked, this,
            [this] { creditDesigner(this->services); });
    connect(control<QPushButton>(QStringLiteral("Command10")), &QPushButton::clicked, this,
            [this] { this->windows.endProgram(); });
    connect(control<QPushButton>(QStringLiteral("Command11")), &QPushButton::clicked, this,
            &RaceScreen::editNamesRequested);

    // The holders come with the screen; the router sets them up ahead of
    // their first cue.
    const std::array<Cue, 3> roles = {Cue::RaceOpening, Cue::RaceRight, Cue::RaceWrong};
    for (std::size_t i = 0; i < roles.size(); ++i) {
        holders[i] = new SoundHolder(roles[i], this);
        cues.attach(holders[i]);
    }

    raceBoard.addObserver(this);
    // Show the design state the board starts in.
    for (std::size_t i = 0; i < textBoxCount; ++i)
        textBoxChanged(static_cast<TextBox>(i));
    for (std::size_t i = 0; i < labelCount; ++i)
        labelChanged(static_cast<Label>(i));
    for (std::size_t i = 0; i < runnerCount; ++i)
        runnerChanged(static_cast<Runner>(i));
    for (std::size_t i = 0; i < answerButtonCount; ++i)
        answerButtonChanged(static_cast<AnswerButton>(i));
}

RaceScreen::~RaceScreen()
{
    QCoreApplication::instance()->removeEventFilter(this);
    raceBoard.removeObserver(this);
    for (SoundHolder *holder : holders)
        cues.detach(holder);
}

void RaceScreen::load()
{
    loadRace(raceBoard, services);
    if (windows.windowState(*this) == WindowState::Maximized)
        windows.setWindowState(*this, WindowState::Normal);
    const int width = windows.screenWidth();
    const int height = windows.screenHeight();
    windows.placeWindow(*this, width, height);
}

std::optional<AnswerButton> RaceScreen::topmostAnswerButton() const
{
    for (std::size_t i = answerButtonCount; i-- > 0;) {
        if (raceBoard.isVisible(static_cast<AnswerButton>(i)))
            return static_cast<AnswerButton>(i);
    }
    return std::nullopt;
}

void RaceScreen::submitFromKeyboard(Contestant contestant)
{
    // Enter acts as the click a mouse would give: only on the contestant's
    // own button, and only where it is the one on top.
    const auto top = topmostAnswerButton();
    if (top && variantOf(*top).contestant == contestant)
        answerButton(*top)->click();
}

void RaceScreen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

bool RaceScreen::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const quint64 time = static_cast<QInputEvent *>(event)->timestamp();
        const auto *at = std::find(buttons.begin(), buttons.end(), watched);
        if (at != buttons.end()) {
            const auto interval =
                static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            // A change with no stamp (0: no input had one) and stamps of
            // another clock (earlier than the change) let the press through.
            // The press that is ignored has already taken the focus: it goes
            // back to the box where the rules put it.
            if (topChangedAt != 0 && time >= topChangedAt && time - topChangedAt < interval) {
                focusChanged();
                return true;
            }
        }
        lastInputTime = time;
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        lastInputTime = static_cast<QInputEvent *>(event)->timestamp();
        break;
    default:
        break;
    }
    return ScaledScreen::eventFilter(watched, event);
}

void RaceScreen::textBoxChanged(TextBox box)
{
    QLineEdit *edit = textBox(box);
    const QString text = fromStd(raceBoard.text(box));
    if (edit->text() != text)
        edit->setText(text);
    edit->setReadOnly(raceBoard.isLocked(box));
    edit->setVisible(raceBoard.isVisible(box));
}

void RaceScreen::labelChanged(Label label)
{
    labels[static_cast<std::size_t>(label)]->setText(fromStd(raceBoard.caption(label)));
}

void RaceScreen::runnerChanged(Runner runner)
{
    QWidget *picture = runners[static_cast<std::size_t>(runner)];
    QRectF twips = twipsOf(picture);
    twips.moveLeft(static_cast<double>(raceBoard.leftEdge(runner)));
    placeControl(picture, twips);
}

void RaceScreen::answerButtonChanged(AnswerButton button)
{
    QPushButton *push = answerButton(button);
    push->setText(asButtonText(raceBoard.caption(button)));
    push->setVisible(raceBoard.isVisible(button));
    if (const auto top = topmostAnswerButton(); top != topButton) {
        topButton = top;
        topChangedAt = lastInputTime;
    }
}

void RaceScreen::focusChanged()
{
    if (const auto box = raceBoard.focus())
        textBox(*box)->setFocus(Qt::OtherFocusReason);
}

} // namespace tamzelo
