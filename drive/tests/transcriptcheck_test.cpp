// SPDX-License-Identifier: GPL-3.0-or-later
// The checker must fail where the game goes wrong: a checker that lets a
// wrong transcript pass would make every scenario worthless.
#include "transcriptcheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tamzelo::drive::check {
namespace {

// Tests the transcript checker at two levels. A table of line pairs goes through lineMatches, one
// test to a row, and the plain tests below it call firstMismatch and the two functions that drop
// comments. Most rows expect a refusal, each for one kind of difference, and the few that must
// match keep the checker from being too strict.
struct LineCase
{
    // Goes into the test's own name, so GoogleTest needs it unique and made only of ASCII letters,
    // digits or underscores.
    const char *name;
    const char *expected;
    const char *actual;
    bool matches;
};

// A failed case is reported by its name.
void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.name;
}

class LineMatchTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LineMatchTest, MatchesAsExpected)
{
    const LineCase &c = GetParam();
    QStringList details;
    // The expected text must come first, since the comparison is one-sided: stateExtraKeys passes
    // because Image2 is only in the actual text, and would fail with the two swapped.
    EXPECT_EQ(lineMatches(QString::fromUtf8(c.expected), QString::fromUtf8(c.actual), &details),
              c.matches)
        << c.expected << " vs " << c.actual << ": "
        << details.join(QStringLiteral("; ")).toStdString();
}

// The last row matters because a broken expected state read as an empty object would be a subset
// of any state, and so would match whatever was printed.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineMatchTest,
    ::testing::Values(
        // Event lines match only exactly.
        LineCase{"eventSame", "cue form2.OLE2", "cue form2.OLE2", true},
        LineCase{"eventOtherCue", "cue form2.OLE2", "cue form2.OLE3", false},
        LineCase{"eventTrailingBlank", "message أكتب الجواب أولا", "message أكتب الجواب أولا ",
                 false},
        // A state line carries what is expected and may carry more.
        LineCase{"stateExtraKeys", R"(state {"form2":{"Image1":400}})",
                 R"(state {"form2":{"Image1":400,"Image2":0}})", true},
        LineCase{"stateIntegerAsDouble", R"(state {"form2":{"Image1":400.0}})",
                 R"(state {"form2":{"Image1":400}})", true},
        LineCase{"stateOtherValue", R"(state {"form2":{"Image1":400}})",
                 R"(state {"form2":{"Image1":360}})", false},
        LineCase{"stateMissingKey", R"(state {"form2":{"Image1":400}})",
                 R"(state {"form2":{"Image2":400}})", false},
        LineCase{"stateNumberForText", R"(state {"form2":{"Text1":{"text":"4"}}})",
                 R"(state {"form2":{"Text1":{"text":4}}})", false},
        LineCase{"stateNullForObject", R"(state {"form2":null})",
                 R"(state {"form2":{"visible":false}})", false},
        LineCase{"stateObjectForNull", R"(state {"form2":{"visible":false}})",
                 R"(state {"form2":null})", false},
        LineCase{"stateTextForNull", R"(state {"focus":null})", R"(state {"focus":"Text6"})",
                 false},
        LineCase{"stateNumberForBool", R"(state {"Option1":false})", R"(state {"Option1":0})",
                 false},
        // Arrays are compared whole, objects in them too.
        LineCase{"arrayLonger", R"(state {"a":[1,2]})", R"(state {"a":[1,2,3]})", false},
        LineCase{"arrayObjectExtraKey", R"(state {"a":[{"b":1}]})",
                 R"(state {"a":[{"b":1,"c":2}]})", false},
        // A state line is needed, and a broken expected state never passes.
        LineCase{"stateNotPrinted", R"(state {})", "dump", false},
        LineCase{"stateExpectedBroken", R"(state {"form2":)", R"(state {"form2":null})", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TranscriptTest, LinesMustAgreeInNumber)
{
    // The numbers 1 and 2 are lines of the expected file, while the index checked below counts
    // transcript lines from 0.
    const QList<ExpectedLine> expected{{1, QStringLiteral("cue Form1.OLE1")},
                                       {2, QStringLiteral("end")}};
    EXPECT_FALSE(
        firstMismatch(expected, {QStringLiteral("cue Form1.OLE1"), QStringLiteral("end")}));

    const auto tooShort = firstMismatch(expected, {QStringLiteral("cue Form1.OLE1")});
    // An assertion that stops the test, since the next lines read through the optional.
    ASSERT_TRUE(tooShort);
    EXPECT_EQ(tooShort->index, 1);
    EXPECT_FALSE(tooShort->actual);

    // Both expected lines agree, so the surplus "beep" at index 2 is the first mismatch and has no
    // expected line.
    const auto tooLong = firstMismatch(expected, {QStringLiteral("cue Form1.OLE1"),
                                                  QStringLiteral("end"), QStringLiteral("beep")});
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->index, 2);
    EXPECT_FALSE(tooLong->expected);
}

TEST(TranscriptTest, CommentsAreDropped)
{
    // Blank script lines reach race-drive; blank expected lines are layout.
    EXPECT_EQ(scriptWithoutComments("# why\ndump\n\n#dump\nclick Form1.Command1"),
              QByteArray("dump\n\nclick Form1.Command1\n"));

    const QList<ExpectedLine> lines = expectedLines("# why\ncue Form1.OLE1\r\n\nend\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).fileLine, 2);
    EXPECT_EQ(lines.at(0).text, QStringLiteral("cue Form1.OLE1"));
    EXPECT_EQ(lines.at(1).fileLine, 4);
    EXPECT_EQ(lines.at(1).text, QStringLiteral("end"));
}

} // namespace
} // namespace tamzelo::drive::check
