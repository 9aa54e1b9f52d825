// SPDX-License-Identifier: GPL-3.0-or-later
// race-drive's grab writes what the game draws, at the size of the screen
// named in QT_QPA_PLATFORM, so that outside checks can look at any caption.
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test runs a script through a fresh race-drive process and judges it by its standard output,
// its exit status and the image files it leaves. play describes one screen in a file, points
// QT_QPA_PLATFORM at it and returns what the process printed. The images go into the same
// temporary directory as that file, so the directory must outlive the checks. The start script has
// to run before form2 can be grabbed, since form2 does not exist until then.
struct Played
{
    QString out;
    int status = -1;
};

// Plays a script on an offscreen screen of that size and pixel ratio.
Played play(const QTemporaryDir &dir, int width, int height, int dpr, const QString &script)
{
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1,)"
                              R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                              R"( "dpr": %3}]})")
                   .arg(width)
                   .arg(height)
                   .arg(dpr)
                   .toUtf8());
    file.close();
    // Named from the folder it is in: Qt splits the platform's arguments at
    // every ':', a drive letter's among them.
    QProcess drive;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + QFileInfo(config).fileName());
    drive.setProcessEnvironment(env);
    drive.setWorkingDirectory(dir.path());
    drive.start(QStringLiteral(RACE_DRIVE), {});
    drive.write(script.toUtf8());
    drive.closeWriteChannel();
    EXPECT_TRUE(drive.waitForFinished(60000));
    return {QString::fromUtf8(drive.readAllStandardOutput()), drive.exitCode()};
}

// The random values are queued before the click that follows them. The last line is ended, so a
// test can append its own commands directly.
const QString start = QStringLiteral("type Form1.Text1 علي\ntype Form1.Text2 يحيى\n"
                                     "click Form1.Command1\nrandom 0.35 0.45 0.05 0.85\n"
                                     "click form2.Option1\n");

TEST(Grab, WritesTheWindowAndOneControlInDevicePixels)
{
    struct Case
    {
        int width, height, dpr;
    };
    for (const Case c : {Case{3840, 2160, 1}, Case{800, 600, 2}}) {
        SCOPED_TRACE(c.width);
        QTemporaryDir dir;
        const QString race = dir.filePath(QStringLiteral("race.png"));
        // The blank in the path is not quoted, so grab must take the rest of the line as the file
        // name.
        const QString button = dir.filePath(QStringLiteral("button with space.png"));
        const Played run = play(
            dir, c.width, c.height, c.dpr,
            start + QStringLiteral("grab form2 %1\ngrab form2.Command2 %2\n").arg(race, button));
        EXPECT_EQ(run.status, 0);
        // grab prints nothing; the race window covers the screen.
        EXPECT_TRUE(
            run.out.endsWith(QStringLiteral("place 0 0 %1 %2\n").arg(c.width).arg(c.height)))
            << run.out.toStdString();
        const QImage window(race);
        // The place line counts pixels before the ratio, the image after it: 800 x 600 at 2 gives
        // 1600 x 1200.
        EXPECT_EQ(window.size(), QSize(c.width, c.height) * c.dpr);
        const QImage control(button);
        ASSERT_FALSE(control.isNull());
        // The answer button is a fifth or so of the window's width.
        EXPECT_GT(control.width(), window.width() / 6);
        // In the window 3840 pixels wide, this allows widths from 641 to 1279.
        EXPECT_LT(control.width(), window.width() / 3);
        // Not empty: its ground and the name's letters are there.
        EXPECT_GT(control.pixelColor(control.width() / 2, 3).alpha(), 0);
    }
}

TEST(Grab, RefusesWhatCannotBeSeen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.png"));
    const Played run = play(dir, 800, 600, 1,
                            QStringLiteral("grab form2 %1\ngrab Form1.Text9 %1\ngrab Form1\n"
                                           "grab Form3 %1\n")
                                    .arg(file) +
                                start + QStringLiteral("grab form2.Text7 %1\n").arg(file));
    // The four errors must stand together and in order, so a refused command does not stop the
    // script.
    EXPECT_TRUE(run.out.contains(QStringLiteral("error screen does not exist: form2\n"
                                                "error unknown control: Form1.Text9\n"
                                                "error grab needs <screen>[.<control>] <file>\n"
                                                "error unknown screen: Form3\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("error hidden control: form2.Text7\n")))
        << run.out.toStdString();
    // Each refused grab that names a file names this one, so one look covers them.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
