// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// The controls of the two designs that the screens' code reaches by name,
// beside those that the race board names itself (`controlName` in the
// rules): each name is written here once, and the design tables and the
// screens both read it from here.
namespace RaceControl {
// The stop sign at the finish: the turn frames lie just under it, and so
// under every control.
inline constexpr char stopSign[] = "Image3";
// The frame that holds the choice of mode.
inline constexpr char modeFrame[] = "Frame1";
inline constexpr char designerButton[] = "Command9";
inline constexpr char exitButton[] = "Command10";
inline constexpr char editNamesButton[] = "Command11";
} // namespace RaceControl

namespace NameEntryControl {
inline constexpr char firstName[] = "Text1";
inline constexpr char secondName[] = "Text2";
inline constexpr char startButton[] = "Command1";
} // namespace NameEntryControl

} // namespace tamzelo
