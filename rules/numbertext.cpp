// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbertext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tamzelo {

namespace {

// One decimal digit at the start of text, in any of the three scripts that
// children type; its value and its length in bytes, or -1.
struct Digit
{
    int value = -1;
    std::size_t length = 0;
};

Digit digitAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return {};
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= '0' && c <= '9')
        return {c - '0', 1};
    if (at + 1 >= text.size())
        return {};
    const auto d = static_cast<unsigned char>(text[at + 1]);
    // U+0660..U+0669 is D9 A0..D9 A9, U+06F0..U+06F9 is DB B0..DB B9.
    if (c == 0xD9 && d >= 0xA0 && d <= 0xA9)
        return {d - 0xA0, 2};
    if (c == 0xDB && d >= 0xB0 && d <= 0xB9)
        return {d - 0xB0, 2};
    // Full-width U+FF10..U+FF19, from East Asian input methods, is EF BC 90..99.
    if (at + 2 < text.size() && c == 0xEF && d == 0xBC) {
        const auto e = static_cast<unsigned char>(text[at + 2]);
        if (e >= 0x90 && e <= 0x99)
            return {e - 0x90, 3};
    }
    return {};
}

// The length in bytes of what text holds at `at` if it is one of the given
// UTF-8 sequences, or 0.
template <std::size_t N>
std::size_t oneOf(std::string_view text, std::size_t at, const std::array<std::string_view, N> &set)
{
    for (std::string_view s : set) {
        if (text.substr(at).starts_with(s))
            return s.size();
    }
    return 0;
}

// The code point that text holds at `at` in well-formed UTF-8 and its length
// in bytes; a length of 0 where the bytes there are not one.
struct CodePoint
{
    char32_t value = 0;
    std::size_t length = 0;
};

CodePoint codePointAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return {};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0; // the smallest value of that length: shorter forms are not UTF-8
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {};
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {};
    return {value, length};
}

// What is skipped before a number like a blank: whatever a child cannot see
// there. Every space and line break of any width (Unicode's White_Space),
// the controls that pasted text may bring, and the characters that draw
// nothing (Unicode's Default_Ignorable_Code_Point): direction marks,
// embeddings, overrides and isolates, joiners, variation selectors, the
// byte order mark.
struct Range
{
    char32_t first;
    char32_t last;
};
constexpr std::array<Range, 21> blanks = {{
    {0x0000, 0x0020},   // controls, tab, line breaks, the space
    {0x007F, 0x00A0},   // delete, the second controls (next line), no-break space
    {0x00AD, 0x00AD},   // soft hyphen
    {0x034F, 0x034F},   // combining grapheme joiner
    {0x061C, 0x061C},   // Arabic letter mark
    {0x115F, 0x1160},   // Hangul fillers
    {0x1680, 0x1680},   // Ogham space mark
    {0x17B4, 0x17B5},   // Khmer inherent vowels
    {0x180B, 0x180F},   // Mongolian variation selectors, vowel separator
    {0x2000, 0x200F},   // spaces of every width, zero-width space, joiners, marks
    {0x2028, 0x202F},   // line and paragraph separators, embeddings, overrides,
                        // narrow no-break space
    {0x205F, 0x206F},   // mathematical space, word joiner, invisible operators, isolates
    {0x3000, 0x3000},   // ideographic space
    {0x3164, 0x3164},   // Hangul filler
    {0xFE00, 0xFE0F},   // variation selectors
    {0xFEFF, 0xFEFF},   // byte order mark
    {0xFFA0, 0xFFA0},   // half-width Hangul filler
    {0xFFF0, 0xFFF8},   // reserved to be ignored
    {0x1BCA0, 0x1BCA3}, // shorthand format controls
    {0x1D173, 0x1D17A}, // musical format controls
    {0xE0000, 0xE0FFF}, // tags, variation selectors supplement
}};

// The length in bytes of the blank that text holds at `at`, or 0.
std::size_t blankAt(std::string_view text, std::size_t at)
{
    const CodePoint c = codePointAt(text, at);
    if (c.length == 0)
        return 0;
    for (const Range &r : blanks) {
        if (c.value < r.first)
            return 0;
        if (c.value <= r.last)
            return c.length;
    }
    return 0;
}

// The decimal point, and the Arabic decimal separator U+066B that Arabic
// keyboards type in its place.
constexpr std::array<std::string_view, 2> decimalPoints = {".", "\u066B"};

} // namespace

double valueOfText(std::string_view text)
{
    std::size_t at = 0;
    while (const std::size_t blank = blankAt(text, at))
        at += blank;

    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    // Collect the number in ASCII, without leading zeros in the whole part,
    // so its length tells an overflow from an underflow below.
    std::string ascii;
    std::size_t wholeDigits = 0;
    bool anyDigit = false;
    for (Digit d = digitAt(text, at); d.value >= 0; d = digitAt(text, at)) {
        anyDigit = true;
        if (d.value != 0 || wholeDigits > 0) {
            ascii.push_back(static_cast<char>('0' + d.value));
            ++wholeDigits;
        }
        at += d.length;
    }
    if (wholeDigits == 0)
        ascii.push_back('0');
    if (const std::size_t point = oneOf(text, at, decimalPoints)) {
        at += point;
        ascii.push_back('.');
        for (Digit d = digitAt(text, at); d.value >= 0; d = digitAt(text, at)) {
            anyDigit = true;
            ascii.push_back(static_cast<char>('0' + d.value));
            at += d.length;
        }
    }
    if (!anyDigit)
        return 0.0;

    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Past the largest double the whole part alone has over 308 digits;
        // anything else out of range is too small to tell from zero.
        value = wholeDigits > 308 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{}) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::string textOfNumber(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    if (value == 0.0)
        return "0"; // also for -0, which no child would write
    // 309 digits hold the whole part of the largest double, with room to spare.
    std::array<char, 400> buffer{};
    std::to_chars_result result;
    if (value == std::trunc(value))
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                               std::chars_format::fixed, 0);
    else
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                               std::chars_format::general, 15);
    return std::string(buffer.data(), result.ptr);
}

std::optional<std::int32_t> roundToInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Half to even, written out so that it holds whatever the FPU's rounding mode.
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

} // namespace tamzelo
