// SPDX-License-Identifier: GPL-3.0-or-later
// tamzelo-bench-spawn: starts programs over and over and reports, for each,
// the medians of its whole-process wall time (from just before the spawn to
// the reaped exit), of its time to first paint (from the "painted" line it
// prints, a monotonic clock reading) and of its peak resident memory (the
// kernel's maximum RSS of the child), each against the first program.
//
//   tamzelo-bench-spawn [--runs N] [--warm-up N] [--log FILE] [--tsv FILE]
//       --case LABEL [VAR=VALUE ...] -- PROGRAM [ARG ...]
//       [--case ...]
//
// Other "key value" lines are kept too, medians in the --tsv file; keys
// that end in "_at" are clock readings at the end of a step, printed as a
// timeline in milliseconds since the spawn.
//
// The runs are interleaved, each round in a turned order, so that a slow
// spell of the machine falls on every program alike.
#include "commandcase.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tamzelo::bench::environmentOf;
using tamzelo::bench::pointersTo;

struct Case : tamzelo::bench::CommandCase
{
    std::vector<double> wall;                          // ms
    std::vector<double> painted;                       // ms
    std::vector<double> peak;                          // MiB
    std::map<std::string, std::vector<double>> values; // other "key value" lines
};

struct Options
{
    int runs = 30;
    int warmUp = 2;
    std::string log = "/dev/null";
    std::string tsv;
    std::vector<Case> cases;
};

long long monotonicNanoseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

[[noreturn]] void usage(const char *why)
{
    std::fprintf(stderr,
                 "tamzelo-bench-spawn: %s\n"
                 "usage: tamzelo-bench-spawn [--runs N] [--warm-up N] [--log FILE] [--tsv FILE]\n"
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
        } else if (arg == "--log") {
            options.log = next("--log needs a file");
        } else if (arg == "--tsv") {
            options.tsv = next("--tsv needs a file");
        } else if (arg == "--case") {
            Case c;
            if (!tamzelo::bench::readCase(argc, argv, i, c))
                usage("a case needs a label, -- and a program");
            options.cases.push_back(std::move(c));
        } else {
            usage(("unknown argument " + arg).c_str());
        }
    }
    if (options.cases.empty() || options.runs < 1)
        usage("nothing to run");
    return options;
}

// One run of the case; records it unless it is a warm-up. False when the
// program failed.
bool runOnce(Case &c, const Options &options, bool record)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> arguments = c.arguments;
    std::vector<std::string> environment = environmentOf(c);
    std::vector<char *> argv = pointersTo(arguments);
    std::vector<char *> envp = pointersTo(environment);

    pid_t pid = 0;
    const long long spawned = monotonicNanoseconds();
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        std::fprintf(stderr, "tamzelo-bench-spawn: cannot start %s: %s\n", argv[0],
                     std::strerror(error));
        close(out[0]);
        return false;
    }

    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const long long exited = monotonicNanoseconds();

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "tamzelo-bench-spawn: %s failed (status %d); see %s\n",
                     c.label.c_str(), status, options.log.c_str());
        return false;
    }
    if (!record)
        return true;

    c.wall.push_back(static_cast<double>(exited - spawned) / 1e6);
    c.peak.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0); // kB on Linux
    std::istringstream lines(output);
    for (std::string key; lines >> key;) {
        double value = 0;
        if (!(lines >> value))
            break;
        // Monotonic clock readings become milliseconds since the spawn.
        if (key == "painted")
            c.painted.push_back((value - static_cast<double>(spawned)) / 1e6);
        else if (key.size() > 3 && key.ends_with("_at"))
            c.values[key].push_back((value - static_cast<double>(spawned)) / 1e6);
        else
            c.values[key].push_back(value);
    }
    return true;
}

std::optional<double> median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string cell(std::optional<double> value, std::optional<double> base, const char *unit)
{
    if (!value)
        return "-";
    char text[96];
    if (base && *base > 0)
        std::snprintf(text, sizeof text, "%.1f %s (%.2fx)", *value, unit, *value / *base);
    else
        std::snprintf(text, sizeof text, "%.1f %s", *value, unit);
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    Options options = parse(argc, argv);
    const std::size_t count = options.cases.size();
    for (int round = -options.warmUp; round < options.runs; ++round) {
        const std::size_t turn = round < 0 ? 0 : static_cast<std::size_t>(round) % count;
        for (std::size_t k = 0; k < count; ++k) {
            if (!runOnce(options.cases[(k + turn) % count], options, round >= 0))
                return 1;
        }
    }

    std::FILE *tsv = options.tsv.empty() ? nullptr : std::fopen(options.tsv.c_str(), "a");
    const Case &base = options.cases.front();
    const auto baseWall = median(base.wall);
    const auto basePainted = median(base.painted);
    const auto basePeak = median(base.peak);
    std::printf("%-22s %-24s %-24s %-24s\n", "medians of runs", "wall, spawn to exit",
                "spawn to first paint", "peak RSS");
    for (const Case &c : options.cases) {
        const bool isBase = &c == &base;
        const auto wall = median(c.wall);
        const auto painted = median(c.painted);
        const auto peak = median(c.peak);
        std::printf("%-22s %-24s %-24s %-24s\n",
                    (c.label + " x" + std::to_string(c.wall.size())).c_str(),
                    cell(wall, isBase ? std::nullopt : baseWall, "ms").c_str(),
                    cell(painted, isBase ? std::nullopt : basePainted, "ms").c_str(),
                    cell(peak, isBase ? std::nullopt : basePeak, "MiB").c_str());
        if (tsv) {
            auto row = [&](const char *metric, std::optional<double> value,
                           std::optional<double> b) {
                if (value)
                    std::fprintf(tsv, "%s\t%s\t%.4f\t%.4f\n", c.label.c_str(), metric, *value,
                                 b && *b > 0 ? *value / *b : 1.0);
            };
            row("wall_ms", wall, baseWall);
            row("painted_ms", painted, basePainted);
            row("peak_mib", peak, basePeak);
            for (const auto &[key, values] : c.values)
                row(key.c_str(), median(values), std::nullopt);
        }
    }
    // Where a program notes the end of its steps, the medians in order.
    for (const Case &c : options.cases) {
        std::vector<std::pair<double, std::string>> steps;
        for (const auto &[key, values] : c.values) {
            if (key.ends_with("_at"))
                steps.emplace_back(*median(values), key.substr(0, key.size() - 3));
        }
        if (steps.empty())
            continue;
        std::sort(steps.begin(), steps.end());
        std::printf("%s, ms since the spawn:", c.label.c_str());
        for (const auto &[at, step] : steps)
            std::printf(" %s %.1f", step.c_str(), at);
        std::printf(" exit %.1f\n", *median(c.wall));
    }
    if (tsv)
        std::fclose(tsv);
    return 0;
}
