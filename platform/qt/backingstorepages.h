// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tamzelo {

// Sets a window's backing store up at the window's size ahead of its first
// paint, with every page of its memory in place. A new window's backing
// store is fresh memory (on X11 an image shared with the X server) that the
// kernel hands out page by page as the first paint writes to it: for a
// window of most of a large screen that takes longer than the paint itself.
// Here a few threads put the pages in place at once, each its own part,
// before this returns. Nothing is drawn and nothing is shown. Nothing
// happens where the window has no backing store or the system offers no
// way to do it.
void prepareBackingStorePages(QWidget &window);

} // namespace tamzelo
