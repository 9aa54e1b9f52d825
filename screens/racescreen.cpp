// SPDX-License-Identifier: GPL-3.0-or-later
#include "racescreen.h"

#include "answermark.h"
#include "celebration.h"
#include "cuerouter.h"
#include "glowframe.h"
#include "inputpolicy.h"
#include "motion.h"
#include "raceconstants.h"
#include "racelook.h"
#include "raceoperations.h"
#include "ruleservices.h"
#include "soundholder.h"
#include "tallystars.h"
#include "windowservices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tamzelo {

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// The byte of a UTF-8 text that lies `units` UTF-16 code units before byte
// `end`; npos where the text does not reach so far or has no letter
// boundary there.
std::size_t utf8Back(const std::string &text, std::size_t end, qsizetype units)
{
    if (end == std::string::npos)
        return end;
    std::size_t at = end;
    while (units > 0) {
        if (at == 0)
            return std::string::npos;
        do
            --at;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
        // Letters of four bytes are beyond 16 bits: two code units.
        units -= (static_cast<unsigned char>(text[at]) & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units < 0 ? std::string::npos : at;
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

QColor rgb(int value)
{
    return QColor::fromRgb(static_cast<QRgb>(value));
}

// A colour faded most of the way towards the ground it is drawn on: the row
// of the contestant who waits stays legible but steps back.
QColor quieter(const QColor &color, const QColor &ground)
{
    constexpr double kept = 0.45;
    const auto mix = [](int from, int to) {
        return static_cast<int>(std::lround(to + (from - to) * kept));
    };
    return QColor(mix(color.red(), ground.red()), mix(color.green(), ground.green()),
                  mix(color.blue(), ground.blue()));
}

// A step forward takes about a quarter of a second. A step back is short on
// the track, so it rolls more slowly, to be seen; the long way back to the
// start after a win takes a little longer too, a roll and not a jump.
constexpr int stepMilliseconds = 260;
constexpr int backMilliseconds = 420;
constexpr int returnMilliseconds = 650;

} // namespace

RaceScreen::RaceScreen(RuleServices &services, WindowServices &windows, CueRouter &cues)
    : ScaledScreen(raceScreenDesign()), services(services), windows(windows), cues(cues)
{
    setAttribute(Qt::WA_DeleteOnClose);
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto box = static_cast<TextBox>(i);
        boxes[i] = control<BoxWidget>(QString::fromLatin1(controlName(box)));
        // A contestant's typing reaches the board before any click reads it.
        connect(boxes[i], &BoxWidget::edited, this,
                [this, box](qsizetype from, qsizetype removed, const QString &inserted) {
                    takeEdit(box, from, removed, inserted);
                });
    }
    for (std::size_t i = 0; i < labelCount; ++i)
        labels[i] = control<FitLabel>(QString::fromLatin1(controlName(static_cast<Label>(i))));
    for (std::size_t i = 0; i < runnerCount; ++i)
        runners[i] = control(QString::fromLatin1(controlName(static_cast<Runner>(i))));
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto button = static_cast<AnswerButton>(i);
        buttons[i] = control<QPushButton>(QString::fromLatin1(controlName(button)));
        connect(buttons[i], &QPushButton::clicked, this, [this, button] {
            runOperation([&] {
                // Once the answer is over its winner's message has closed.
                if (answer(raceBoard, this->services, button).won)
                    endCelebration();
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
        connect(control<QRadioButton>(QString::fromLatin1(mode.option)), &QRadioButton::clicked,
                this, [this, m = mode.mode] {
                    runOperation([&] { chooseMode(raceBoard, this->services, m); });
                    // A fresh question for both: no answer to mark yet.
                    for (AnswerMark *mark : marks)
                        mark->clear();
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
    connect(control<QPushButton>(QStringLiteral("Command9")), &QPushButton::clicked, this, [this] {
        runCommand([this] { creditDesigner(this->services); });
        // Once the message is closed, typing goes on where it was.
        focusChanged();
    });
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

    addLook();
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
    for (QVariantAnimation *glide : glides)
        glide->stop();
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

void RaceScreen::addLook()
{
    const RaceLook &look = raceLook();
    // The turn frames lie just above the track, under every control.
    QWidget *aboveTrack = control(QStringLiteral("Image3"));
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantLook &own = look.of(c);
        const auto i = static_cast<std::size_t>(c);
        const QString suffix =
            c == Contestant::First ? QStringLiteral("First") : QStringLiteral("Second");

        auto *frame = new GlowFrame(this);
        frame->setObjectName(QStringLiteral("turnFrame") + suffix);
        frame->setColors(rgb(own.color), rgb(own.ground));
        addDrawing(frame, own.turn);
        frame->stackUnder(aboveTrack);
        frame->setLit(false);
        turnFrames[i] = frame;

        auto *mark = new AnswerMark(this);
        mark->setObjectName(QStringLiteral("answerMark") + suffix);
        mark->setColor(rgb(own.color));
        addDrawing(mark, own.mark);
        marks[i] = mark;

        auto *stars = new TallyStars(this);
        stars->setObjectName(QStringLiteral("tally") + suffix);
        stars->setColor(rgb(own.color));
        // The second contestant's stars lie left of their name.
        stars->setStartsAtRight(c == Contestant::Second);
        addDrawing(stars, own.tally);
        tallies[i] = stars;
    }

    modeGlow = new GlowFrame(this);
    modeGlow->setObjectName(QStringLiteral("modeHalo"));
    modeGlow->setColors(rgb(look.modeColor), rgb(look.modeGround));
    addDrawing(modeGlow, look.modeHalo);
    modeGlow->stackUnder(control(QStringLiteral("Frame1")));
    modeGlow->hide();

    for (std::size_t i = 0; i < runnerCount; ++i) {
        const auto runner = static_cast<Runner>(i);
        glides[i] = new QVariantAnimation(this);
        connect(glides[i], &QVariantAnimation::valueChanged, this,
                [this, runner](const QVariant &left) { placeRunner(runner, left.toDouble()); });
    }

    party = new Celebration(this);
    party->setObjectName(QStringLiteral("celebration"));
    addDrawing(party, look.celebration);
}

void RaceScreen::setWinTally(WinTally *wins)
{
    tally = wins ? wins : &ownTally;
    showTally(Contestant::First);
    showTally(Contestant::Second);
}

std::optional<Contestant> RaceScreen::turn() const
{
    return turnOf(raceBoard);
}

void RaceScreen::showTurn()
{
    const std::optional<Contestant> now = turn();
    if (shownTurn && *shownTurn == now)
        return;
    shownTurn = now;
    leaveOutCovered();
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const bool active = now == c;
        turnFrames[static_cast<std::size_t>(c)]->setLit(active);
        showRow(c, active);
        // The contestant who answers now starts with a clean slate.
        if (active)
            marks[static_cast<std::size_t>(c)]->clear();
    }
    // Until a mode is chosen there is no turn, and the mode frame is where
    // to look.
    modeGlow->setVisible(!now);
    modeGlow->setPulsing(!now);
}

void RaceScreen::leaveOutCovered()
{
    for (GlowFrame *frame : turnFrames)
        frame->leaveOutCovered();
}

void RaceScreen::showRow(Contestant contestant, bool active)
{
    const ContestantFields &fields = fieldsOf(contestant);
    const bool quiet = !active && turn().has_value();
    const QColor window = palette().color(QPalette::Window);
    const auto designColor = [this](const QWidget *widget) {
        const ControlDesign *entry = designOf(widget);
        return entry && entry->color >= 0 ? rgb(entry->color) : QColor(Qt::black);
    };
    for (TextBox box :
         {fields.firstOperand, fields.secondOperand, fields.shownFirstOperand, fields.answer}) {
        BoxWidget *edit = textBox(box);
        const QColor color = designColor(edit);
        edit->setTextColor(quiet ? quieter(color, Qt::white) : color);
    }
    for (Label label : {fields.glyph, fields.rowName}) {
        QLabel *shown = labels[static_cast<std::size_t>(label)];
        QPalette p = shown->palette();
        const QColor color = designColor(shown);
        p.setColor(QPalette::WindowText, quiet ? quieter(color, window) : color);
        // The sign sits on the turn frame's tint while the row has the turn.
        if (label == fields.glyph)
            p.setColor(QPalette::Window,
                       active ? turnFrames[static_cast<std::size_t>(contestant)]->ground()
                              : window);
        shown->setPalette(p);
    }
}

void RaceScreen::showTally(Contestant contestant)
{
    tallies[static_cast<std::size_t>(contestant)]->setWins(tally->wins(contestant));
}

void RaceScreen::placeTally(Contestant contestant)
{
    // Beside the name as it is drawn, centred in its label, on the side
    // away from the middle of the window; a long name leaves the stars less
    // room, and they shrink into it.
    const ContestantLook &look = raceLook().of(contestant);
    const QLabel *name = labels[static_cast<std::size_t>(fieldsOf(contestant).rowName)];
    const QRectF line = twipsOf(name);
    const double drawn = std::min(
        QFontMetricsF(name->font()).horizontalAdvance(name->text()) / scale(), line.width());
    constexpr double gap = 90;
    QRectF room = look.tally;
    if (contestant == Contestant::First)
        room.setLeft(std::min(room.right(), line.center().x() + drawn / 2 + gap));
    else
        room.setRight(std::max(room.left(), line.center().x() - drawn / 2 - gap));
    placeControl(tallies[static_cast<std::size_t>(contestant)], room);
}

void RaceScreen::resizeEvent(QResizeEvent *event)
{
    ScaledScreen::resizeEvent(event);
    // The names' fonts follow the scale; their drawn width is known now.
    placeTally(Contestant::First);
    placeTally(Contestant::Second);
    leaveOutCovered();
}

void RaceScreen::placeRunner(Runner runner, double left)
{
    QWidget *picture = runners[static_cast<std::size_t>(runner)];
    QRectF twips = twipsOf(picture);
    twips.moveLeft(left);
    placeControl(picture, twips);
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
        auto *option = control<QRadioButton>(QString::fromLatin1(mode.option));
        options.push_back(option);
        if (option->isChecked())
            chosen = option;
    }
    if (chosen)
        stops.push_back(chosen);
    else
        stops.insert(stops.end(), options.begin(), options.end());
    for (const char *command : {"Command9", "Command11", "Command10"})
        stops.push_back(control(QString::fromLatin1(command)));
    std::erase_if(stops, [](const QWidget *w) { return !w->isVisible() || !w->isEnabled(); });
    return stops;
}

bool RaceScreen::focusNextPrevChild(bool next)
{
    // From an answer box, Tab goes to the answer button on top and then to
    // the modes and the commands; past them it leads to the answer box that
    // the walk did not last pass, so that both contestants reach their own
    // box. Shift+Tab goes the same way back.
    QWidget *from = focusWidget();
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        if (from == textBox(fieldsOf(c).answer))
            tabBox = c;
    }
    QWidget *last = textBox(fieldsOf(tabBox).answer);
    QWidget *other = textBox(fieldsOf(partnerOf(tabBox)).answer);
    const std::vector<QWidget *> stops = commandStops();
    const auto at = std::find(stops.begin(), stops.end(), from);
    QWidget *to = nullptr;
    if (from == last)
        to = stops.empty() ? other : next ? stops.front() : stops.back();
    else if (at != stops.end() && next)
        to = at + 1 == stops.end() ? other : *(at + 1);
    else if (at != stops.end())
        to = at == stops.begin() ? other : *(at - 1);
    if (!to || !to->isVisible())
        return ScaledScreen::focusNextPrevChild(next);
    if (to == other)
        tabBox = partnerOf(tabBox);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void RaceScreen::takeEdit(TextBox box, qsizetype from, qsizetype removed, const QString &inserted)
{
    const BoxWidget *edit = textBox(box);
    // The board holds the text as it was before the edit, in UTF-8: what
    // the edit replaced is found from its end, which is where typing goes,
    // so a key costs what it changes, not the text's length. The box shows
    // that text already. A text that UTF-8 cannot hold as it stands (half
    // a letter beyond 16 bits) is taken whole, and the box then shows what
    // the board holds, as for any text.
    const std::string &held = raceBoard.text(box);
    const qsizetype after = edit->textLength() - from - inserted.size();
    const std::size_t end = utf8Back(held, held.size(), after);
    const std::size_t start = utf8Back(held, end, removed);
    const std::string added = inserted.toStdString();
    if (start != std::string::npos && (removed > 0 || !inserted.isEmpty()) &&
        fromStd(added) == inserted) {
        taking = box;
        raceBoard.replaceText(box, start, end - start, added);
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
    const bool wasShown = edit->isVisibleTo(this);
    edit->setVisible(raceBoard.isVisible(box));
    // The turn frames leave out only what covers them.
    if (wasShown != raceBoard.isVisible(box))
        leaveOutCovered();
}

void RaceScreen::labelChanged(Label label)
{
    const std::string &caption = raceBoard.caption(label);
    labels[static_cast<std::size_t>(label)]->showText(fromStd(caption),
                                                      typedNameIn(raceBoard, caption));
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        if (label == fieldsOf(c).rowName) {
            tally->setName(c, caption);
            showTally(c);
            placeTally(c);
        }
    }
}

void RaceScreen::runnerChanged(Runner runner)
{
    const auto i = static_cast<std::size_t>(runner);
    const double to = static_cast<double>(raceBoard.leftEdge(runner));
    const double from = twipsOf(runners[i]).left();
    QVariantAnimation *glide = glides[i];
    glide->stop();
    if (from == to || Motion::isInstant() || !isVisible()) {
        placeRunner(runner, to);
    } else {
        const bool longWay = std::abs(to - from) > 2.0 * RaceConstants::forwardStep;
        {
            // A stopped glide takes its new end as its value at once, and
            // the start takes it back: the runner is not to be placed there
            // and back (the window would repaint it twice for nothing).
            const QSignalBlocker setUp(glide);
            glide->setDuration(longWay ? returnMilliseconds
                                       : (to > from ? stepMilliseconds : backMilliseconds));
            // Forward it drives off and slows into place; back it rolls.
            glide->setEasingCurve(to > from ? QEasingCurve::OutCubic : QEasingCurve::InOutQuad);
            glide->setStartValue(from);
            glide->setEndValue(to);
        }
        glide->start();
    }
}

void RaceScreen::answerReported(const AnswerResult &result)
{
    const Contestant c = result.contestant;
    AnswerMark *mark = marks[static_cast<std::size_t>(c)];
    switch (result.outcome) {
    case AnswerOutcome::Right:
        mark->mark(AnswerMark::Kind::Right);
        break;
    case AnswerOutcome::Wrong:
    case AnswerOutcome::Empty:
        mark->mark(AnswerMark::Kind::Wrong);
        break;
    case AnswerOutcome::Unchecked:
        break;
    }
    if (!result.won)
        return;
    tally->addWin(c);
    showTally(c);
    // The winner's message follows at once, and the runner is to be seen
    // past the finish while it is open: the winning step does not glide.
    const Runner runner = fieldsOf(c).runner;
    glides[static_cast<std::size_t>(runner)]->stop();
    placeRunner(runner, static_cast<double>(raceBoard.leftEdge(runner)));
    // The track celebrates while the message is open.
    const Label name = fieldsOf(c).rowName;
    party->start(fromStd(raceBoard.caption(name)), rgb(raceLook().of(c).color),
                 labels[static_cast<std::size_t>(name)]->font());
}

void RaceScreen::endCelebration()
{
    party->stop();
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
        showTurn();
}

void RaceScreen::focusChanged()
{
    if (const auto box = raceBoard.focus()) {
        textBox(*box)->setFocus(Qt::OtherFocusReason);
        for (Contestant c : {Contestant::First, Contestant::Second}) {
            if (*box == fieldsOf(c).answer)
                tabBox = c;
        }
    }
}

} // namespace tamzelo
