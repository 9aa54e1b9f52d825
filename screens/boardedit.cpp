// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardedit.h"

#include <utility>

namespace tamzelo {

namespace {

// The byte of a UTF-8 text that lies `units` UTF-16 code units before byte
// `end`; npos where the text does not reach so far or has no letter
// boundary there.
std::size_t utf8Back(const std::string &text, std::size_t end, qsizetype units)
{
    if (end == std::string::npos)
        return end;
    std::size_t at = end;
    while (units > 0) {
        if (at == 0)
            return std::string::npos;
        do
            --at;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
        // Letters of four bytes are beyond 16 bits: two code units.
        units -= (static_cast<unsigned char>(text[at]) & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units < 0 ? std::string::npos : at;
}

} // namespace

std::optional<BoardEdit> BoardEdit::of(const std::string &held, qsizetype boxLength, qsizetype from,
                                       qsizetype removed, const QString &inserted)
{
    const qsizetype after = boxLength - from - inserted.size();
    const std::size_t end = utf8Back(held, held.size(), after);
    const std::size_t start = utf8Back(held, end, removed);
    std::string added = inserted.toStdString();
    // Half a letter beyond 16 bits has no UTF-8 of its own.
    if (start == std::string::npos || (removed == 0 && inserted.isEmpty()) ||
        QString::fromStdString(added) != inserted)
        return std::nullopt;
    return BoardEdit{start, end - start, std::move(added)};
}

} // namespace tamzelo
