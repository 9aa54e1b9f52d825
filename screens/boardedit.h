// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

namespace tamzelo {

// A text box's edit as the board takes it. A box counts in UTF-16 code
// units and reports each edit as it is made; the board holds its texts in
// UTF-8 and is told which bytes an edit replaced, so that a key costs what
// it changes and not the length of the text.
struct BoardEdit
{
    std::size_t start = 0;  // the first byte of the board's text replaced
    std::size_t length = 0; // how many bytes from there
    std::string text;       // what replaces them

    bool operator==(const BoardEdit &) const = default;

    // The edit of `held`, the board's text before the edit, that the box
    // made: it replaced `removed` code units at `from` by `inserted`, and
    // its text is now `boxLength` code units long. What the edit replaced
    // is found from the text's end, which is where typing goes. None where
    // the held text does not reach that far, where a letter beyond 16 bits
    // is cut in half, and for an edit that changed nothing: the box's whole
    // text is then taken as it stands.
    static std::optional<BoardEdit> of(const std::string &held, qsizetype boxLength, qsizetype from,
                                       qsizetype removed, const QString &inserted);
};

} // namespace tamzelo
