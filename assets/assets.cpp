// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"

namespace tamzelo {

QIcon applicationIcon()
{
    // Made once a run from the vector picture; Qt draws each size only when
    // a desktop first asks for it, so start-up renders nothing.
    static const QIcon icon(picturePath("icon.svg"));
    return icon;
}

QString picturePath(const char *fileName)
{
    return QStringLiteral(":/pictures/") + QString::fromLatin1(fileName);
}

} // namespace tamzelo
