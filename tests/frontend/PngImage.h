// A PNG read back into memory, for checking what a screenshot shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend_tests {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb at(int x, int y) const;
};

// Throws std::runtime_error when the file is not a readable PNG.
PngImage readPng(const std::string& path);

// Each channel within `tolerance` of the other's.
bool near(Rgb a, Rgb b, int tolerance = 8);

}  // namespace frontend_tests
