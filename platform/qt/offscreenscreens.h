// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

namespace tamzelo {

// The screens of Qt's offscreen platform, for the programs that choose their
// own: the platform reads them from a file named in QT_QPA_PLATFORM, whose
// arguments Qt splits at every ':', a Windows path's drive letter among
// them. So the file is named by its bare name, and its folder is the current
// directory while the application starts.
class OffscreenScreens
{
public:
    // Before the application exists: writes the screens' JSON to a temporary
    // file and names it in QT_QPA_PLATFORM. False when it cannot be written;
    // nothing is changed then.
    bool choose(const QByteArray &json);

    // Right after the application is created, which has read the file: the
    // current directory is given back and the file removed, so that a run
    // ended by a signal leaves nothing behind.
    void release();

private:
    QTemporaryFile m_file;
    QString m_previousDirectory;
};

} // namespace tamzelo
