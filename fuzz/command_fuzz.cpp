// SPDX-License-Identifier: GPL-3.0-or-later
// race-drive reads every line of a script through parseCommand, and outside
// checks write those scripts by hand. Whatever a line holds, reading it must
// not crash, must keep a typed text exactly as written, and must hand the
// generator only values it can draw.
#include "check.h"
#include "command.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tamzelo::drive;

bool hasSpace(std::string_view s)
{
    return s.find(' ') != std::string_view::npos;
}

struct LineCheck
{
    std::string_view line; // without its trailing CR

    void operator()(const NoCommand &) const { FUZZ_CHECK(line.empty()); }

    void operator()(const RandomCommand &command) const
    {
        FUZZ_CHECK(line.starts_with("random "));
        FUZZ_CHECK(!command.values.empty());
        for (float r : command.values)
            FUZZ_CHECK(std::isfinite(r) && r >= 0.0f && r < 1.0f);
    }

    void operator()(const TypeCommand &command) const
    {
        FUZZ_CHECK(!command.screen.empty() && !command.control.empty());
        FUZZ_CHECK(command.screen.find('.') == std::string::npos && !hasSpace(command.screen));
        FUZZ_CHECK(!hasSpace(command.control));
        // The text is the rest of the line after the one space, as typed.
        FUZZ_CHECK(line.ends_with(command.text));
        const std::string target = "type " + command.screen + "." + command.control;
        FUZZ_CHECK(line == target + " " + command.text || (command.text.empty() && line == target));
    }

    void operator()(const ClickCommand &command) const
    {
        FUZZ_CHECK(!command.screen.empty() && !command.control.empty());
        FUZZ_CHECK(command.screen.find('.') == std::string::npos);
        FUZZ_CHECK(line == "click " + command.screen + "." + command.control);
    }

    void operator()(const GrabCommand &command) const
    {
        FUZZ_CHECK(!command.screen.empty() && !command.file.empty());
        FUZZ_CHECK(command.screen.find('.') == std::string::npos && !hasSpace(command.screen));
        FUZZ_CHECK(!hasSpace(command.control));
        const std::string target =
            command.control.empty() ? command.screen : command.screen + "." + command.control;
        FUZZ_CHECK(line == "grab " + target + " " + command.file);
    }

    void operator()(const DoubleClickCommand &command) const
    {
        FUZZ_CHECK(!command.screen.empty() && !command.control.empty());
        FUZZ_CHECK(command.screen.find('.') == std::string::npos);
        FUZZ_CHECK(line == "doubleclick " + command.screen + "." + command.control);
    }

    void operator()(const KeyCommand &command) const
    {
        FUZZ_CHECK(!command.screen.empty() && !command.control.empty());
        FUZZ_CHECK(!hasSpace(command.screen) && !hasSpace(command.control));
        static constexpr const char *names[] = {"Return",  "Enter", "Tab",
                                                "Backtab", "Space", "Escape"};
        const std::string named = std::string("key ") + command.screen + "." + command.control +
                                  " " + names[static_cast<int>(command.key)];
        FUZZ_CHECK(line == (command.repeat ? named + " repeat" : named));
    }

    void operator()(const CloseCommand &command) const
    {
        FUZZ_CHECK(!command.screen.empty() && !hasSpace(command.screen));
        FUZZ_CHECK(line == "close " + command.screen);
    }

    // A space after the verb is taken as nothing more.
    void operator()(const DumpCommand &) const { FUZZ_CHECK(line == "dump" || line == "dump "); }

    void operator()(const BadCommand &command) const { FUZZ_CHECK(!command.reason.empty()); }
};

void checkLine(std::string_view line)
{
    const Command command = parseCommand(line);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    std::visit(LineCheck{line}, command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A script, cut into lines as race-drive cuts its standard input.
    const std::string_view script(reinterpret_cast<const char *>(data), size);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = script.find('\n', start);
        checkLine(script.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return 0;
}
