// SPDX-License-Identifier: GPL-3.0-or-later
// Names for the cases of parameterised tests, so that each case has a name a
// person can type (ctest -R, --gtest_filter) that stays the same from run to
// run.
#pragma once

#include "racetables.h"

#include <cctype>
#include <string>
#include <string_view>

namespace tamzelo {

inline const char *modeName(Mode mode)
{
    switch (mode) {
    case Mode::Addition:
        return "Addition";
    case Mode::Subtraction:
        return "Subtraction";
    case Mode::Multiplication:
        return "Multiplication";
    case Mode::Division:
        return "Division";
    }
    return "Unknown";
}

// A number as a name's part: "-10" as "Minus10", "2.5" as "2Point5".
inline std::string numberName(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        if (c == '-')
            name += "Minus";
        else if (c == '.')
            name += "Point";
        else if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else
            name += '_';
    }
    return name;
}

} // namespace tamzelo
