// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tamzelo::drive::check {

// One line that the transcript must hold, with where it stands in its file
// so that a failure points at the line to look at.
struct ExpectedLine
{
    int fileLine = 0; // 1-based
    QString text;
};

// Where a transcript first parts from what was expected.
struct Mismatch
{
    qsizetype index = 0;                  // 0-based, in the transcript
    std::optional<ExpectedLine> expected; // none: the transcript runs on too long
    std::optional<QString> actual;        // none: the transcript ended too early
    QStringList details;                  // for state lines: which keys differ
};

// The scenario as race-drive gets it: "#" lines are our comments and go;
// blank lines stay, since race-drive itself skips them.
QByteArray scriptWithoutComments(const QByteArray &scenario);

// The lines of an expected file, without "#" comments and blank lines (the
// driver never prints a blank line, so they can only be layout).
QList<ExpectedLine> expectedLines(const QByteArray &expected);

// The transcript's lines; the line end after the last line ends no new one.
QStringList transcriptLines(const QByteArray &output);

// Every place where actual does not carry expected: objects of expected are
// a subset of actual's, everything else (arrays too) must be equal. Each
// entry names the path of keys, e.g. "form2.Text1.text".
QStringList stateDifferences(const QJsonValue &expected, const QJsonValue &actual,
                             const QString &path = QString());

// Whether one transcript line is what the expected line asks for. An
// expected "state <json>" matches a state line whose JSON carries it.
bool lineMatches(const QString &expected, const QString &actual, QStringList *details = nullptr);

std::optional<Mismatch> firstMismatch(const QList<ExpectedLine> &expected,
                                      const QStringList &actual);

} // namespace tamzelo::drive::check
