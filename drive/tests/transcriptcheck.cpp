// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcriptcheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace tamzelo::drive::check {

namespace {

// Decides whether a transcript agrees with an expected file and finds the first line where the two
// part. Bytes are cut into lines, then firstMismatch pairs the two lists by position and asks
// lineMatches about each pair. Event lines are compared as text; state lines are parsed as JSON
// and walked by collectDifferences, which gathers each difference under its path of keys. No call
// leaves anything behind for the next, and broken JSON comes back as a mismatch with its reason.
const QString statePrefix = QStringLiteral("state ");

// The piece after a final line end is dropped, so "a\n" is one line and "a\n\n" is two, the second
// blank. Empty input gives no lines.
QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString show(const QJsonValue &value)
{
    // Inside an array an undefined value turns into null, so without this a missing key would be
    // reported as null.
    if (value.isUndefined())
        return QStringLiteral("nothing (missing)");
    // A document holds only arrays and objects, so a lone value is wrapped
    // and unwrapped again.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QString keyPath(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + u'.' + key;
}

// All three texts go in through one arg call, so a value that itself holds "%2" is not filled in
// again.
QString difference(const QString &path, const QJsonValue &expected, const QJsonValue &actual)
{
    return QStringLiteral("%1: expected %2, got %3")
        .arg(path.isEmpty() ? QStringLiteral("(top)") : path, show(expected), show(actual));
}

// With subset set, an expected object may leave keys out; inside arrays
// everything must be equal, keys included.
void collectDifferences(const QJsonValue &expected, const QJsonValue &actual, const QString &path,
                        bool subset, QStringList &out)
{
    if (expected.isObject() && actual.isObject()) {
        const QJsonObject e = expected.toObject();
        const QJsonObject a = actual.toObject();
        // A key that actual lacks reads as undefined and ends up as a difference in the comparison
        // at the bottom.
        for (auto it = e.begin(); it != e.end(); ++it)
            collectDifferences(it.value(), a.value(it.key()), keyPath(path, it.key()), subset, out);
        if (!subset) {
            for (auto it = a.begin(); it != a.end(); ++it) {
                if (!e.contains(it.key()))
                    out << difference(keyPath(path, it.key()), QJsonValue::Undefined, it.value());
            }
        }
        return;
    }
    if (expected.isArray() && actual.isArray()) {
        const QJsonArray e = expected.toArray();
        const QJsonArray a = actual.toArray();
        // Arrays of unequal length are reported whole, and the return keeps the loop below from
        // reading past the end of the shorter one.
        if (e.size() != a.size()) {
            out << difference(path, expected, actual);
            return;
        }
        // Passing false makes everything below an array exact: [{"b":1}] under "a" against
        // [{"b":1,"c":2}] reports a[0].c as expected nothing, got 2.
        for (qsizetype i = 0; i < e.size(); ++i)
            collectDifferences(e.at(i), a.at(i), path + QStringLiteral("[%1]").arg(i), false, out);
        return;
    }
    // Numbers come back as integers or doubles depending on how they were
    // written; 360 and 360.0 are the same position. A missing key reads as
    // undefined, which no expected value equals.
    const bool same = expected.isDouble() && actual.isDouble()
                          ? expected.toDouble() == actual.toDouble()
                          : expected.type() == actual.type() && expected == actual;
    if (!same)
        out << difference(path, expected, actual);
}

} // namespace

QByteArray scriptWithoutComments(const QByteArray &scenario)
{
    QByteArray script;
    for (const QByteArray &line : splitLines(scenario)) {
        // Only a "#" in the first column makes a comment; one further along stays part of its
        // command.
        if (line.startsWith('#'))
            continue;
        script += line;
        script += '\n';
    }
    return script;
}

QList<ExpectedLine> expectedLines(const QByteArray &expected)
{
    QList<ExpectedLine> lines;
    int number = 0;
    for (QByteArray line : splitLines(expected)) {
        // Counted before anything is skipped, so a line after one comment line is number 2, as an
        // editor shows it.
        ++number;
        // The carriage return goes before the test for blank lines, or a blank line ending in
        // "\r\n" would be expected as text.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        lines.append({number, QString::fromUtf8(line)});
    }
    return lines;
}

QStringList transcriptLines(const QByteArray &output)
{
    QStringList lines;
    for (const QByteArray &line : splitLines(output))
        lines.append(QString::fromUtf8(line));
    return lines;
}

QStringList stateDifferences(const QJsonValue &expected, const QJsonValue &actual,
                             const QString &path)
{
    QStringList out;
    collectDifferences(expected, actual, path, true, out);
    return out;
}

bool lineMatches(const QString &expected, const QString &actual, QStringList *details)
{
    QStringList found;
    // The expected line picks the kind of comparison. The prefix includes its blank, so a bare
    // "state" is compared as an event line.
    if (!expected.startsWith(statePrefix)) {
        if (expected == actual)
            return true;
    } else if (!actual.startsWith(statePrefix)) {
        found << QStringLiteral("not a state line");
    } else {
        QJsonParseError error;
        const QJsonDocument e =
            QJsonDocument::fromJson(expected.mid(statePrefix.size()).toUtf8(), &error);
        if (!e.isObject()) {
            found << QStringLiteral("the expected state is no JSON object: ") + error.errorString();
        } else {
            const QJsonDocument a =
                QJsonDocument::fromJson(actual.mid(statePrefix.size()).toUtf8(), &error);
            if (!a.isObject())
                found << QStringLiteral("the state printed is no JSON object: ") +
                             error.errorString();
            else
                found = stateDifferences(e.object(), a.object());
        }
        // Both parse failures have put an entry in found, so an empty list here means the state
        // really carried what was asked.
        if (found.isEmpty())
            return true;
    }
    // Written only on a mismatch; for event lines that differ the list is empty.
    if (details)
        *details = found;
    return false;
}

std::optional<Mismatch> firstMismatch(const QList<ExpectedLine> &expected,
                                      const QStringList &actual)
{
    // Lines are paired up to the end of the shorter list; at most one of the two length checks
    // below can then apply. With two lines expected and one printed, the mismatch has index 1 and
    // no actual line.
    const qsizetype common = std::min(expected.size(), actual.size());
    for (qsizetype i = 0; i < common; ++i) {
        QStringList details;
        if (!lineMatches(expected.at(i).text, actual.at(i), &details))
            return Mismatch{i, expected.at(i), actual.at(i), details};
    }
    if (expected.size() > common)
        return Mismatch{common, expected.at(common), std::nullopt, {}};
    if (actual.size() > common)
        return Mismatch{common, std::nullopt, actual.at(common), {}};
    // An empty result means agreement, also when both lists are empty.
    return std::nullopt;
}

} // namespace tamzelo::drive::check
