// Reading a driver script: one line at a time, however long the input (a line past the bound
// is never held whole), and the words of a line.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace driver {

enum class LineRead { Line, End, TooLong };

// One line without its end (\n or \r\n). Holds at most kMaxLineBytes + 1 bytes of it, however
// long it is: a longer line stops the run, so the rest is never read.
LineRead readLine(std::istream& in, std::string& line);

// Splits off the next word; `rest` keeps what follows the single separating space.
std::string_view nextWord(std::string_view& rest);

bool blank(std::string_view s);

}  // namespace driver
