// The exit codes of every program of the project (juegoquiz, juegoquiz-save, the scene
// generator), so that a script can tell what went wrong without reading the message.
// docs/exit-codes.md lists them for users.
#pragma once

namespace app {

// Done: the game was played and closed, the file is valid, the command ran.
inline constexpr int kExitOk = 0;
// What was asked could not be done: a file that cannot be read or does not load, a scene that
// does not check, no display, a data folder that cannot be used.
inline constexpr int kExitFailed = 1;
// The request itself is wrong: a bad command line, a bad line in a driver script.
inline constexpr int kExitUsage = 2;
// Another JuegoQuiz is already playing on the same data folder.
inline constexpr int kExitInUse = 3;

}  // namespace app
