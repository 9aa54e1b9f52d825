// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tamzelo {
namespace {

TEST(ValueOfTextTest, ReadsTheNumberATextStartsWith)
{
    struct Case
    {
        std::string text;
        double value;
    };
    // clang-format off
    const Case cases[] = {
        {" 7", 7},       {"\t 7", 7},    {"7abc", 7},     {"abc", 0},     {"", 0},
        {"-3", -3},      {"+3", 3},      {"3.5", 3.5},    {".5", 0.5},    {"5.", 5},
        {"-.25x", -0.25}, {"1e3", 1},    {"1 2", 1},      {"- 3", 0},     {".", 0},
        {"3.5.1", 3.5},  {"007", 7},     {"\u0667", 7},   {"\u06F1\u06F2", 12},
        {"\u0661\u0660.\u0665", 10.5},   {"1\u06602", 102},
        // The Arabic decimal separator is a decimal point.
        {"\u0666\u066B\u0669", 6.9},  {"6\u066B9", 6.9},   {"\u066B5", 0.5},
        {"6\u066B9\u066B1", 6.9},      {"6,9", 6},  {"6\u066C9", 6},
        // Blanks and the direction marks of pasted Arabic text lead in.
        {"\u00A07", 7},   {"\u200F7", 7},  {"\u061C-7", -7}, {"\u200E\u200F 7", 7},
        {"-\u200F7", 0},  {"7\u200F1", 7}, {"\u200D7", 7},   {"\u200F", 0},
        // Only whole, well-formed characters lead in: a cut, an overlong or
        // a surrogate's sequence stops the reading.
        {"\xE2\x80" "7", 0},  {"\xE2\x80", 0},  {"\xC0\xA0" "7", 0},  {"\xED\xA0\x80" "7", 0},
        {"\x80" "7", 0},   {"\U000E0020\U000E007F7", 7},  {"\u00AD\u034F7", 7},
        // Full-width digits, and the bytes around them.
        {"\uFF11\uFF12", 12}, {"\uFF19.\uFF15", 9.5}, {"\uFF1A", 0},
        {"\xEF\xBC", 0},      {"4\xEF\xBC", 4}, {"4\uFF11", 41},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(valueOfText(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValueOfTextTest, HugeAndTinyNumbersStaySafe)
{
    const std::string digits400 = "1" + std::string(399, '0');
    EXPECT_EQ(valueOfText(digits400), std::numeric_limits<double>::infinity());
    EXPECT_EQ(valueOfText("-" + digits400), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(valueOfText(std::string(300, '9')), 1e300);
    EXPECT_EQ(valueOfText("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(valueOfText(std::string(500, '0') + "42"), 42.0);
    // A lone lead byte of an Arabic digit at the very end must not be read past.
    EXPECT_EQ(valueOfText(std::string("4\xD9", 2)), 4.0);
}

TEST(TextOfNumberTest, WholeValuesArePlainDigitsOthersAreShort)
{
    struct Case
    {
        double value;
        std::string text;
    };
    // clang-format off
    const Case cases[] = {
        {7, "7"},        {10, "10"},          {-3, "-3"},  {0, "0"},       {-0.0, "0"},
        {100, "100"},    {1e20, "100000000000000000000"}, {3.5, "3.5"}, {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"}, {2.4, "2.4"},     {0.1 + 0.2, "0.3"},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(textOfNumber(c.value), c.text) << c.value;
}

// Whole numbers written by the game must read back as themselves, however large.
TEST(TextOfNumberTest, WholeValuesReadBackExactly)
{
    for (double v : {1.0, 12345678901234567.0, -9007199254740993.0, 1e300,
                     std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()})
        EXPECT_EQ(valueOfText(textOfNumber(v)), v) << textOfNumber(v);
}

TEST(RoundToInt32Test, HalvesGoToTheEvenNeighbour)
{
    struct Case
    {
        double value;
        std::optional<std::int32_t> rounded;
    };
    // clang-format off
    const Case cases[] = {
        {2.5, 2},           {3.5, 4},          {-2.5, -2},          {-3.5, -4},
        {2.4, 2},           {2.6, 3},          {0.3, 0},            {-0.5, 0},
        {2147483647.0, 2147483647},            {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt},          {-2147483648.5, -2147483648},
        {-2147483649.0, std::nullopt},         {1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::nan(""), std::nullopt},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(roundToInt32(c.value), c.rounded) << c.value;
}

} // namespace
} // namespace tamzelo
