#include "app/platform/Settings.h"

#include <charconv>
#include <set>

#include "host/Echo.h"

namespace platform {

namespace {

constexpr std::size_t kQuoted = 40;

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool readInt(std::string_view value, int lowest, int& out) {
  int n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (error != std::errc() || end != value.data() + value.size()) return false;
  if (n < lowest || n > kMostSettingsCoordinate) return false;
  out = n;
  return true;
}

}  // namespace

std::optional<Settings> parseSettings(std::string_view text, std::string& why) {
  if (text.size() > kMaxSettingsBytes) {
    why = "larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
    return std::nullopt;
  }
  Settings s;
  WindowBox box;
  int windowKeys = 0;
  std::set<std::string, std::less<>> seen;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto bad = [&](const std::string& what) {
      why = "line " + std::to_string(lineNumber) + ": " + what;
      return std::nullopt;
    };
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return bad("no '=' in " + host::echo(line, kQuoted));
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (!seen.emplace(key).second) return bad(host::echo(key, kQuoted) + " given twice");
    int* number = nullptr;
    int lowest = -kMostSettingsCoordinate;
    if (key == "x") number = &box.x;
    if (key == "y") number = &box.y;
    if (key == "width") number = &box.width, lowest = 1;
    if (key == "height") number = &box.height, lowest = 1;
    if (number) {
      if (!readInt(value, lowest, *number))
        return bad(std::string(key) + " is not a number from " + std::to_string(lowest) + " to " +
                   std::to_string(kMostSettingsCoordinate) + ": " + host::echo(value, kQuoted));
      ++windowKeys;
    } else if (key == "muted") {
      if (value != "0" && value != "1")
        return bad("muted is neither 0 nor 1: " + host::echo(value, kQuoted));
      s.muted = value == "1";
    } else if (key == "reducedMotion") {
      if (value != "0" && value != "1")
        return bad("reducedMotion is neither 0 nor 1: " + host::echo(value, kQuoted));
      s.reducedMotion = value == "1";
    }
    // Any other key is a later version's: passed over.
  }
  if (windowKeys == 4) {
    s.window = box;
  } else if (windowKeys > 0) {
    why = "the window is given in part (x, y, width and height go together)";
    return std::nullopt;
  }
  return s;
}

std::string formatSettings(const Settings& s) {
  std::string text = "# JuegoQuiz: the window and the sound, kept between runs\n";
  if (s.window) {
    text += "x=" + std::to_string(s.window->x) + "\n";
    text += "y=" + std::to_string(s.window->y) + "\n";
    text += "width=" + std::to_string(s.window->width) + "\n";
    text += "height=" + std::to_string(s.window->height) + "\n";
  }
  if (s.muted) text += std::string("muted=") + (*s.muted ? "1" : "0") + "\n";
  if (s.reducedMotion)
    text += std::string("reducedMotion=") + (*s.reducedMotion ? "1" : "0") + "\n";
  return text;
}

}  // namespace platform
