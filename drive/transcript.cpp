// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript.h"

#include <cstdio>

namespace tamzelo::drive {

void writeLine(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace tamzelo::drive
