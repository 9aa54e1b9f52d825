// SPDX-License-Identifier: GPL-3.0-or-later
#include "racelookpresenter.h"

#include "answermark.h"
#include "answerpicture.h"
#include "boxwidget.h"
#include "celebration.h"
#include "controlnames.h"
#include "counterpicture.h"
#include "glowframe.h"
#include "motion.h"
#include "raceconstants.h"
#include "racelook.h"
#include "raceoperations.h"
#include "racestory.h"
#include "scaledscreen.h"
#include "shownquestion.h"
#include "tallystars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tamzelo {

namespace {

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

// The counters of the right answer to the question the row shows now.
std::vector<CounterPicture::Group> pictureOf(const RaceBoard &board, Contestant contestant)
{
    std::vector<CounterPicture::Group> groups;
    if (const auto question = shownQuestion(board, contestant)) {
        for (const CounterGroup &g : answerPicture(*question).groups)
            groups.push_back({g.rows, g.columns, g.crossed});
    }
    return groups;
}

Celebration::Card cardOf(const RaceStory &story, Contestant contestant)
{
    const RaceStory::Chapter &chapter = story.of(contestant);
    Celebration::Card card;
    card.name = QString::fromStdString(chapter.name);
    card.color = rgb(raceLook().of(contestant).color);
    card.right = chapter.right;
    card.wrong = chapter.wrong;
    for (const std::string &missed : chapter.missed)
        card.missed.append(QString::fromStdString(missed));
    card.more = chapter.missedMore();
    return card;
}

} // namespace

RaceLookPresenter::RaceLookPresenter(ScaledScreen &screen, const RaceBoard &board,
                                     const RaceStory &story)
    : screen(screen), board(board), story(story)
{
    const RaceLook &look = raceLook();
    // The turn frames lie just above the track, under every control.
    QWidget *aboveTrack = screen.control(RaceControl::stopSign);
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantLook &own = look.of(c);
        const auto i = static_cast<std::size_t>(c);
        const QString suffix =
            c == Contestant::First ? QStringLiteral("First") : QStringLiteral("Second");

        auto *frame = new GlowFrame(&screen);
        frame->setObjectName(QStringLiteral("turnFrame") + suffix);
        frame->setColors(rgb(own.color), rgb(own.ground));
        frame->setGlowReach(look.turnGlow);
        screen.addDrawing(frame, own.turn);
        frame->stackUnder(aboveTrack);
        frame->setLit(false);
        turnFrames[i] = frame;
        for (QWidget *child : screen.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const ControlDesign *entry = screen.designOf(child);
            if (entry && entry->kind == ControlDesign::Kind::Line &&
                own.turn.contains(screen.twipsOf(child)))
                rowLines[i].push_back(child);
        }

        auto *mark = new AnswerMark(&screen);
        mark->setObjectName(QStringLiteral("answerMark") + suffix);
        mark->setColor(rgb(own.color));
        screen.addDrawing(mark, own.mark);
        marks[i] = mark;

        auto *picture = new CounterPicture(&screen);
        picture->setObjectName(QStringLiteral("answerPicture") + suffix);
        picture->setColor(rgb(own.color));
        screen.addDrawing(picture, own.picture);
        pictures[i] = picture;

        auto *stars = new TallyStars(&screen);
        stars->setObjectName(QStringLiteral("tally") + suffix);
        stars->setColor(rgb(own.color));
        // The second contestant's stars lie left of their name.
        stars->setStartsAtRight(c == Contestant::Second);
        screen.addDrawing(stars, own.tally);
        tallies[i] = stars;
    }

    modeGlow = new GlowFrame(&screen);
    modeGlow->setObjectName(QStringLiteral("modeHalo"));
    modeGlow->setColors(rgb(look.modeColor), rgb(look.modeGround));
    modeGlow->setGlowReach(look.modeGlow);
    screen.addDrawing(modeGlow, look.modeHalo);
    modeGlow->stackUnder(screen.control(RaceControl::modeFrame));

    for (std::size_t i = 0; i < runnerCount; ++i) {
        const auto runner = static_cast<Runner>(i);
        runners[i] = screen.control(controlName(runner));
        glides[i] = new QVariantAnimation(this);
        connect(glides[i], &QVariantAnimation::valueChanged, this,
                [this, runner](const QVariant &left) { placeRunner(runner, left.toDouble()); });
    }

    party = new Celebration(&screen);
    party->setObjectName(QStringLiteral("celebration"));
    screen.addDrawing(party, look.celebration);
    // The winner's runner stands past the finish while the message is open:
    // the story's cards leave the end of the track in sight where they can.
    const QRectF &around = look.celebration;
    const double finish = (RaceConstants::finish - around.left()) / around.width();
    party->setKeepInSight(QRectF(finish, 0.0, 1.0 - finish, 1.0));
}

RaceLookPresenter::~RaceLookPresenter()
{
    // A glide must not place a runner once the screen is half gone.
    for (QVariantAnimation *glide : glides)
        glide->stop();
}

void RaceLookPresenter::setWinTally(WinTally *wins)
{
    tally = wins ? wins : &ownTally;
    showTally(Contestant::First);
    showTally(Contestant::Second);
}

void RaceLookPresenter::showTurn()
{
    const std::optional<Contestant> now = turnOf(board);
    // Whoever answers next may answer wrong: the picture of their question
    // is drawn once this repaint is out, and their answer's repaint copies it.
    if (now)
        pictures[static_cast<std::size_t>(*now)]->prepare(pictureOf(board, *now));
    if (shownTurn && *shownTurn == now)
        return;
    shownTurn = now;
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const bool active = now == c;
        turnFrames[static_cast<std::size_t>(c)]->setLit(active);
        showRow(c, active);
        // The contestant who answers now starts with a clean slate.
        if (active) {
            marks[static_cast<std::size_t>(c)]->clear();
            pictures[static_cast<std::size_t>(c)]->clear();
        }
    }
    // Until a mode is chosen there is no turn, and the mode frame is where
    // to look.
    modeGlow->setLit(!now);
    modeGlow->setPulsing(!now);
}

void RaceLookPresenter::clearMarks()
{
    for (AnswerMark *mark : marks)
        mark->clear();
    for (CounterPicture *picture : pictures)
        picture->clear();
}

void RaceLookPresenter::showRow(Contestant contestant, bool active)
{
    const ContestantFields &fields = fieldsOf(contestant);
    const bool quiet = !active && turnOf(board).has_value();
    const QColor window = screen.palette().color(QPalette::Window);
    const auto designColor = [this](const QWidget *widget) {
        const ControlDesign *entry = screen.designOf(widget);
        return entry && entry->color >= 0 ? rgb(entry->color) : QColor(Qt::black);
    };
    // A row's repaint is sent to the display as one request for each
    // rectangle it falls into: the lines on its tint, opaque and unchanged,
    // would cut it into bands above, between and below them, each band cut
    // again at every box. Repainted with it, they cost a few hundred pixels
    // and leave some sixty fewer rectangles to send.
    for (QWidget *line : rowLines[static_cast<std::size_t>(contestant)])
        line->update();
    for (TextBox box :
         {fields.firstOperand, fields.secondOperand, fields.shownFirstOperand, fields.answer}) {
        auto *edit = screen.control<BoxWidget>(controlName(box));
        const QColor color = designColor(edit);
        edit->setTextColor(quiet ? quieter(color, Qt::white) : color);
    }
    for (Label label : {fields.glyph, fields.rowName}) {
        auto *shown = screen.control<QLabel>(controlName(label));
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

void RaceLookPresenter::showTally(Contestant contestant)
{
    tallies[static_cast<std::size_t>(contestant)]->setWins(tally->wins(contestant));
}

void RaceLookPresenter::showRowName(Contestant contestant, const std::string &name)
{
    tally->setName(contestant, name);
    showTally(contestant);
    placeTally(contestant);
}

void RaceLookPresenter::placeTally(Contestant contestant)
{
    // Beside the name as it is drawn, centred in its label, on the side
    // away from the middle of the window; a long name leaves the stars less
    // room, and they shrink into it.
    const ContestantLook &look = raceLook().of(contestant);
    const auto *name = screen.control<QLabel>(controlName(fieldsOf(contestant).rowName));
    const QRectF line = screen.twipsOf(name);
    const double drawn = std::min(
        QFontMetricsF(name->font()).horizontalAdvance(name->text()) / screen.scale(), line.width());
    constexpr double gap = 90;
    QRectF room = look.tally;
    if (contestant == Contestant::First)
        room.setLeft(std::min(room.right(), line.center().x() + drawn / 2 + gap));
    else
        room.setRight(std::max(room.left(), line.center().x() - drawn / 2 - gap));
    screen.placeControl(tallies[static_cast<std::size_t>(contestant)], room);
}

void RaceLookPresenter::relayout()
{
    // The names' fonts follow the scale; their drawn width is known now.
    placeTally(Contestant::First);
    placeTally(Contestant::Second);
}

void RaceLookPresenter::placeRunner(Runner runner, double left)
{
    QWidget *picture = runners[static_cast<std::size_t>(runner)];
    QRectF twips = screen.twipsOf(picture);
    twips.moveLeft(left);
    screen.placeControl(picture, twips);
}

void RaceLookPresenter::moveRunner(Runner runner)
{
    const double to = static_cast<double>(board.leftEdge(runner));
    const double from = screen.twipsOf(runners[static_cast<std::size_t>(runner)]).left();
    QVariantAnimation *glide = glides[static_cast<std::size_t>(runner)];
    glide->stop();
    if (from == to || Motion::isInstant() || !screen.isVisible()) {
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

void RaceLookPresenter::showAnswer(const AnswerResult &result)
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
        // The question is still the one answered: the next is dealt after
        // the report.
        pictures[static_cast<std::size_t>(c)]->showGroups(pictureOf(board, c));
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
    placeRunner(runner, static_cast<double>(board.leftEdge(runner)));
    // The track celebrates while the message is open, with what each
    // contestant did since the race began or the last win, the winner's
    // first. The message is what the winner waits for: the celebration,
    // whose texts take long to set for long names, begins behind it once
    // it has been painted.
    const Label name = fieldsOf(c).rowName;
    awaitingMessage = Party{QString::fromStdString(board.caption(name)),
                            rgb(raceLook().of(c).color),
                            screen.control<QLabel>(controlName(name))->font(),
                            {cardOf(story, c), cardOf(story, partnerOf(c))}};
    QCoreApplication::instance()->installEventFilter(this);
}

bool RaceLookPresenter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && awaitingMessage) {
        const auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && box->isVisible()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The box gets the first paint event of its window: queued, the
            // celebration begins once the rest of it is painted and sent to
            // the screen.
            QMetaObject::invokeMethod(this, &RaceLookPresenter::celebrate, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void RaceLookPresenter::celebrate()
{
    // A message closed before this came has ended the celebration already.
    if (!awaitingMessage)
        return;
    Party shown = std::move(*awaitingMessage);
    awaitingMessage.reset();
    party->start(shown.winner, shown.color, shown.face, std::move(shown.cards));
}

void RaceLookPresenter::endCelebration()
{
    awaitingMessage.reset();
    QCoreApplication::instance()->removeEventFilter(this);
    party->stop();
}

void RaceLookPresenter::showFeedback(Contestant contestant, const std::string &caption)
{
    if (feedbackOf(caption) != Feedback::None)
        return;
    marks[static_cast<std::size_t>(contestant)]->clear();
    pictures[static_cast<std::size_t>(contestant)]->clear();
}

} // namespace tamzelo
