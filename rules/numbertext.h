// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game keeps every number as text in its controls and reads it back
// whenever it is used. These conversions are the only bridge between the two.
namespace tamzelo {

// The decimal number that a UTF-8 text starts with: leading blanks skipped
// (whatever draws nothing there: spaces and line breaks of every kind,
// controls, and the direction marks, isolates and joiners that pasted or
// typed text may carry), an optional sign, digits, an optional fraction after "." or
// the Arabic decimal separator. Reading stops at the first character that
// does not fit, so "7abc" is 7 and "1e3" is 1. Arabic-Indic, Extended
// Arabic-Indic and full-width digits count as 0 to 9, since children type
// them on Arabic keyboard layouts and input methods. A text with no number reads
// as 0; a number beyond the range of a double reads as an infinity of its
// sign, so it never equals a real result.
double valueOfText(std::string_view text);

// Whole values as plain digits with a leading "-" when negative, so that they
// read back exactly; other values in a general form of at most 15
// significant digits without trailing zeros.
std::string textOfNumber(double value);

// The nearest 32-bit integer, a half going to the even neighbour; empty when
// the value is not a number or rounds outside the 32-bit range.
std::optional<std::int32_t> roundToInt32(double value);

} // namespace tamzelo
