// SPDX-License-Identifier: GPL-3.0-or-later
// transcript-check: plays one scenario through race-drive and holds the
// transcript against the expected one. Exit 0 when they agree, 1 when they
// do not (with a report of where), 2 when the check itself cannot run.
#include "transcriptcheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>
#include <optional>

using namespace tamzelo::drive::check;

namespace {

// Long enough for a slow machine; a run that takes this long hangs.
constexpr int timeoutMs = 60'000;

void print(const QString &text)
{
    std::cout << text.toStdString() << '\n';
}

// An empty file gives an empty array, not nullopt, so callers can tell it from one that could not
// be read.
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "transcript-check: cannot read " << path.toStdString() << ": "
                  << file.errorString().toStdString() << '\n';
        return std::nullopt;
    }
    return file.readAll();
}

void printTranscript(const QStringList &transcript, const QByteArray &errors)
{
    print(QStringLiteral("--- actual transcript (%1 lines) ---").arg(transcript.size()));
    // Numbered from 1, like the line number in printMismatch, so the reported line can be found
    // here.
    for (qsizetype i = 0; i < transcript.size(); ++i)
        print(QStringLiteral("%1: %2").arg(i + 1, 3).arg(transcript.at(i)));
    if (!errors.isEmpty()) {
        print(QStringLiteral("--- race-drive standard error ---"));
        std::cout << errors.toStdString();
        // Error output may stop in the middle of a line; this keeps later output off that line.
        if (!errors.endsWith('\n'))
            std::cout << '\n';
    }
}

void printMismatch(const Mismatch &mismatch)
{
    print(QStringLiteral("transcript line %1 differs").arg(mismatch.index + 1));
    // firstMismatch fills in at least one of expected and actual; whichever is missing shows which
    // side ended first.
    if (mismatch.expected)
        print(QStringLiteral("  expected (expected file line %1): %2")
                  .arg(mismatch.expected->fileLine)
                  .arg(mismatch.expected->text));
    else
        print(QStringLiteral("  expected: nothing more"));
    print(mismatch.actual ? QStringLiteral("  actual:   ") + *mismatch.actual
                          : QStringLiteral("  actual:   nothing more (the transcript ended)"));
    for (const QString &detail : mismatch.details)
        print(QStringLiteral("    ") + detail);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::cerr << "usage: transcript-check <race-drive> <scenario.drive> <scenario.expected>\n";
        return 2;
    }
    // Both files are read before either result is tested, so two unreadable files are both
    // reported in one run.
    const std::optional<QByteArray> scenario = readWhole(args.at(2));
    const std::optional<QByteArray> expectedFile = readWhole(args.at(3));
    if (!scenario || !expectedFile)
        return 2;

    QProcess drive;
    // race-drive picks its own offscreen screen of a known size only when
    // no platform is named; one inherited from the caller would change the
    // placements.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    drive.setProcessEnvironment(environment);
    drive.start(args.at(1), {});
    // A program that cannot be started says nothing about the game, so this is status 2 and not 1.
    if (!drive.waitForStarted()) {
        std::cerr << "transcript-check: cannot start " << args.at(1).toStdString() << ": "
                  << drive.errorString().toStdString() << '\n';
        return 2;
    }
    drive.write(scriptWithoutComments(*scenario));
    // The channel closes once the pending script is written. That end of input stops race-drive's
    // loop even when the script does not end the program itself.
    drive.closeWriteChannel();

    bool failed = false;
    // The wait also feeds the script in and collects the output, so a long transcript does not
    // block race-drive on a full pipe.
    if (!drive.waitForFinished(timeoutMs)) {
        drive.kill();
        // The killed process must be gone before its output is read below.
        drive.waitForFinished();
        print(QStringLiteral("race-drive did not finish within %1 s").arg(timeoutMs / 1000));
        // The exit status is tested first, since an exit code means something only after a normal
        // exit.
        failed = true;
    } else if (drive.exitStatus() != QProcess::NormalExit || drive.exitCode() != 0) {
        print(drive.exitStatus() == QProcess::NormalExit
                  ? QStringLiteral("race-drive exited with status %1, not 0").arg(drive.exitCode())
                  : QStringLiteral("race-drive crashed"));
        failed = true;
    }

    // Read after a timeout or crash too: the lines printed until then are still compared and show
    // how far the run came.
    const QStringList transcript = transcriptLines(drive.readAllStandardOutput());
    const QByteArray errors = drive.readAllStandardError();
    const QList<ExpectedLine> expected = expectedLines(*expectedFile);
    if (const std::optional<Mismatch> mismatch = firstMismatch(expected, transcript)) {
        printMismatch(*mismatch);
        failed = true;
    }
    // One report covers each kind of failure, so a run whose lines all match but which exits with
    // 3 still prints its transcript. Agreement prints nothing.
    if (failed) {
        printTranscript(transcript, errors);
        return 1;
    }
    return 0;
}
