#include "web/standin/Placeholder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace standin {

Letterbox Letterbox::fit(int width, int height) {
  Letterbox box;
  box.scale = std::max(0.0f, std::min(width / kCanvasWidth, height / kCanvasHeight));
  box.offsetX = std::round((width - kCanvasWidth * box.scale) / 2);
  box.offsetY = std::round((height - kCanvasHeight * box.scale) / 2);
  return box;
}

Rect Letterbox::toOutput(Rect r) const {
  return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
}

bool Letterbox::toCanvas(float x, float y, float& cx, float& cy) const {
  if (scale <= 0) return false;
  cx = (x - offsetX) / scale;
  cy = (y - offsetY) / scale;
  return cx >= 0 && cy >= 0 && cx < kCanvasWidth && cy < kCanvasHeight;
}

// Only one kind of shape waits at a time, so that flushing keeps the drawing order.
void Painter::rect(Rect canvasRect, WebColour c) {
  if (!indices_.empty()) flush();
  Rect o = box_.toOutput(canvasRect);
  // Whole pixels, as the desktop snaps unturned rectangles.
  float x0 = std::round(o.x), y0 = std::round(o.y);
  float x1 = std::round(o.x + o.w), y1 = std::round(o.y + o.h);
  rects_.push_back({x0, y0, x1 - x0, y1 - y0, c});
}

namespace {
int segmentsFor(float outputRadius) {
  return std::clamp(static_cast<int>(outputRadius / 2), 12, 96);
}
}  // namespace

void Painter::disc(float cx, float cy, float r, WebColour centre, WebColour rim) {
  if (!rects_.empty()) flush();
  const float ox = box_.offsetX + cx * box_.scale, oy = box_.offsetY + cy * box_.scale;
  const float orad = r * box_.scale;
  const int n = segmentsFor(orad);
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({ox, oy, centre});
  for (int k = 0; k < n; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
    vertices_.push_back({ox + orad * std::cos(a), oy + orad * std::sin(a), rim});
  }
  for (int k = 0; k < n; ++k) {
    indices_.insert(indices_.end(), {first, first + 1 + static_cast<std::uint32_t>(k),
                                     first + 1 + static_cast<std::uint32_t>((k + 1) % n)});
  }
}

void Painter::ring(float cx, float cy, float inner, float outer, WebColour c) {
  if (!rects_.empty()) flush();
  const float ox = box_.offsetX + cx * box_.scale, oy = box_.offsetY + cy * box_.scale;
  const int n = segmentsFor(outer * box_.scale);
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (int k = 0; k < n; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
    const float ca = std::cos(a), sa = std::sin(a);
    vertices_.push_back({ox + inner * box_.scale * ca, oy + inner * box_.scale * sa, c});
    vertices_.push_back({ox + outer * box_.scale * ca, oy + outer * box_.scale * sa, c});
  }
  for (int k = 0; k < n; ++k) {
    const auto i0 = first + static_cast<std::uint32_t>(2 * k);
    const auto i1 = first + static_cast<std::uint32_t>(2 * ((k + 1) % n));
    indices_.insert(indices_.end(), {i0, i0 + 1, i1, i1, i0 + 1, i1 + 1});
  }
}

void Painter::flush() {
  if (!rects_.empty()) jq_web_fill_rects(rects_.data(), static_cast<int>(rects_.size()));
  if (!indices_.empty()) {
    jq_web_fill_triangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                          static_cast<int>(indices_.size()));
  }
  rects_.clear();
  vertices_.clear();
  indices_.clear();
}

void drawDigit(Painter& painter, float x, float y, int digit, WebColour lit, WebColour unlit) {
  // Segments a to g: top, top right, bottom right, bottom, bottom left, top left, middle.
  static constexpr std::array<std::uint8_t, 10> kMasks = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                          0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  constexpr float w = kDigitWidth, h = kDigitHeight, t = kSegment;
  constexpr float half = h / 2 - 1.5f * t;
  const std::array<Rect, 7> segments = {{
      {x + t, y, w - 2 * t, t},
      {x + w - t, y + t, t, half},
      {x + w - t, y + h / 2 + t / 2, t, half},
      {x + t, y + h - t, w - 2 * t, t},
      {x, y + h / 2 + t / 2, t, half},
      {x, y + t, t, half},
      {x + t, y + h / 2 - t / 2, w - 2 * t, t},
  }};
  const std::uint8_t mask = kMasks[static_cast<std::size_t>(std::clamp(digit, 0, 9))];
  for (std::size_t s = 0; s < segments.size(); ++s) {
    painter.rect(segments[s], (mask >> s) & 1 ? lit : unlit);
  }
}

namespace {

// Rows top to bottom, five bits each, the leftmost column in the highest bit.
using Glyph = std::array<std::uint8_t, 7>;

Glyph glyphOf(char c) {
  static constexpr std::array<Glyph, 26> kLetters = {{
      {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
      {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
      {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
      {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
      {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
      {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
      {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
      {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
      {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31},
  }};
  static constexpr std::array<Glyph, 10> kDigits = {{
      {14, 17, 19, 21, 25, 17, 14},
      {4, 12, 4, 4, 4, 4, 14},
      {14, 17, 1, 2, 4, 8, 31},
      {31, 2, 4, 2, 1, 17, 14},
      {2, 6, 10, 18, 31, 2, 2},
      {31, 16, 30, 1, 1, 17, 14},
      {6, 8, 16, 30, 17, 17, 14},
      {31, 1, 2, 4, 8, 8, 8},
      {14, 17, 17, 14, 17, 17, 14},
      {14, 17, 17, 15, 1, 2, 12},
  }};
  if (c >= 'A' && c <= 'Z') return kLetters[static_cast<std::size_t>(c - 'A')];
  if (c >= '0' && c <= '9') return kDigits[static_cast<std::size_t>(c - '0')];
  return {};
}

}  // namespace

Bitmap blockText(std::string_view text, int pixel) {
  pixel = std::max(1, pixel);
  Bitmap b;
  const int columns = static_cast<int>(text.size()) * 6 - 1;
  b.width = std::max(1, columns * pixel);
  b.height = 7 * pixel;
  b.alpha.assign(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height), 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph g = glyphOf(text[i]);
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (!((g[static_cast<std::size_t>(row)] >> (4 - col)) & 1)) continue;
        const int x0 = (static_cast<int>(i) * 6 + col) * pixel, y0 = row * pixel;
        for (int y = y0; y < y0 + pixel; ++y) {
          std::fill_n(b.alpha.begin() + static_cast<std::ptrdiff_t>(y * b.width + x0), pixel,
                      std::uint8_t{255});
        }
      }
    }
  }
  return b;
}

WebColour rgb(float r, float g, float b, float a) {
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {byte(r), byte(g), byte(b), byte(a)};
}

std::uint32_t packed(WebColour c) {
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
         static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

}  // namespace standin
