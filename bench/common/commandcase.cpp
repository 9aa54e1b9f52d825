// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandcase.h"

#include <algorithm>
#include <cstring>

// Splits a benchmark's command line into cases and prepares each for starting a process.
// readCase() sorts the words into label, variables and command, environmentOf() merges the
// variables with this process's own, and pointersTo() gives either list the form a C call takes.
extern char **environ;

namespace tamzelo::bench {

bool readCase(int argc, char *argv[], int &i, CommandCase &into)
{
    if (i + 1 >= argc)
        return false;
    into.label = argv[++i];
    // Without a "--" this loop takes all remaining words, the next finds none, and the result is
    // false.
    for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        into.environment.emplace_back(argv[i]);
    for (++i; i < argc && std::strcmp(argv[i], "--case") != 0; ++i)
        into.arguments.emplace_back(argv[i]);
    --i;
    return !into.arguments.empty();
}

std::vector<std::string> environmentOf(const CommandCase &c)
{
    std::vector<std::string> result;
    auto nameOf = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        // Whole names are compared, so PATH=/x replaces PATH but not PATHEXT.
        const bool replaced =
            std::any_of(c.environment.begin(), c.environment.end(),
                        [&](const std::string &v) { return nameOf(v) == nameOf(entry); });
        if (!replaced)
            result.push_back(entry);
    }
    result.insert(result.end(), c.environment.begin(), c.environment.end());
    return result;
}

std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace tamzelo::bench
