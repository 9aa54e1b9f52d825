// SPDX-License-Identifier: GPL-3.0-or-later
// A box's edit as the board takes it: which bytes of the board's UTF-8 text
// an edit counted in UTF-16 code units replaced, and when the box's whole
// text must be taken instead.
#include "boardedit.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tamzelo {
namespace {

struct EditCase
{
    const char *name;
    std::string held; // the board's text before the edit
    qsizetype boxLength;
    qsizetype from;
    qsizetype removed;
    QString inserted;
    std::optional<BoardEdit> edit;
};

void PrintTo(const EditCase &c, std::ostream *out)
{
    *out << c.name;
}

std::optional<BoardEdit> replaced(std::size_t start, std::size_t length, std::string text = {})
{
    return BoardEdit{start, length, std::move(text)};
}

const std::optional<BoardEdit> whole = std::nullopt;

// A letter beyond 16 bits: four bytes, two code units.
const std::string face = "\xF0\x9F\x98\x80";
const QString faceHigh = QString(QChar(0xD83D));

class BoardEditTable : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(BoardEditTable, FindsTheBytesAnEditReplaced)
{
    const EditCase &c = GetParam();
    EXPECT_EQ(BoardEdit::of(c.held, c.boxLength, c.from, c.removed, c.inserted), c.edit);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, BoardEditTable,
    ::testing::Values(
        EditCase{"TypedAtTheEnd", "12", 3, 2, 0, QStringLiteral("3"), replaced(2, 0, "3")},
        EditCase{"TypedInTheMiddle", "13", 3, 1, 0, QStringLiteral("2"), replaced(1, 0, "2")},
        EditCase{"BackspaceAtTheEnd", "123", 2, 2, 1, {}, replaced(2, 1)},
        EditCase{"DeleteAtTheStart", "123", 2, 0, 1, {}, replaced(0, 1)},
        // Arabic letters are two bytes each.
        EditCase{"ArabicReplacedWhole", "علي", 1, 0, 3, QStringLiteral("x"), replaced(0, 6, "x")},
        EditCase{"ArabicTypedBeforeTheLast", "عي", 3, 1, 0, QStringLiteral("ل"),
                 replaced(2, 0, "ل")},
        // An accent is a letter of its own to the box.
        EditCase{"AccentRemoved", "e\xCC\x81", 1, 1, 1, {}, replaced(1, 2)},
        EditCase{"AfterALetterBeyond16Bits", "a" + face + "b", 3, 3, 1, {}, replaced(5, 1)},
        EditCase{"ALetterBeyond16BitsRemoved", "a" + face + "b", 2, 1, 2, {}, replaced(1, 4)},
        EditCase{"ALetterBeyond16BitsTyped", "ab", 4, 1, 0, QString::fromStdString(face),
                 replaced(1, 0, face)},
        // Half of such a letter has no UTF-8: the box's text is taken.
        EditCase{"HalfALetterRemoved", "a" + face, 2, 2, 1, {}, whole},
        EditCase{"HalfALetterTyped", "a", 2, 1, 0, faceHigh, whole},
        // A box out of step with the board, and an edit of nothing.
        EditCase{"BoxLongerThanTheBoard", "", 5, 0, 0, QStringLiteral("a"), whole},
        EditCase{"MoreRemovedThanHeld", "a", 0, 0, 2, {}, whole},
        EditCase{"NothingChanged", "abc", 3, 1, 0, {}, whole}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tamzelo
