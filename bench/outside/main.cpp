// SPDX-License-Identifier: GPL-3.0-or-later
// tamzelo-bench-outside: times programs from outside, as a user sees them,
// on a real X server: from the start of the process to its window painted,
// and from the release of a real mouse click to the screen painted after it.
// A paint ends with the end of its burst of the X server's damage reports
// on the screen: reports that follow each other closer than the burst gap
// (8 ms, under one frame, so that an animation's next frame is a burst of
// its own). The program says when it has painted what was asked (its
// window, or what the click changed) after a round trip to the X server,
// which tells which burst is the paint: the one that holds the last report
// before the word. For an answer that is the first burst after the
// release; a new window is made and framed by the window manager in
// bursts before its own. What an animation draws after that burst (a
// glide, the mode frame's breaths) is not counted. Also kept, under
// NAME-pixels, are the pixels the damage reports cover from the act to the
// end of its paint: what was sent to the X server for it. With --changed,
// the whole screen is read before each click and just after its paint:
// NAME-changed-pixels differ between the two, NAME-sent-unchanged-pixels
// were covered by the paint's reports but are the same (sent for nothing;
// an animation's frame after the paint can blur both a little). Before each run
// and each click the screen is first left quiet (no report for 150 ms).
// Clicks go through the XTest extension, so they reach the program as any
// mouse click would, through the window manager.
//
//   tamzelo-bench-outside [--runs N] [--warm-up N] [--quiet MS] [--burst-gap MS]
//       [--idle S] [--changed] [--log FILE] [--tsv FILE] [--samples DIR]
//       [--trace FILE]
//       --case LABEL [VAR=VALUE ...] -- PROGRAM [ARG ...] [--case ...]
//
// The program talks on its standard output, one line at a time:
//   painted          its window, or what the last click changed, is painted
//                    and the X server has it
//   click NAME X Y   ready for a click at X,Y of the screen; the time from
//                    its release is kept under NAME
//   won              the last click won a race (it waited for a message
//                    box): its time is kept under NAME-win instead
//   note WHAT NS     for the trace: WHAT happened in the program at NS, the
//                    monotonic clock in nanoseconds; nothing is waited for
//   idle NAME        left alone on a screen: the processor time it takes
//                    over the idle time (10 s) is read from /proc and kept,
//                    in per cent of one core, under idle-NAME
//   end              nothing more to time
// and after each but "painted" waits for the line "next" on its standard
// input, sent once the screen is quiet again; after "end" it exits.
//
// With --trace, the file gets one line for each damage report (its
// rectangle), each window made, mapped, unmapped, moved or destroyed on the
// screen (the window manager's frames among them), each spawn, release,
// word "painted" and end of a paint, in milliseconds of the monotonic
// clock: where the time of a launch or a click goes, between the program,
// the X server and the window manager.
//
// The runs are interleaved, each round in a turned order, so that a slow
// spell of the machine falls on every program alike.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include "commandcase.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tamzelo::bench::environmentOf;
using tamzelo::bench::pointersTo;

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Case : tamzelo::bench::CommandCase
{
    std::map<std::string, std::vector<double>> samples; // ms, by what was timed
};

struct Options
{
    int runs = 20;
    int warmUp = 1;
    int quietMilliseconds = 150;
    double burstGapMilliseconds = 8;
    int idleSeconds = 10;
    bool changed = false;
    std::string log = "/dev/null";
    std::string tsv;
    std::string samples;
    std::string trace;
    std::vector<Case> cases;
};

[[noreturn]] void usage(const char *why)
{
    std::fprintf(stderr,
                 "tamzelo-bench-outside: %s\n"
                 "usage: tamzelo-bench-outside [--runs N] [--warm-up N] [--quiet MS]\n"
                 "           [--burst-gap MS] [--idle S] [--changed] [--log FILE] [--tsv FILE]\n"
                 "           [--samples DIR] [--trace FILE]\n"
                 "           --case LABEL [VAR=VALUE ...] -- PROGRAM [ARG ...] [--case ...]\n",
                 why);
    std::exit(2);
}

Options parse(int argc, char *argv[])
{
    Options options;
    int i = 1;
    auto next = [&](const char *what) -> std::string {
        if (i + 1 >= argc)
            usage(what);
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs") {
            options.runs = std::atoi(next("--runs needs a number").c_str());
        } else if (arg == "--warm-up") {
            options.warmUp = std::atoi(next("--warm-up needs a number").c_str());
        } else if (arg == "--quiet") {
            options.quietMilliseconds = std::atoi(next("--quiet needs milliseconds").c_str());
        } else if (arg == "--burst-gap") {
            options.burstGapMilliseconds =
                std::atof(next("--burst-gap needs milliseconds").c_str());
        } else if (arg == "--idle") {
            options.idleSeconds = std::atoi(next("--idle needs seconds").c_str());
        } else if (arg == "--changed") {
            options.changed = true;
        } else if (arg == "--log") {
            options.log = next("--log needs a file");
        } else if (arg == "--tsv") {
            options.tsv = next("--tsv needs a file");
        } else if (arg == "--samples") {
            options.samples = next("--samples needs a folder");
        } else if (arg == "--trace") {
            options.trace = next("--trace needs a file");
        } else if (arg == "--case") {
            Case c;
            if (!tamzelo::bench::readCase(argc, argv, i, c))
                usage("a case needs a label, -- and a program");
            options.cases.push_back(std::move(c));
        } else {
            usage(("unknown argument " + arg).c_str());
        }
    }
    if (options.cases.empty() || options.runs < 1 || options.quietMilliseconds < 1 ||
        options.burstGapMilliseconds <= 0 || options.idleSeconds < 1)
        usage("nothing to run");
    return options;
}

// The X server, its damage reports on the whole screen and fake input.
class Screen
{
public:
    Screen()
    {
        display = XOpenDisplay(nullptr);
        if (!display) {
            std::fprintf(stderr, "tamzelo-bench-outside: cannot open the display\n");
            std::exit(1);
        }
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XDamageQueryExtension(display, &damageEvent, &error)) {
            std::fprintf(stderr, "tamzelo-bench-outside: the X server has no DAMAGE\n");
            std::exit(1);
        }
        int testEvent = 0;
        if (!XTestQueryExtension(display, &testEvent, &error, &major, &minor)) {
            std::fprintf(stderr, "tamzelo-bench-outside: the X server has no XTEST\n");
            std::exit(1);
        }
        // Damage on the root window reports drawing anywhere on the screen,
        // in every window, one report a drawing request.
        XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
        XSync(display, False);
    }

    // Notes every report, and the screen's windows coming and going, in the
    // file from now on.
    void traceTo(std::FILE *file)
    {
        trace = file;
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }
    void note(const char *what, const std::string &detail, Clock::time_point at) const
    {
        if (trace)
            std::fprintf(trace, "%.3f %s %s\n", monotonicMilliseconds(at), what, detail.c_str());
    }
    ~Screen() { XCloseDisplay(display); }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    int fd() const { return ConnectionNumber(display); }

    struct Damage
    {
        Clock::time_point at;
        XRectangle area;
        long long pixels() const { return static_cast<long long>(area.width) * area.height; }
    };

    int width() const { return DisplayWidth(display, DefaultScreen(display)); }
    int height() const { return DisplayHeight(display, DefaultScreen(display)); }

    // The whole screen's pixels as the X server has them now, a row after
    // another; empty if it cannot be read.
    std::vector<std::uint32_t> grab()
    {
        std::vector<std::uint32_t> pixels;
        XImage *image =
            XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width()),
                      static_cast<unsigned>(height()), AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        if (image->bits_per_pixel == 32) {
            pixels.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
            for (int y = 0; y < height(); ++y)
                std::memcpy(
                    &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width())],
                    image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                    static_cast<std::size_t>(width()) * 4);
        }
        XDestroyImage(image);
        return pixels;
    }

    // Reads what the server sent; the damage reports read now, in order.
    std::vector<Damage> drain()
    {
        std::vector<Damage> damage;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                XDamageNotifyEvent report;
                std::memcpy(&report, &event, sizeof report);
                damage.push_back({Clock::now(), report.area});
            }
            if (trace)
                noteEvent(event, Clock::now());
        }
        return damage;
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
        XFlush(display);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XFlush(display);
    }

private:
    static double monotonicMilliseconds(Clock::time_point at)
    {
        return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
    }
    void noteEvent(const XEvent &event, Clock::time_point at) const
    {
        char detail[96];
        if (event.type == damageEvent + XDamageNotify) {
            XDamageNotifyEvent damage;
            std::memcpy(&damage, &event, sizeof damage);
            const XRectangle &area = damage.area;
            std::snprintf(detail, sizeof detail, "%d,%d %dx%d", area.x, area.y, area.width,
                          area.height);
            note("damage", detail, at);
        } else if (event.type == CreateNotify) {
            const XCreateWindowEvent &made = event.xcreatewindow;
            std::snprintf(detail, sizeof detail, "0x%lx %d,%d %dx%d", made.window, made.x, made.y,
                          made.width, made.height);
            note("create", detail, at);
        } else if (event.type == ConfigureNotify) {
            const XConfigureEvent &moved = event.xconfigure;
            std::snprintf(detail, sizeof detail, "0x%lx %d,%d %dx%d", moved.window, moved.x,
                          moved.y, moved.width, moved.height);
            note("configure", detail, at);
        } else if (event.type == MapNotify) {
            std::snprintf(detail, sizeof detail, "0x%lx", event.xmap.window);
            note("map", detail, at);
        } else if (event.type == UnmapNotify) {
            std::snprintf(detail, sizeof detail, "0x%lx", event.xunmap.window);
            note("unmap", detail, at);
        } else if (event.type == DestroyNotify) {
            std::snprintf(detail, sizeof detail, "0x%lx", event.xdestroywindow.window);
            note("destroy", detail, at);
        }
    }

    Display *display = nullptr;
    int damageEvent = 0;
    std::FILE *trace = nullptr;
};

// A running program with its standard input and output.
struct Child
{
    pid_t pid = 0;
    int out = -1; // its standard output
    int in = -1;  // its standard input
    std::string pending;
    bool closed = false;
};

class Runner
{
public:
    explicit Runner(const Options &options) : options(options)
    {
        if (!options.trace.empty()) {
            trace = std::fopen(options.trace.c_str(), "w");
            if (trace)
                screen.traceTo(trace);
            else
                std::perror(options.trace.c_str());
        }
    }
    ~Runner()
    {
        if (trace)
            std::fclose(trace);
    }
    Runner(const Runner &) = delete;
    Runner &operator=(const Runner &) = delete;

    bool run(Case &c, bool record);

private:
    using Samples = std::map<std::string, std::vector<double>>;

    struct Paint
    {
        Clock::time_point end; // the last report of the paint's burst
        long long pixels = 0;  // covered by the reports from the act to that end
        std::size_t reports = 0;
    };
    // With --changed: of the screen before a click and just after its
    // paint, the pixels that differ, and those that the paint's reports
    // cover but did not change.
    bool compareScreens(const std::vector<std::uint32_t> &before, std::size_t reports,
                        const std::string &key, Samples &samples);

    // Reads what the screen and the program sent, waiting up to the time
    // given for something to come.
    void pump(Child &child, int waitMilliseconds);
    // Takes the program's next whole line, if one has come.
    std::optional<std::string> takeLine(Child &child);
    // Waits until the screen has been quiet for the quiet time; false if it
    // is never quiet in the limit.
    bool waitForQuiet(Child &child, int limitMilliseconds);
    // Waits for the program's "painted" and for the end of the burst of
    // damage reports that holds the last one before the word; nothing if no
    // report came.
    std::optional<Paint> paintedAfter(Child &child, Clock::time_point from);
    // The processor time the program takes over the idle time, in per cent
    // of one core.
    double idleLoad(Child &child);
    void takeDamage();
    void send(Child &child, const char *line);
    bool spawn(const Case &c, Child &child);
    bool finish(Child &child, const Case &c);

    const Options &options;
    std::FILE *trace = nullptr;
    Screen screen;
    std::optional<Clock::time_point> lastDamage;
    // Every report since the last act, for the paint's burst.
    std::vector<Screen::Damage> damage;
};

bool Runner::compareScreens(const std::vector<std::uint32_t> &before, std::size_t reports,
                            const std::string &key, Samples &samples)
{
    const std::vector<std::uint32_t> after = screen.grab();
    if (before.empty() || after.size() != before.size())
        return false;
    const auto width = static_cast<std::size_t>(screen.width());
    const auto height = static_cast<std::size_t>(screen.height());
    std::vector<char> sent(after.size(), 0);
    for (std::size_t i = 0; i < reports && i < damage.size(); ++i) {
        const XRectangle &a = damage[i].area;
        for (std::size_t y = static_cast<std::size_t>(std::max<short>(a.y, 0));
             y < std::min<std::size_t>(height, static_cast<std::size_t>(a.y + a.height)); ++y) {
            for (std::size_t x = static_cast<std::size_t>(std::max<short>(a.x, 0));
                 x < std::min<std::size_t>(width, static_cast<std::size_t>(a.x + a.width)); ++x)
                sent[y * width + x] = 1;
        }
    }
    long long changed = 0;
    long long sentUnchanged = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool differs = (after[i] & 0xffffff) != (before[i] & 0xffffff);
        changed += differs ? 1 : 0;
        sentUnchanged += sent[i] && !differs ? 1 : 0;
    }
    samples[key + "-changed-pixels"].push_back(static_cast<double>(changed));
    samples[key + "-sent-unchanged-pixels"].push_back(static_cast<double>(sentUnchanged));
    return true;
}

void Runner::takeDamage()
{
    const auto fresh = screen.drain();
    if (fresh.empty())
        return;
    lastDamage = fresh.back().at;
    damage.insert(damage.end(), fresh.begin(), fresh.end());
}

void Runner::pump(Child &child, int waitMilliseconds)
{
    takeDamage();
    pollfd fds[2] = {{screen.fd(), POLLIN, 0}, {child.out, POLLIN, 0}};
    const nfds_t count = child.closed || child.out < 0 ? 1 : 2;
    if (poll(fds, count, std::max(0, waitMilliseconds)) <= 0)
        return;
    takeDamage();
    if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP))) {
        char buffer[4096];
        const ssize_t got = read(child.out, buffer, sizeof buffer);
        if (got > 0)
            child.pending.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            child.closed = true;
    }
}

std::optional<std::string> Runner::takeLine(Child &child)
{
    const auto newline = child.pending.find('\n');
    if (newline == std::string::npos)
        return std::nullopt;
    std::string line = child.pending.substr(0, newline);
    child.pending.erase(0, newline + 1);
    return line;
}

bool Runner::waitForQuiet(Child &child, int limitMilliseconds)
{
    const auto start = Clock::now();
    lastDamage.reset();
    for (;;) {
        const auto now = Clock::now();
        const double quietFor = millisecondsBetween(lastDamage.value_or(start), now);
        if (quietFor >= options.quietMilliseconds)
            return true;
        if (millisecondsBetween(start, now) >= limitMilliseconds)
            return false;
        pump(child, options.quietMilliseconds - static_cast<int>(quietFor));
    }
}

std::optional<Runner::Paint> Runner::paintedAfter(Child &child, Clock::time_point from)
{
    // Long enough for the slowest paint seen.
    constexpr int saysPaintedWithin = 15000;
    for (;;) {
        // The word is looked for among the lines still to be read, and kept
        // out of them. The program says it after a round trip to the X
        // server, so the damage of its paint was sent here before it: what
        // has been read by now holds a report of the paint's burst.
        const auto at = child.pending.find("painted\n");
        if (at != std::string::npos && (at == 0 || child.pending[at - 1] == '\n')) {
            child.pending.erase(at, 8);
            break;
        }
        if (child.closed || millisecondsBetween(from, Clock::now()) >= saysPaintedWithin) {
            std::fprintf(stderr, "tamzelo-bench-outside: no \"painted\" in time\n");
            break;
        }
        pump(child, 50);
    }
    takeDamage();
    const auto said = Clock::now();
    screen.note("said", "painted", said);
    if (damage.empty())
        return std::nullopt;
    // The burst may go on after the word: read until a gap ends it.
    const auto gap = std::chrono::duration<double, std::milli>(options.burstGapMilliseconds);
    std::size_t last = damage.size() - 1;
    for (;;) {
        while (last + 1 < damage.size() && damage[last + 1].at - damage[last].at < gap)
            ++last;
        if (last + 1 < damage.size() || Clock::now() - damage[last].at >= gap)
            break;
        pump(child, 1);
    }
    Paint paint{damage[last].at, 0};
    for (std::size_t i = 0; i <= last; ++i)
        paint.pixels += damage[i].pixels();
    paint.reports = last + 1;
    return paint;
}

double Runner::idleLoad(Child &child)
{
    // Fields 14 and 15 of /proc/PID/stat, after the command's parentheses:
    // user and system time in clock ticks.
    auto ticks = [&child]() -> long long {
        std::ifstream file("/proc/" + std::to_string(child.pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos)
            return -1;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long long user = 0;
        long long system = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14)
                user = std::atoll(field.c_str());
            else if (i == 15)
                system = std::atoll(field.c_str());
        }
        return user + system;
    };
    const long long before = ticks();
    const auto start = Clock::now();
    const double limit = options.idleSeconds * 1000.0;
    while (millisecondsBetween(start, Clock::now()) < limit)
        pump(child, static_cast<int>(limit - millisecondsBetween(start, Clock::now())) + 1);
    const long long after = ticks();
    const double seconds = millisecondsBetween(start, Clock::now()) / 1000.0;
    if (before < 0 || after < 0)
        return -1;
    return 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) /
           seconds;
}

void Runner::send(Child &child, const char *line)
{
    const std::string text = std::string(line) + "\n";
    if (write(child.in, text.data(), text.size()) < 0)
        std::fprintf(stderr, "tamzelo-bench-outside: cannot write to the program\n");
}

bool Runner::spawn(const Case &c, Child &child)
{
    int out[2];
    int in[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> arguments = c.arguments;
    std::vector<std::string> environment = environmentOf(c);
    std::vector<char *> argv = pointersTo(arguments);
    std::vector<char *> envp = pointersTo(environment);
    const int error = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    child.out = out[0];
    child.in = in[1];
    if (error != 0) {
        std::fprintf(stderr, "tamzelo-bench-outside: cannot start %s: %s\n", argv[0],
                     std::strerror(error));
        return false;
    }
    return true;
}

bool Runner::finish(Child &child, const Case &c)
{
    close(child.in);
    // A program that does not end by itself is ended.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) {
            close(child.out);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "tamzelo-bench-outside: %s failed (status %d); see %s\n",
                             c.label.c_str(), status, options.log.c_str());
                return false;
            }
            return true;
        }
        usleep(50000);
    }
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    close(child.out);
    std::fprintf(stderr, "tamzelo-bench-outside: %s did not end\n", c.label.c_str());
    return false;
}

bool Runner::run(Case &c, bool record)
{
    Child child;
    // Whatever the last program left on the screen is over first.
    waitForQuiet(child, 5000);
    lastDamage.reset();
    takeDamage();
    damage.clear();
    const auto spawned = Clock::now();
    screen.note("spawn", c.label, spawned);
    if (!spawn(c, child))
        return false;
    Samples samples;
    const auto launched = paintedAfter(child, spawned);
    if (!launched) {
        std::fprintf(stderr, "tamzelo-bench-outside: %s painted nothing\n", c.label.c_str());
        kill(child.pid, SIGKILL);
        finish(child, c);
        return false;
    }
    samples["launch"].push_back(millisecondsBetween(spawned, launched->end));
    samples["launch-pixels"].push_back(static_cast<double>(launched->pixels));
    screen.note("painted", "launch", launched->end);

    std::string lastKey;
    std::vector<std::string> lastKeys; // the figures kept for the last click
    std::optional<Clock::time_point> lastRelease;
    // Well over the double-click time of desktops (Qt's is 400 ms).
    constexpr double apartMilliseconds = 800;
    auto said = Clock::now();
    for (;;) {
        const auto line = takeLine(child);
        if (!line) {
            if (child.closed)
                break;
            if (millisecondsBetween(said, Clock::now()) > 30000) {
                std::fprintf(stderr, "tamzelo-bench-outside: %s said nothing for 30 s\n",
                             c.label.c_str());
                kill(child.pid, SIGKILL);
                finish(child, c);
                return false;
            }
            pump(child, 100);
            continue;
        }
        said = Clock::now();
        std::istringstream words(*line);
        std::string word;
        words >> word;
        if (word == "end") {
            send(child, "next");
            break;
        }
        if (word == "won") {
            // Every figure of the last click moves under NAME-win.
            for (const std::string &key : lastKeys) {
                const std::string what = key.substr(lastKey.size());
                if (!samples[key].empty()) {
                    samples[lastKey + "-win" + what].push_back(samples[key].back());
                    samples[key].pop_back();
                }
            }
            send(child, "next");
            continue;
        }
        if (word == "note") {
            std::string what;
            long long at = 0;
            if (words >> what >> at)
                screen.note("note", what,
                            Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                                std::chrono::nanoseconds(at))));
            continue;
        }
        if (word == "idle") {
            std::string screenName;
            words >> screenName;
            screen.note("idle", screenName, said);
            samples["idle-" + screenName].push_back(idleLoad(child));
            said = Clock::now();
            send(child, "next");
            continue;
        }
        std::string key;
        int x = 0;
        int y = 0;
        if (word != "click" || !(words >> key >> x >> y)) {
            std::fprintf(stderr, "tamzelo-bench-outside: %s said \"%s\"\n", c.label.c_str(),
                         line->c_str());
            continue;
        }
        // Over the control first, then down: the press, its repaint and the
        // focus it moves are over before the release is timed. A click soon
        // after the last one would make a double click of the two, which
        // the game takes as one act, so a child's pause comes between.
        screen.moveTo(x, y);
        waitForQuiet(child, 3000);
        if (lastRelease) {
            const double since = millisecondsBetween(*lastRelease, Clock::now());
            if (since < apartMilliseconds)
                usleep(static_cast<useconds_t>((apartMilliseconds - since) * 1000));
        }
        screen.button(true);
        waitForQuiet(child, 3000);
        lastDamage.reset();
        // Read with the screen quiet, before anything is timed.
        const std::vector<std::uint32_t> before =
            options.changed ? screen.grab() : std::vector<std::uint32_t>();
        takeDamage();
        damage.clear();
        // Read before the release is sent: were this process held up after
        // sending it, the time lost is the program's, never in its favour.
        const auto released = Clock::now();
        lastKeys.clear();
        screen.button(false);
        screen.note("release", key, released);
        lastRelease = released;
        if (const auto painted = paintedAfter(child, released)) {
            samples[key].push_back(millisecondsBetween(released, painted->end));
            samples[key + "-pixels"].push_back(static_cast<double>(painted->pixels));
            screen.note("painted", key, painted->end);
            lastKeys = {key, key + "-pixels"};
            if (options.changed && compareScreens(before, painted->reports, key, samples)) {
                lastKeys.push_back(key + "-changed-pixels");
                lastKeys.push_back(key + "-sent-unchanged-pixels");
            }
        } else {
            std::fprintf(stderr, "tamzelo-bench-outside: %s painted nothing after a click\n",
                         c.label.c_str());
        }
        lastKey = key;
        send(child, "next");
    }
    if (!finish(child, c))
        return false;
    if (record) {
        for (auto &[key, values] : samples)
            c.samples[key].insert(c.samples[key].end(), values.begin(), values.end());
    }
    return true;
}

// The nearest-rank percentile of sorted values.
double percentile(const std::vector<double> &sorted, double p)
{
    const auto rank =
        static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double median(const std::vector<double> &sorted)
{
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    Options options = parse(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    Runner runner(options);
    const std::size_t count = options.cases.size();
    for (int round = -options.warmUp; round < options.runs; ++round) {
        const std::size_t turn = round < 0 ? 0 : static_cast<std::size_t>(round) % count;
        for (std::size_t k = 0; k < count; ++k) {
            if (!runner.run(options.cases[(k + turn) % count], round >= 0))
                return 1;
        }
    }

    std::FILE *tsv = options.tsv.empty() ? nullptr : std::fopen(options.tsv.c_str(), "a");
    std::printf("%-24s %-22s %4s %6s %10s %10s %10s %10s %10s\n", "case", "measure", "unit",
                "count", "min", "median", "p90", "p99", "max");
    for (Case &c : options.cases) {
        for (auto &[key, values] : c.samples) {
            if (values.empty())
                continue;
            // Times in ms, idle processor time in per cent, pixels sent.
            const bool idle = key.rfind("idle-", 0) == 0;
            const bool pixels = key.find("-pixels") != std::string::npos;
            const char *unit = idle ? "%" : pixels ? "px" : "ms";
            if (!options.samples.empty()) {
                std::ofstream file(options.samples + "/outside-" + c.label + "-" + key + "." +
                                   (idle ? "pct" : unit));
                for (double v : values)
                    file << v << '\n';
            }
            std::sort(values.begin(), values.end());
            const double stats[] = {values.front(), median(values), percentile(values, 90),
                                    percentile(values, 99), values.back()};
            std::printf("%-24s %-22s %4s %6zu %10.*f %10.*f %10.*f %10.*f %10.*f\n",
                        c.label.c_str(), key.c_str(), unit, values.size(), pixels ? 0 : 2, stats[0],
                        pixels ? 0 : 2, stats[1], pixels ? 0 : 2, stats[2], pixels ? 0 : 2,
                        stats[3], pixels ? 0 : 2, stats[4]);
            if (tsv) {
                const char *names[] = {"min", "median", "p90", "p99", "max"};
                const char *suffix = idle ? "pct" : unit;
                for (std::size_t i = 0; i < 5; ++i)
                    std::fprintf(tsv, "outside-%s-%s\t%s_%s\t%.4f\t1\n", c.label.c_str(),
                                 key.c_str(), names[i], suffix, stats[i]);
                std::fprintf(tsv, "outside-%s-%s\tcount\t%zu\t1\n", c.label.c_str(), key.c_str(),
                             values.size());
            }
        }
    }
    if (tsv)
        std::fclose(tsv);
    return 0;
}
