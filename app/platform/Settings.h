// The window's own settings, kept between runs in `ajustes.ini` in the data folder, apart from
// the save (datos.dat holds the game's progress in the game's format, and nothing else): the
// window's place and size, whether the sound is off, and whether the player wants less motion
// (reducedMotion=1, written by hand: the scene's transitions then fade instead of moving). A
// few lines of `key=value`:
//
//   # JuegoQuiz: the window and the sound, kept between runs
//   x=100
//   y=40
//   width=540
//   height=960
//   muted=0
//
// Read tolerantly: blank lines and lines starting with '#' are skipped, a key this version
// does not know is passed over (a later version's), and anything else that is not right (a
// line without '=', a key twice, a value that is not a number in range, the window given in
// part, more than kMaxSettingsBytes) makes the whole file be ignored, with the reason. The
// numbers are only the file's: where the window opens is decided against the screens
// (app/frontend/WindowPlace.h), so a file never puts a window off-screen or makes it huge.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kSettingsFileName = "ajustes.ini";
inline constexpr std::size_t kMaxSettingsBytes = 4096;
// Coordinates and sizes beyond this are no screen's.
inline constexpr int kMostSettingsCoordinate = 1'000'000;

struct WindowBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowBox&) const = default;
};

struct Settings {
  std::optional<WindowBox> window;
  std::optional<bool> muted;
  // Fades instead of movement (reducedMotion=1): the player's choice, written by hand.
  std::optional<bool> reducedMotion;
  bool operator==(const Settings&) const = default;
};

// The settings in `text`, or nothing with the reason in `why` (the text quoted through
// host::echo).
std::optional<Settings> parseSettings(std::string_view text, std::string& why);
// The file's text for `settings`; parseSettings reads it back as it was.
std::string formatSettings(const Settings& settings);

}  // namespace platform
