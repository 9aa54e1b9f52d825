// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include "game.h"
#include "input.h"
#include "nameentryscreen.h"
#include "raceoperations.h"
#include "racescreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tamzelo::soak {

namespace {

// Quotes a text for the story of a fault. Past 40 QChars only the first 40 are kept, with the full
// length after them, so a 2500-character text still gives one readable line.
std::string shorten(const QString &text)
{
    // arg() binds to the suffix alone, before the joining, so a "%1" inside a typed text is left
    // as it is.
    QString s =
        text.size() > 40 ? text.left(40) + QStringLiteral("… (%1 chars)").arg(text.size()) : text;
    return '"' + s.toStdString() + '"';
}

} // namespace

// The one seed feeds both the player's choices and the services' random draws; a run can be
// replayed only while both start from it.
Player::Player(std::uint32_t seed) : seed(seed), choose(seed), services(seed)
{
    // The services keep bare pointers to two members of this object. Sharing the input's own hands
    // means that keys held inside a message box come from the same keyboard as the rest.
    services.setCuePlayer(&cues);
    services.setHands(&input.keys());
    // Seeds 0, 3 and 6 set this, seeds 1 and 2 do not, so runs with neighbouring seeds cover both
    // settings.
    choose.namesBeyondTheCap = seed % 3 == 0;
}

// Defined here, where Game is a complete type, as the unique_ptr needs for deleting it. Ending the
// game in the body lets its last events run while the services, windows and cues still exist.
Player::~Player()
{
    endGame();
}

// Each action calls this before it sends input: it opens the story entry that the action then
// extends through recent.back(), and it sets the kind that act() charges the time to.
void Player::count(Action action)
{
    current = action;
    ++counts[static_cast<std::size_t>(action)];
    // actionsDone grows only after act() returns, so the action under way is one more than it: the
    // first is #1, the same number play() prints for a fault.
    recent.push_back('#' + std::to_string(actionsDone + 1) + ' ' + actionName(action));
    if (recent.size() > 12)
        recent.pop_front();
}

// processEvents() by itself leaves deferred deletions waiting when no event loop runs above it, so
// they are sent explicitly. The checks that a closed screen is gone rely on this.
void Player::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Asked afresh after input has been settled, since a click or a close may have made, hidden or
// destroyed the screen.
RaceScreen *Player::race() const
{
    return game ? game->race() : nullptr;
}

void Player::enter(QLineEdit *box, const QString &text)
{
    // Short texts of any script mostly key by key, some pasted; the rest
    // as one edit, which keeps long texts fast.
    using Entry = Input::Entry;
    Entry entry = Entry::OneEdit;
    // A tab or another control character is no key of a text box, and a
    // paste leaves it out: a text with one comes as one edit.
    const bool keyable = std::none_of(text.begin(), text.end(),
                                      [](QChar c) { return c.category() == QChar::Other_Control; });
    // For 10 plain characters this gives key by key 50%, paste 10% (half of the rest times 0.2)
    // and one edit 40%; for 100 characters, paste 20% and one edit 80%. A chance is drawn only
    // when the tests before it pass, so reordering them changes what a seed replays.
    if (text.size() <= 12 && keyable && choose.chance(0.5))
        entry = Entry::KeyByKey;
    else if (text.size() <= 2500 && keyable && choose.chance(0.2))
        entry = Entry::Paste;
    input.enterText(box, text, entry);
}

// Starting the game lies inside the try as well, so a broken rule at the opening is reported like
// any other. The rules throw from deep inside an action, and this is where they are caught.
bool Player::play(long actions)
{
    try {
        startGame();
        while (actionsDone < actions) {
            act();
            ++actionsDone;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "soak: fault after action %ld of seed %u: %s\nthe last actions:\n",
                     actionsDone + 1, seed, e.what());
        for (const std::string &line : recent)
            std::fprintf(stderr, "  %s\n", line.c_str());
        return false;
    }
    return true;
}

// Used for the first start and for each restart. The flags of the game before are cleared, so its
// end is not taken for the new one's and the first race counts as started, not reopened.
void Player::startGame()
{
    windows.ended = false;
    raceWasClosed = false;
    // A restart happens in the middle of an action, whose cues are still written down; without
    // this the check below for exactly one opening cue would fail.
    services.forget();
    game = std::make_unique<Game>(services, windows, cues);
    game->showNameEntry();
    settle();
    expect(game->nameEntry() && game->nameEntry()->isVisible(),
           "the game starts at its name entry");
    expect(services.played == std::vector{Cue::NameEntryOpening},
           "the name entry plays its opening when it is made");
}

void Player::endGame()
{
    // The model lets go of the race screen's board before the screen goes.
    model.reset();
    // Settling afterwards clears what the old game left in the event queue before a new one is
    // built.
    game.reset();
    settle();
}

// Both mismatches are faults: an end nobody asked for, and an end that failed to come. Call it
// after settling, once the action's own checks are done, because a restart replaces the game and
// its screens.
void Player::restartIfEnded(bool expected)
{
    expect(windows.ended == expected,
           expected ? "the program should have ended" : "the program ended unasked");
    if (!windows.ended)
        return;
    // The user starts the game again.
    endGame();
    ++restarts;
    startGame();
}

// One step of the run: list what the screens allow, draw one by weight, run it, then check the
// rules. The lists' order and weights decide what a roll means, so changing either changes the run
// of a given seed.
void Player::act()
{
    const RaceScreen *r = race();
    const bool raceShown = r && r->isVisible();
    const bool nameShown = game->nameEntry() != nullptr;
    // What the screens shown allow, and how often each is done.
    struct Choice
    {
        int weight;
        void (Player::*run)();
    };
    std::vector<Choice> choices;
    if (raceShown) {
        // Without a mode there is no question to answer, so choosing one is six times as likely as
        // later on.
        const bool noMode = !model->mode();
        // With a mode chosen and no name entry the weights add up to 704, so typing an answer
        // comes up about 43% of the time and leaving the game once in 704.
        choices.insert(choices.end(), {{300, &Player::typeAnswer},
                                       {300, &Player::submit},
                                       {noMode ? 300 : 50, &Player::chooseMode},
                                       {20, &Player::typeIntoLockedBox},
                                       {10, &Player::designerCredit},
                                       {20, &Player::editNames},
                                       {3, &Player::closeRace},
                                       {1, &Player::exitGame}});
        if (nameShown)
            choices.insert(
                choices.end(),
                {{10, &Player::typeName}, {10, &Player::clickStart}, {1, &Player::closeNameEntry}});
    } else {
        // With the race hidden or gone the name entry is always there, or
        // the program would have ended.
        expect(nameShown, "no screen is shown, yet the program goes on");
        choices.insert(
            choices.end(),
            {{400, &Player::typeName}, {400, &Player::clickStart}, {5, &Player::closeNameEntry}});
    }
    int total = 0;
    for (const Choice &c : choices)
        total += c.weight;
    int roll = choose.pick(total);
    // Each weight is a stretch of the range. A roll of 310 is past typeAnswer's 300, so it becomes
    // 10, which falls within submit's 300.
    for (const Choice &c : choices) {
        if (roll < c.weight) {
            QElapsedTimer clock;
            clock.start();
            // Each action starts with empty records, so its checks can compare whole lists and
            // catch an extra message or cue too.
            services.forget();
            input.pause();
            (this->*c.run)();
            checkAlways();
            // The kind is known only now, since the action itself set it through count(). The time
            // includes the checks.
            seconds[static_cast<std::size_t>(current)] +=
                static_cast<double>(clock.nsecsElapsed()) / 1e9;
            return;
        }
        roll -= c.weight;
    }
}

void Player::typeName()
{
    NameEntryScreen *n = game->nameEntry();
    const bool first = choose.chance(0.5);
    BoxWidget *box =
        n->control<BoxWidget>(first ? QStringLiteral("Text1") : QStringLiteral("Text2"));
    const Name name = makeName(choose);
    count(name.kind);
    recent.back() += ' ' + shorten(name.text);
    enter(box, name.text);
    // Compared whole, so a box that cuts or changes a name is caught at once.
    expect(box->text() == name.text, "a name box shows the name as typed");
}

// The names and the race screen's state are read before the click, because both the kind of action
// and the expected result follow from them.
void Player::clickStart()
{
    NameEntryScreen *n = game->nameEntry();
    const QString first = n->firstName();
    const QString second = n->secondName();
    RaceScreen *before = race();
    const bool existed = before != nullptr;
    const bool wasShown = existed && before->isVisible();
    // Only an empty text counts as missing here; a name of blanks is expected to start the race.
    if (first.isEmpty() || second.isEmpty())
        count(Action::StartRefused);
    else if (!existed)
        count(raceWasClosed ? Action::ReopenRace : Action::StartRace);
    else
        count(wasShown ? Action::StartRace : Action::BackToRace);

    input.clickControl(n, QStringLiteral("Command1"));
    settle();

    if (first.isEmpty() || second.isEmpty()) {
        const char *asked =
            first.isEmpty() ? RaceTexts::firstNameMissing : RaceTexts::secondNameMissing;
        expect(services.messages == std::vector<std::string>{asked},
               "a missing name is asked for, the first one first");
        // The pointers are compared first, so the old one is followed only when it is still the
        // game's current screen.
        expect(race() == before && (!before || before->isVisible() == wasShown),
               "a refused start leaves the race screen as it was");
        return;
    }
    RaceScreen *r = race();
    expect(r && r->isVisible(), "a start with both names shows the race screen");
    expect(services.messages.empty(), "a start with both names shows no message");
    if (!existed) {
        // The model is made only for a new screen and then kept while that screen is hidden and
        // shown again.
        model.emplace(*r, services);
        expect(services.played == std::vector{Cue::RaceOpening} && services.reseeds == 1,
               "a new race screen plays its opening and reseeds once");
        expect(r->size() == QSize(windows.screenWidth(), windows.screenHeight()),
               "a new race screen covers the whole screen");
    } else {
        expect(services.played.empty(), "a race screen shown again plays nothing");
    }
    model->started({first, second});
}

void Player::closeNameEntry()
{
    count(Action::CloseNameEntry);
    const RaceScreen *r = race();
    const bool raceShown = r && r->isVisible();
    game->nameEntry()->close();
    settle();
    expect(!game->nameEntry(), "a closed name entry is gone");
    // With the race hidden or absent, closing the name entry leaves no window, and the program
    // must end.
    restartIfEnded(!raceShown);
}

void Player::chooseMode()
{
    RaceScreen *r = race();
    const Mode mode = static_cast<Mode>(choose.pick(static_cast<int>(modeCount)));
    count(model->answeredSinceMode() ? Action::ChangeModeMidRace : Action::ChooseMode);
    recent.back() += std::string(" ") + modeInfo(mode).option;
    // Taken before the click, so the model can compare where the runners stood with where the
    // choice puts them.
    const std::array<float, 2> runners = model->runners();

    r->control<QRadioButton>(QString::fromLatin1(modeInfo(mode).option))->click();
    settle();
    model->modeChosen(mode, runners);
}

void Player::typeAnswer()
{
    RaceScreen *r = race();
    // Mostly the contestant whose turn it is, so that races are won too.
    const std::vector<AnswerButton> visible = model->visibleAnswerButtons();
    Contestant c = choose.chance(0.5) ? Contestant::First : Contestant::Second;
    // The last visible button is the top one. Its contestant is taken 80% of the time and by luck
    // in half of the rest, so about 90% of answers go to the one whose turn it is.
    if (!visible.empty() && choose.chance(0.8))
        c = variantOf(visible.back()).contestant;
    QLineEdit *box = r->textBox(fieldsOf(c).answer);
    // Before any mode there is no question; the texts are typed all the same.
    const long long right = model->rightAnswer(c).value_or(choose.pick(20));
    const Answer answer = makeAnswer(choose, right);
    count(answer.kind);
    recent.back() +=
        std::string(" into ") + controlName(fieldsOf(c).answer) + ' ' + shorten(answer.typed.text);
    enter(box, answer.typed.text);
    // The model must learn of each typed text, or its prediction at the next submit would rest on
    // an old one.
    model->typed(c, answer.typed);
}

// Picks a way to submit and the button it should reach, notes the expected outcome, sends the
// input, and lets the model judge the result. An empty reaches means that nothing may be answered.
void Player::submit()
{
    RaceScreen *r = race();
    const std::vector<AnswerButton> visible = model->visibleAnswerButtons();
    enum class Way { OnTop, Button, Enter, DoubleClick, SlideOff, HoldEnter };
    Way way = Way::OnTop;
    std::optional<AnswerButton> reaches;
    const Contestant enterIn = choose.chance(0.5) ? Contestant::First : Contestant::Second;
    const int roll = choose.pick(100);
    // Out of 100 rolls: 20 a button directly, 18 Enter, 7 Enter held, 7 a slide off, 8 a double
    // click, 40 a click on top. With no button visible, rolls below 20 fall through to Enter.
    if (roll < 20 && !visible.empty()) {
        // The lower button can be reached too, with the keyboard's Tab.
        way = Way::Button;
        count(Action::ClickLowerOrOwnButton);
        reaches = visible[static_cast<std::size_t>(choose.pick(static_cast<int>(visible.size())))];
    } else if (roll < 45) {
        // Enter in a box answers only where its contestant's button is on
        // top; held down, it answers once all the same.
        way = roll < 38 ? Way::Enter : Way::HoldEnter;
        count(way == Way::Enter ? Action::PressEnter : Action::HoldEnter);
        recent.back() += std::string(" in ") + controlName(fieldsOf(enterIn).answer);
        if (!visible.empty() && variantOf(visible.back()).contestant == enterIn)
            reaches = visible.back();
    } else if (roll < 52) {
        // A press that slides off the button before its release answers
        // nothing.
        way = Way::SlideOff;
        count(Action::PressWithoutRelease);
    } else {
        // A click at the buttons' shared place reaches the one on top; a
        // double click answers there once, never for the partner whose
        // button then lies under the pointer.
        way = roll < 60 ? Way::DoubleClick : Way::OnTop;
        count(way == Way::DoubleClick ? Action::DoubleClick : Action::ClickOnTop);
        if (!visible.empty())
            reaches = visible.back();
    }

    Outcome outcome = Outcome::Empty;
    float leftBefore = 0;
    if (reaches) {
        const Contestant c = variantOf(*reaches).contestant;
        // Predicted before the input is sent, since an answer changes the state that the
        // prediction is made from.
        outcome = model->predictedOutcome(c);
        leftBefore = r->board().leftEdge(fieldsOf(c).runner);
        recent.back() += std::string(" reaching ") + controlName(*reaches) +
                         (outcome == Outcome::Empty   ? " (empty)"
                          : outcome == Outcome::Right ? " (right)"
                                                      : " (wrong)");
    }
    const std::array<float, 2> runners = model->runners();

    switch (way) {
    case Way::Button:
        // click() goes to the button itself whatever covers it; reaches is set whenever this way
        // was chosen.
        r->answerButton(*reaches)->click();
        break;
    case Way::Enter:
        input.pressEnter(r->textBox(fieldsOf(enterIn).answer), !choose.chance(0.5));
        break;
    case Way::OnTop:
        input.clickAnswerPlace(r);
        break;
    case Way::DoubleClick:
        input.doubleClickAnswerPlace(r, [this] { settle(); });
        break;
    case Way::SlideOff:
        input.pressAndSlideOff(r);
        break;
    case Way::HoldEnter:
        // Between 1 and 25 repeats, as pick(25) gives 0 to 24.
        input.holdEnter(r->textBox(fieldsOf(enterIn).answer), 1 + choose.pick(25),
                        [this] { settle(); });
        break;
    }
    settle();

    if (!reaches)
        model->nothingAnswered(visible, runners);
    else if (model->answeredBy(*reaches, outcome, leftBefore))
        ++wins;
}

void Player::typeIntoLockedBox()
{
    RaceScreen *r = race();
    std::vector<TextBox> shown;
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        for (TextBox box : fieldsOf(c).operands()) {
            if (r->textBox(box)->isVisibleTo(r))
                shown.push_back(box);
        }
    }
    // In the order of the controls, so a seed picks the same box as ever.
    std::sort(shown.begin(), shown.end());
    // Nothing is counted before this point, as typeAnswer() counts itself; counting earlier would
    // record two actions for one.
    if (shown.empty())
        return typeAnswer();
    count(Action::TypeIntoLockedBox);
    const TextBox box =
        shown[static_cast<std::size_t>(choose.pick(static_cast<int>(shown.size())))];
    recent.back() += std::string(" ") + controlName(box);
    const std::string before = r->board().text(box);
    BoxWidget *edit = r->textBox(box);
    input.tryTyping(edit);
    settle();
    // The board and the widget are both checked, since either could change without the other.
    expect(r->board().text(box) == before && edit->text() == QString::fromStdString(before),
           "a locked box keeps its text");
}

void Player::designerCredit()
{
    count(Action::DesignerCredit);
    input.clickControl(race(), QStringLiteral("Command9"));
    settle();
    expect(services.beeps == 1 &&
               services.messages == std::vector<std::string>{RaceTexts::designer},
           "the designer credit beeps and names the designer");
}

void Player::editNames()
{
    count(Action::EditNames);
    // Noted before the click, which may create the entry; only a new one may play its opening.
    const bool nameExisted = game->nameEntry() != nullptr;
    input.clickControl(race(), QStringLiteral("Command11"));
    settle();
    expect(race() && !race()->isVisible(), "editing names hides the race screen");
    expect(game->nameEntry() && game->nameEntry()->isVisible(),
           "editing names shows the name entry");
    expect(services.played ==
               (nameExisted ? std::vector<Cue>{} : std::vector<Cue>{Cue::NameEntryOpening}),
           "a name entry made afresh plays its opening");
    // The race is merely hidden, so the program goes on and the model stays for the way back.
    restartIfEnded(false);
}

void Player::closeRace()
{
    count(Action::CloseRace);
    model.reset();
    race()->close();
    settle();
    expect(!race(), "a closed race screen is gone");
    // Set before the restart check: if the program ended, startGame() clears it again for the new
    // game.
    raceWasClosed = true;
    restartIfEnded(game->nameEntry() == nullptr);
}

void Player::exitGame()
{
    count(Action::Exit);
    input.clickControl(race(), QStringLiteral("Command10"));
    settle();
    restartIfEnded(true);
}

void Player::checkAlways()
{
    // Faults seen inside a message box are written down there and thrown only here, because Qt
    // does not support exceptions passing through its event loop.
    if (!services.fault.empty())
        throw std::runtime_error(services.fault);
    // A wanted end has been cleared by the restart already, so one still standing here belongs to
    // no action that expected it.
    expect(!windows.ended, "the program ended unasked");
    if (const NameEntryScreen *n = game->nameEntry())
        expect(n->isVisible(), "a name entry that exists is shown");
    const RaceScreen *r = race();
    expect(r == nullptr || model.has_value(), "a race screen appeared unasked");
    if (!model)
        return;
    // Also fails when the model remains but the game has no race screen, or has another one.
    expect(model->models(r), "the race screen went unasked");
    model->checkInvariants();
}

void Player::printSummary(std::FILE *out) const
{
    std::fprintf(out, "soak: %ld actions of seed %u, %ld wins, %ld restarts\n", actionsDone, seed,
                 wins, restarts);
    // Each finished action was counted once, so the counts add up to actionsDone, or one more when
    // the last action broke a rule after being counted.
    for (std::size_t i = 0; i < counts.size(); ++i)
        std::fprintf(out, "  %-26s %7ld %8.1f s\n", actionName(static_cast<Action>(i)), counts[i],
                     seconds[i]);
}

// A single kind with a count of zero makes this false; an action is counted when tried, whatever
// its outcome.
bool Player::playedEveryKind() const
{
    return std::all_of(counts.begin(), counts.end(), [](long n) { return n > 0; });
}

} // namespace tamzelo::soak
