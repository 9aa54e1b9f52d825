// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace tamzelo::drive {

namespace {

// Turns one line of a driver script into a Command value without running anything. parseCommand
// takes the verb off the front with firstWord, which moves the rest on past one space, and each
// verb then reads that rest in its own way. splitTarget and parseRandom check the parts, and a
// line that fails becomes a BadCommand carrying the reason. Nothing is kept from one line to the
// next.
std::string_view firstWord(std::string_view &rest)
{
    const std::size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    // Only one space is dropped, so "a  b" gives "a", then an empty word, then "b". The type verb
    // needs this to keep leading spaces in its text.
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

// "<screen>.<control>", split at the first dot.
bool splitTarget(std::string_view target, std::string &screen, std::string &control)
{
    const std::size_t dot = target.find('.');
    // Both halves must hold something. Later dots stay in the control's name: "a.b.c" gives "a"
    // and "b.c".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size())
        return false;
    screen = target.substr(0, dot);
    control = target.substr(dot + 1);
    return true;
}

// A random value as the generator will draw it: single precision, and still
// below 1 where the decimal rounds up to 1 in single precision.
bool parseRandom(std::string_view word, float &value)
{
    double d = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), d);
    // The number must fill the whole word, so "0.5x" is refused. The range test is written negated
    // so that "nan", which from_chars accepts, fails it too.
    if (error != std::errc{} || end != word.data() + word.size() || !(d >= 0.0 && d < 1.0))
        return false;
    value = static_cast<float>(d);
    // 0.99999999 passes the range test as a double but becomes 1.0f, so it is moved down to the
    // largest float below 1.
    if (value >= 1.0f)
        value = std::nextafter(1.0f, 0.0f);
    return true;
}

// clang-format off
constexpr std::pair<std::string_view, DriveKey> keyNames[] = {
    {"Return",  DriveKey::Return},
    {"Enter",   DriveKey::Enter},
    {"Tab",     DriveKey::Tab},
    {"Backtab", DriveKey::Backtab},
    {"Space",   DriveKey::Space},
    {"Escape",  DriveKey::Escape},
};
// clang-format on

} // namespace

Command parseCommand(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // A line of spaces alone is not blank: its verb is empty and it ends as an unknown command.
    if (line.empty())
        return NoCommand{};

    std::string_view rest = line;
    const std::string_view verb = firstWord(rest);

    if (verb == "random") {
        RandomCommand command;
        while (!rest.empty()) {
            const std::string_view word = firstWord(rest);
            // Repeated spaces give empty words. Each one still shortens the rest, so the loop
            // ends.
            if (word.empty())
                continue;
            float value = 0;
            // One bad value refuses the whole line, the good values before it included.
            if (!parseRandom(word, value))
                return BadCommand{"not a random value with 0 <= r < 1: " + std::string(word)};
            command.values.push_back(value);
        }
        if (command.values.empty())
            return BadCommand{"random needs at least one value"};
        return command;
    }
    if (verb == "type") {
        // The text is everything after the one space that follows the
        // control's name, spaces included, and may be empty.
        TypeCommand command;
        const std::string_view target = firstWord(rest);
        if (!splitTarget(target, command.screen, command.control))
            return BadCommand{"type needs <screen>.<control>"};
        command.text = rest;
        return command;
    }
    if (verb == "click") {
        ClickCommand command;
        // The rest is not cut at a space, so in "click a.b c" the control's name is "b c".
        if (!splitTarget(rest, command.screen, command.control))
            return BadCommand{"click needs <screen>.<control>"};
        return command;
    }
    if (verb == "grab") {
        // The file is everything after the one space that follows the
        // target, so a path may hold spaces.
        GrabCommand command;
        const std::string_view target = firstWord(rest);
        if (target.empty() || rest.empty())
            return BadCommand{"grab needs <screen>[.<control>] <file>"};
        // Without a dot the target is a whole window, and the control stays empty to say so.
        if (target.find('.') == std::string_view::npos)
            command.screen = target;
        else if (!splitTarget(target, command.screen, command.control))
            return BadCommand{"grab needs <screen>[.<control>] <file>"};
        command.file = rest;
        return command;
    }
    if (verb == "doubleclick") {
        DoubleClickCommand command;
        if (!splitTarget(rest, command.screen, command.control))
            return BadCommand{"doubleclick needs <screen>.<control>"};
        return command;
    }
    if (verb == "key") {
        KeyCommand command;
        const std::string_view usage = "key needs <screen>.<control> <key> [repeat]";
        if (!splitTarget(firstWord(rest), command.screen, command.control))
            return BadCommand{std::string(usage)};
        // Kept because "Return" and "Return " both leave the rest empty afterwards. Only the
        // length, 6 against 7, shows the blank that must be followed by "repeat".
        const std::string_view afterTarget = rest;
        const std::string_view name = firstWord(rest);
        // A blank after the key's name must be followed by "repeat".
        const bool moreAfterName = afterTarget.size() > name.size();
        const auto *known = std::find_if(std::begin(keyNames), std::end(keyNames),
                                         [name](const auto &k) { return k.first == name; });
        // Tested before the lookup's result, so that a missing key gets the usage text and not
        // "unknown key".
        if (name.empty())
            return BadCommand{std::string(usage)};
        if (known == std::end(keyNames))
            return BadCommand{"unknown key: " + std::string(name)};
        command.key = known->second;
        if (rest == "repeat")
            command.repeat = true;
        else if (moreAfterName)
            return BadCommand{std::string(usage)};
        return command;
    }
    if (verb == "close") {
        if (rest.empty() || rest.find(' ') != std::string_view::npos)
            return BadCommand{"close needs <screen>"};
        return CloseCommand{std::string(rest)};
    }
    if (verb == "dump") {
        if (!rest.empty())
            return BadCommand{"dump takes nothing"};
        return DumpCommand{};
    }
    return BadCommand{"unknown command: " + std::string(verb)};
}

} // namespace tamzelo::drive
