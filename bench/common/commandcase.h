// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tamzelo::bench {

// One program that a benchmark starts over and over: a label for its
// figures, variables put over the inherited environment, and its command.
struct CommandCase
{
    std::string label;
    std::vector<std::string> environment; // VAR=VALUE, over the inherited ones
    std::vector<std::string> arguments;
};

// Reads "--case LABEL [VAR=VALUE ...] -- PROGRAM [ARG ...]" with argv[i]
// at "--case", up to the next "--case" or the end; i is left on the last
// word read. False when the label or the program is missing.
bool readCase(int argc, char *argv[], int &i, CommandCase &into);

// The inherited environment with the case's variables put over it.
std::vector<std::string> environmentOf(const CommandCase &c);

// Pointers to the strings, ended by a null pointer, as exec and spawn take
// them; valid while the strings are.
std::vector<char *> pointersTo(std::vector<std::string> &strings);

} // namespace tamzelo::bench
