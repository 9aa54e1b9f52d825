// SPDX-License-Identifier: GPL-3.0-or-later
// The game's messages as the screen shows them, on a virtual X screen with a
// window manager (started by under-window-manager.sh --screen-file): where a
// box's text lies, the screen shows dark letters on a light ground, not a
// hole. The screen is read from the X server's frame buffer, the file in
// which it keeps what it shows. Another program's image of the root window
// is no witness: there a box of the game that lies wholly over another of
// its windows comes out black, though the frame buffer shows it drawn.
#include "cuerouter.h"
#include "eventwait.h"
#include "game.h"
#include "messagebox.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "windowservices.h"

#include "appsetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace tamzelo {
namespace {

class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

// What the screen shows in a rectangle (in screen pixels): how many of its
// pixels are dark as letters, and how many light as a box's ground. Read
// from the server's frame buffer file, an X window dump of the screen.
struct Ink
{
    int dark = 0;
    int light = 0;
    int all = 0;
};

std::optional<Ink> inkOnScreen(const QString &file, const QRect &area)
{
    QFile dump(file);
    if (!dump.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = dump.readAll();
    // The dump's header: big-endian 32-bit fields, then the colour table.
    const auto field = [&](int index) {
        return qFromBigEndian<quint32>(bytes.constData() + 4 * index);
    };
    if (bytes.size() < 100)
        return std::nullopt;
    const quint32 headerSize = field(0);
    const quint32 width = field(4);
    const quint32 height = field(5);
    const quint32 byteOrder = field(7);
    const quint32 bitsPerPixel = field(11);
    const quint32 bytesPerLine = field(12);
    const quint32 colours = field(19);
    const qsizetype start = headerSize + 12 * qsizetype(colours);
    if (bitsPerPixel != 32 || bytes.size() < start + qsizetype(bytesPerLine) * height)
        return std::nullopt;
    const QRect inside = area & QRect(0, 0, int(width), int(height));
    Ink ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const char *at = bytes.constData() + start + qsizetype(y) * bytesPerLine + 4 * x;
            const quint32 pixel =
                byteOrder == 0 ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
            const int grey = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
            ink.dark += grey < 96 ? 1 : 0;
            ink.light += grey > 192 ? 1 : 0;
            ++ink.all;
        }
    }
    return ink;
}

enum class Kind { Refusal, EmptyAnswer, Winner };

struct OnScreenCase
{
    const char *name;
    Kind kind;
};

void PrintTo(const OnScreenCase &c, std::ostream *out)
{
    *out << c.name;
}

// Opens each message as a child meets it, reads the screen where its text
// lies once the window manager has framed it and it has settled, and
// answers it with OK.
class ReadingServices : public RecordingServices
{
public:
    void showMessage(const std::string &text) override
    {
        RecordingServices::showMessage(text);
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            waitFor([box] {
                return box->windowHandle() && box->windowHandle()->isExposed() &&
                       box->windowHandle()->frameGeometry() != box->geometry();
            });
            // The place settled, and what was posted for it painted.
            QRect last;
            int still = 0;
            waitFor([&] {
                const QRect now = box->windowHandle()->frameGeometry();
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= 6;
            });
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                const QRect onScreen(label->mapToGlobal(QPoint(0, 0)), label->size());
                const qreal ratio = box->devicePixelRatioF();
                const QRect pixels(
                    QPoint(qRound(onScreen.left() * ratio), qRound(onScreen.top() * ratio)),
                    onScreen.size() * ratio);
                ink = inkOnScreen(qEnvironmentVariable("TAMZELO_SCREEN_FILE"), pixels);
            }
            box->button(QMessageBox::Ok)->click();
        });
        showModalMessage(QApplication::activeWindow(), QString::fromStdString(text));
    }

    std::optional<Ink> ink;
};

class MessagesOnScreen : public ::testing::TestWithParam<OnScreenCase>
{
protected:
    void SetUp() override
    {
        game.showNameEntry();
        NameEntryScreen *names = game.nameEntry();
        ASSERT_TRUE(waitFor([names] {
            return names->windowHandle() && names->windowHandle()->isExposed() &&
                   names->frameGeometry() != names->geometry();
        })) << "no window manager framed the name entry window";
    }

    ReadingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
};

TEST_P(MessagesOnScreen, TheScreenShowsTheBoxsText)
{
    const Kind kind = GetParam().kind;
    NameEntryScreen *names = game.nameEntry();
    QWidget *over = names;
    if (kind != Kind::Refusal) {
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("سارة"));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        ASSERT_NE(game.race(), nullptr);
        services.queueDraws({3, 4, 6, 2}, 1);
        game.race()->control<QRadioButton>(QStringLiteral("Option1"))->click();
        over = game.race();
    }
    // The window manager hands the window the keyboard, once asked.
    ASSERT_TRUE(waitFor([&] {
        if (QApplication::activeWindow() == over)
            return true;
        over->activateWindow();
        return false;
    }));
    switch (kind) {
    case Kind::Refusal:
        // Both names left empty.
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        break;
    case Kind::EmptyAnswer:
        game.race()->control<QPushButton>(QStringLiteral("Command2"))->click();
        break;
    case Kind::Winner:
        services.queueDraws({1, 2}, 0);
        game.race()->board().setLeftEdge(Runner::Image2, 8400.0f);
        game.race()->board().setText(TextBox::Text6, "8");
        game.race()->control<QPushButton>(QStringLiteral("Command2"))->click();
        break;
    }
    ASSERT_TRUE(services.ink.has_value()) << "the box was not read off the screen";
    const Ink &ink = *services.ink;
    ASSERT_GT(ink.all, 0);
    // Letters: some of the text's place is ink, most of it ground.
    EXPECT_GT(ink.dark, ink.all / 100) << "no letters on the screen where the text lies";
    EXPECT_GT(ink.light, ink.all / 2) << "no light ground on the screen where the text lies";
}

INSTANTIATE_TEST_SUITE_P(EachMessage, MessagesOnScreen,
                         ::testing::Values(OnScreenCase{"Refusal", Kind::Refusal},
                                           OnScreenCase{"EmptyAnswer", Kind::EmptyAnswer},
                                           OnScreenCase{"Winner", Kind::Winner}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tamzelo

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("TAMZELO_SCREEN_FILE")) {
        std::fputs("skipped: no frame buffer file of the screen "
                   "(run under under-window-manager.sh --screen-file)\n",
                   stderr);
        return 77;
    }
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    return RUN_ALL_TESTS();
}
