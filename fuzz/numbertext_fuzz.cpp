// SPDX-License-Identifier: GPL-3.0-or-later
// Every number the race shows goes through these conversions, and the answer
// boxes hand them whatever a child types. Whatever the text, reading it must
// stay inside it and give a number; whatever the value, a whole one written
// out must read back as itself, or a right answer could be scored wrong.
// And the reading must be the right one: a second reading, written apart
// from the game's (code point by code point, the number then read by the C
// library), must give the same value.
#include "check.h"
#include "numbertext.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

// The code point at `at`, strictly decoded (no overlong forms, surrogates
// or values past U+10FFFF), and `at` moved past it; or 0xFFFFFFFF, which no
// rule below takes, where the bytes are not UTF-8.
char32_t decodeAt(std::string_view text, std::size_t &at)
{
    constexpr char32_t invalid = 0xFFFFFFFF;
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size())
        return invalid;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next >> 6 != 0x2)
            return invalid;
        c = c << 6 | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return invalid;
    at += length;
    return c;
}

int digitValue(char32_t c)
{
    for (char32_t zero : {U'0', U'\u0660', U'\u06F0', U'\uFF10'}) {
        if (c >= zero && c <= zero + 9)
            return static_cast<int>(c - zero);
    }
    return -1;
}

// What leads in unseen, listed as Unicode lists it: the controls (general
// category Cc), White_Space and Default_Ignorable_Code_Point.
bool leadsInUnseen(char32_t c)
{
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F))
        return true;
    struct Span
    {
        char32_t first, last;
    };
    static constexpr Span whiteSpace[] = {
        {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
        {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
    };
    static constexpr Span ignorable[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
        {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x206F},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    for (const auto &spans : {std::span<const Span>(whiteSpace), std::span<const Span>(ignorable)})
        for (const Span &span : spans)
            if (c >= span.first && c <= span.last)
                return true;
    return false;
}

// The rules of a typed answer, read again: whatever a child cannot see leads
// in, then a sign, digits, a point or the Arabic decimal separator, and
// digits.
double referenceReading(std::string_view text)
{
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = decodeAt(text, at);
        if (c == 0xFFFFFFFF)
            break; // nothing after bytes that are not a character is read
        points.push_back(c);
    }
    std::size_t i = 0;
    while (i < points.size() && leadsInUnseen(points[i]))
        ++i;
    std::string number;
    if (i < points.size() && (points[i] == U'+' || points[i] == U'-'))
        number.push_back(static_cast<char>(points[i++]));
    bool anyDigit = false;
    auto digits = [&] {
        for (; i < points.size() && digitValue(points[i]) >= 0; ++i) {
            number.push_back(static_cast<char>('0' + digitValue(points[i])));
            anyDigit = true;
        }
    };
    digits();
    if (i < points.size() && (points[i] == U'.' || points[i] == U'\u066B')) {
        number.push_back('.');
        ++i;
        digits();
    }
    if (!anyDigit)
        return 0.0;
    return std::strtod(number.c_str(), nullptr);
}

void checkReading(std::string_view text, double read)
{
    const double expected = referenceReading(text);
    // Below the smallest normal double the two may round to zero or not.
    const bool bothTiny = std::fabs(read) < DBL_MIN && std::fabs(expected) < DBL_MIN;
    FUZZ_CHECK(read == expected || bothTiny);
}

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
    checkReading(text, read);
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
