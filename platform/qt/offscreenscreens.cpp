// SPDX-License-Identifier: GPL-3.0-or-later
#include "offscreenscreens.h"

#include <QDir>
#include <QFileInfo>

namespace tamzelo {

bool OffscreenScreens::choose(const QByteArray &json)
{
    // Flushed because the platform reads the file by its name and would miss bytes still buffered
    // here.
    if (!m_file.open() || m_file.write(json) != json.size() || !m_file.flush())
        return false;
    const QFileInfo file(m_file.fileName());
    m_previousDirectory = QDir::currentPath();
    if (!QDir::setCurrent(file.absolutePath()))
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    return true;
}

void OffscreenScreens::release()
{
    // Empty if choose() failed while writing or release() has already run; the current directory
    // then stays as it is.
    if (!m_previousDirectory.isEmpty())
        QDir::setCurrent(m_previousDirectory);
    m_previousDirectory.clear();
    if (m_file.isOpen())
        m_file.remove();
}

} // namespace tamzelo
