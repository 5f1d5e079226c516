#pragma once
// Text from files and command lines made safe to show on a terminal: a script line or a file
// name holding escape codes must not move the cursor, retitle the window or change colours.
#include <string>
#include <string_view>

namespace command_line {

// Control characters (C0, DEL, and the C1 ones written in UTF-8) as \xNN, or as \t \r \n; a
// backslash as \\. Everything else as it is.
std::string EscapedForTerminal(std::string_view text);
// The same, line by line: the line breaks of a message of several lines are kept.
std::string EscapedLines(std::string_view text);

}  // namespace command_line
