// SPDX-License-Identifier: GPL-3.0-or-later
#include "racescreen.h"

#include "boardedit.h"
#include "controlnames.h"
#include "cuerouter.h"
#include "inputpolicy.h"
#include "raceoperations.h"
#include "ruleservices.h"
#include "soundholder.h"
#include "windowservices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace tamzelo {

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// Where one of the contestants' names lies in a text the rules wrote with
// it, in UTF-16 positions: the longest that the text holds.
std::optional<TypedSpan> typedNameIn(const RaceBoard &board, const std::string &text)
{
    std::optional<NameSpan> found;
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        for (Label name : {fieldsOf(c).laneName, fieldsOf(c).rowName}) {
            const std::optional<NameSpan> span = nameIn(text, board.caption(name));
            if (span && (!found || span->length > found->length))
                found = span;
        }
    }
    if (!found)
        return std::nullopt;
    return TypedSpan{fromStd(text.substr(0, found->start)).size(),
                     fromStd(text.substr(found->start, found->length)).size()};
}

// A button shows "&" as a shortcut mark; a contestant's name shows as typed.
QString asButtonText(const std::string &text)
{
    return fromStd(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

RaceScreen::RaceScreen(RuleServices &services, WindowServices &windows, CueRouter &cues)
    : ScaledScreen(raceScreenDesign()), services(services), windows(windows), cues(cues),
      tabPath({control(controlName(fieldsOf(Contestant::First).answer)),
               control(controlName(fieldsOf(Contestant::Second).answer))})
{
    setAttribute(Qt::WA_DeleteOnClose);
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto box = static_cast<TextBox>(i);
        boxes[i] = control<BoxWidget>(controlName(box));
        // An answer that a paste starts with a control would look right and
        // read wrong; names, in their own screen, are kept as they came.
        boxes[i]->setPasteDropsControls(true);
        // A contestant's typing reaches the board before any click reads it.
        connect(boxes[i], &BoxWidget::edited, this,
                [this, box](qsizetype from, qsizetype removed, const QString &inserted) {
                    takeEdit(box, from, removed, inserted);
                });
    }
    for (std::size_t i = 0; i < labelCount; ++i)
        labels[i] = control<FitLabel>(controlName(static_cast<Label>(i)));
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto button = static_cast<AnswerButton>(i);
        buttons[i] = control<QPushButton>(controlName(button));
        connect(buttons[i], &QPushButton::clicked, this, [this, button] {
            runOperation([&] {
                // Once the answer is over its winner's message has closed.
                if (answer(raceBoard, this->services, button).won)
                    presenter->endCelebration();
            });
            // The answer passed the turn: the partner's button lies now
            // under the hand that answered.
            turnPassedAt = InputPolicy::instance().latestInputTime();
        });
        watchAnswerPress(buttons[i], InputPolicy::Target::AnswerButton,
                         variantOf(button).contestant);
    }
    for (const ModeInfo &mode : allModes()) {
        // Every click runs the mode, also on the option already chosen.
        connect(control<QRadioButton>(mode.option), &QRadioButton::clicked, this,
                [this, m = mode.mode] {
                    runOperation([&] { chooseMode(raceBoard, this->services, m); });
                    presenter->clearMarks();
                    turnPassedAt = 0;
                    // An arrow key that chose the mode gives its option the
                    // focus once the click is over; the rules' box takes it
                    // back.
                    QMetaObject::invokeMethod(this, &RaceScreen::focusChanged,
                                              Qt::QueuedConnection);
                });
    }
    for (Contestant c : {Contestant::First, Contestant::Second})
        watchAnswerPress(textBox(fieldsOf(c).answer), InputPolicy::Target::AnswerBox, c);
    connect(control<QPushButton>(RaceControl::designerButton), &QPushButton::clicked, this, [this] {
        runCommand([this] { creditDesigner(this->services); });
        // Once the message is closed, typing goes on where it was.
        focusChanged();
    });
    connect(control<QPushButton>(RaceControl::exitButton), &QPushButton::clicked, this,
            [this] { this->windows.endProgram(); });
    connect(control<QPushButton>(RaceControl::editNamesButton), &QPushButton::clicked, this,
            &RaceScreen::editNamesRequested);

    // The holders come with the screen; the router sets them up ahead of
    // their first cue.
    const std::array<Cue, 3> roles = {Cue::RaceOpening, Cue::RaceRight, Cue::RaceWrong};
    for (std::size_t i = 0; i < roles.size(); ++i) {
        holders[i] = new SoundHolder(roles[i], this);
        cues.attach(holders[i]);
    }

    presenter = std::make_unique<RaceLookPresenter>(*this, raceBoard, story);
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
    // A glide must not place a runner once the screen is half gone.
    presenter.reset();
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

std::optional<Contestant> RaceScreen::turn() const
{
    return turnOf(raceBoard);
}

void RaceScreen::resizeEvent(QResizeEvent *event)
{
    ScaledScreen::resizeEvent(event);
    presenter->relayout();
}

std::optional<AnswerButton> RaceScreen::topmostAnswerButton() const
{
    return topAnswerButton(raceBoard);
}

QRect RaceScreen::messageKeepClear() const
{
    QRect rows;
    for (const BoxWidget *box : boxes) {
        if (box->isVisible())
            rows |= QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    }
    return rows;
}

std::optional<TypedSpan> RaceScreen::messageTyped(const QString &text) const
{
    return typedNameIn(raceBoard, text.toStdString());
}

void RaceScreen::watchAnswerPress(QWidget *control, InputPolicy::Target target, Contestant owner)
{
    InputPolicy::instance().watch(
        control,
        [this, target, owner] {
            InputPolicy::Press press;
            press.target = target;
            press.owner = owner;
            press.onTurn = turn();
            press.turnPassedAt = turnPassedAt;
            press.ownBoxEmpty = raceBoard.text(fieldsOf(owner).answer).empty();
            return press;
        },
        [this](const InputPolicy::Verdict &verdict) {
            // Enter answers as the click a mouse would give the button on
            // top. A dropped click has already taken the focus: it goes
            // back to the box where the rules put it.
            const auto top = topmostAnswerButton();
            if (verdict.act == InputPolicy::Act::Answer && top)
                answerButton(*top)->click();
            else if (verdict.act == InputPolicy::Act::Ignore)
                focusChanged();
        });
}

void RaceScreen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

std::vector<QWidget *> RaceScreen::commandStops() const
{
    std::vector<QWidget *> stops;
    if (const auto top = topmostAnswerButton())
        stops.push_back(answerButton(*top));
    // The modes are one stop, at the chosen one, once one is chosen: the
    // arrow keys move between them.
    std::vector<QWidget *> options;
    QWidget *chosen = nullptr;
    for (const ModeInfo &mode : allModes()) {
        auto *option = control<QRadioButton>(mode.option);
        options.push_back(option);
        if (option->isChecked())
            chosen = option;
    }
    if (chosen)
        stops.push_back(chosen);
    else
        stops.insert(stops.end(), options.begin(), options.end());
    for (const char *command :
         {RaceControl::designerButton, RaceControl::editNamesButton, RaceControl::exitButton})
        stops.push_back(control(command));
    std::erase_if(stops, [](const QWidget *w) { return !w->isVisible() || !w->isEnabled(); });
    return stops;
}

bool RaceScreen::focusNextPrevChild(bool next)
{
    QWidget *to = tabPath.step(focusWidget(), next, commandStops());
    if (!to)
        return ScaledScreen::focusNextPrevChild(next);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void RaceScreen::takeEdit(TextBox box, qsizetype from, qsizetype removed, const QString &inserted)
{
    // The box shows the edit already. An edit that the board cannot take as
    // it stands is taken whole, and the box then shows what the board holds,
    // as for any text.
    const BoxWidget *edit = textBox(box);
    if (const auto change =
            BoardEdit::of(raceBoard.text(box), edit->textLength(), from, removed, inserted)) {
        taking = box;
        raceBoard.replaceText(box, change->start, change->length, change->text);
        taking.reset();
    } else {
        raceBoard.setText(box, edit->text().toStdString());
    }
}

void RaceScreen::textBoxChanged(TextBox box)
{
    BoxWidget *edit = textBox(box);
    if (taking != box) {
        const QString text = fromStd(raceBoard.text(box));
        if (edit->text() != text)
            edit->setText(text);
    }
    edit->setReadOnly(raceBoard.isLocked(box));
    // A locked box still takes a click, but Tab passes it by.
    edit->setFocusPolicy(raceBoard.isLocked(box) ? Qt::ClickFocus : Qt::StrongFocus);
    edit->setVisible(raceBoard.isVisible(box));
}

void RaceScreen::labelChanged(Label label)
{
    const std::string &caption = raceBoard.caption(label);
    labels[static_cast<std::size_t>(label)]->showText(fromStd(caption),
                                                      typedNameIn(raceBoard, caption));
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        if (label == fieldsOf(c).rowName)
            presenter->showRowName(c, caption);
        else if (label == fieldsOf(c).feedback)
            presenter->showFeedback(c, caption);
    }
}

void RaceScreen::runnerChanged(Runner runner)
{
    presenter->moveRunner(runner);
}

void RaceScreen::answerReported(const AnswerResult &result)
{
    presenter->showAnswer(result);
}

void RaceScreen::answerButtonChanged(AnswerButton button)
{
    QPushButton *push = answerButton(button);
    push->setText(asButtonText(raceBoard.caption(button)));
    push->setVisible(raceBoard.isVisible(button));
    if (const auto top = topmostAnswerButton(); top != topButton) {
        topButton = top;
        // Only the button on top, the one a click reaches, is a Tab stop: a
        // button under it is not seen and must not be pressed.
        for (std::size_t i = 0; i < answerButtonCount; ++i)
            buttons[i]->setFocusPolicy(top && *top == static_cast<AnswerButton>(i) ? Qt::StrongFocus
                                                                                   : Qt::NoFocus);
    }
    // Within an answer the own button goes before the partner's comes: the
    // moment between, with no one's turn, is never shown.
    if (operations == 0)
        presenter->showTurn();
}

void RaceScreen::focusChanged()
{
    if (const auto box = raceBoard.focus()) {
        textBox(*box)->setFocus(Qt::OtherFocusReason);
        for (Contestant c : {Contestant::First, Contestant::Second}) {
            if (*box == fieldsOf(c).answer)
                tabPath.reached(c);
        }
    }
}

} // namespace tamzelo
