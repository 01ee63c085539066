// Where the front end's one-line reports go (no display, no audio device, an unknown clip).
// They are for the person running the game, so by default they go to standard error with the
// program's name in front; tests pass their own function to read them.
#pragma once

#include <functional>
#include <string_view>

namespace frontend {

using LogFn = std::function<void(std::string_view line)>;

// Writes "juegoquiz: <line>" and a newline to standard error.
void logToStderr(std::string_view line);

}  // namespace frontend
