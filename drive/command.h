// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tamzelo::drive {

// One line of a driver script, read but not yet carried out.
struct RandomCommand
{
    std::vector<float> values;
};
struct TypeCommand
{
    std::string screen;
    std::string control;
    std::string text;
};
struct ClickCommand
{
    std::string screen;
    std::string control;
};
// The window, or one control of it, written to a PNG file.
struct GrabCommand
{
    std::string screen;
    std::string control; // empty for the whole window
    std::string file;
};
struct DoubleClickCommand
{
    std::string screen;
    std::string control;
};
// The keys a script can press: each names one key of the keyboard.
enum class DriveKey { Return, Enter, Tab, Backtab, Space, Escape };
struct KeyCommand
{
    std::string screen;
    std::string control;
    DriveKey key = DriveKey::Return;
    bool repeat = false; // sent as the keyboard's auto-repeat sends a held key
};
struct CloseCommand
{
    std::string screen;
};
struct DumpCommand
{
};
struct NoCommand // a blank line
{
};
struct BadCommand
{
    std::string reason;
};

using Command =
    std::variant<NoCommand, RandomCommand, TypeCommand, ClickCommand, DoubleClickCommand,
                 KeyCommand, GrabCommand, CloseCommand, DumpCommand, BadCommand>;

// Reads one line (without its line end; a trailing CR is dropped here). Any
// text gives a command or a reason why it is not one; nothing throws.
Command parseCommand(std::string_view line);

} // namespace tamzelo::drive
