// SPDX-License-Identifier: GPL-3.0-or-later
// Every number the race shows goes through these conversions, and the answer
// boxes hand them whatever a child types. Whatever the text, reading it must
// stay inside it and give a number; whatever the value, a whole one written
// out must read back as itself, or a right answer could be scored wrong.
#include "check.h"
#include "numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void checkWritten(double value)
{
    if (!std::isfinite(value))
        return;
    const double whole = std::trunc(value);
    const std::string text = tamzelo::textOfNumber(whole);
    // Plain digits, a "-" only in front, so every child can read it.
    FUZZ_CHECK(!text.empty());
    for (std::size_t i = 0; i < text.size(); ++i)
        FUZZ_CHECK((text[i] >= '0' && text[i] <= '9') || (i == 0 && text[i] == '-'));
    FUZZ_CHECK(tamzelo::valueOfText(text) == whole);

    // The correct answer after a wrong one can be a fraction: in the range
    // where it is written without an exponent, it reads back to 15 digits.
    const double size = std::fabs(value);
    if (value != whole && size >= 1e-4 && size < 1e14) {
        const double back = tamzelo::valueOfText(tamzelo::textOfNumber(value));
        FUZZ_CHECK(std::fabs(back - value) <= size * 1e-14);
    }
}

void checkRounded(double value)
{
    const auto rounded = tamzelo::roundToInt32(value);
    const bool fits = std::isfinite(value) && value >= -2147483648.5 && value < 2147483647.5;
    FUZZ_CHECK(rounded.has_value() == fits);
    if (!rounded)
        return;
    const double distance = std::fabs(static_cast<double>(*rounded) - value);
    FUZZ_CHECK(distance <= 0.5);
    if (distance == 0.5)
        FUZZ_CHECK(*rounded % 2 == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // A text with no number reads as 0 and an overlong one as an infinity:
    // never as "not a number", which no comparison could ever match.
    const double read = tamzelo::valueOfText(text);
    FUZZ_CHECK(!std::isnan(read));
    checkWritten(read);
    checkRounded(read);

    // The first eight bytes as a double reach the values that no text gives.
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        (void)tamzelo::textOfNumber(value); // also NaN and the infinities
        checkWritten(value);
        checkRounded(value);
    }
    return 0;
}
