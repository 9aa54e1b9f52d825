// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tamzelo::drive {

// One line of the driver's output, flushed at once so a reader sees each
// event as it happens.
void writeLine(std::string_view line);

} // namespace tamzelo::drive
