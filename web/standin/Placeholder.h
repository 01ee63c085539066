// STAND-IN drawing for the browser build, until the shared drawing (draw/) is plugged in: a
// letterbox for the logical canvas (draw/Canvas.h), a painter that batches rectangles and
// triangles for the page, seven-segment digits made of rectangles, and block capitals (a 5 x 7
// pixel font) as alpha bitmaps in place of real text. None of this is the game's look; it
// exists so that the page's drawing, input and storage can be built and tested end to end now.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/Canvas.h"
#include "web/Bridge.h"

namespace standin {

inline constexpr float kCanvasWidth = draw::kDefaultCanvas.x;
inline constexpr float kCanvasHeight = draw::kDefaultCanvas.y;

struct Rect {
  float x, y, w, h;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The logical canvas scaled uniformly into the output and centred, offset in whole pixels.
struct Letterbox {
  float scale = 1;
  float offsetX = 0;
  float offsetY = 0;

  static Letterbox fit(int width, int height);
  Rect toOutput(Rect r) const;
  // The canvas point under an output pixel; false when it is in a bar.
  bool toCanvas(float x, float y, float& cx, float& cy) const;
};

// Collects one frame's shapes in output pixels and hands them to the page in drawing order.
class Painter {
 public:
  explicit Painter(const Letterbox& box) : box_(box) {}
  void rect(Rect canvasRect, WebColour c);
  // A disc of canvas radius `r`, shaded from `centre` to `rim` (one colour per vertex).
  void disc(float cx, float cy, float r, WebColour centre, WebColour rim);
  // A ring between canvas radii `inner` and `outer`.
  void ring(float cx, float cy, float inner, float outer, WebColour c);
  void flush();

 private:
  const Letterbox& box_;
  std::vector<WebRect> rects_;
  std::vector<WebVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// The segments of a digit's box of 60 x 100 canvas units; the browser tests read them back.
inline constexpr float kDigitWidth = 60;
inline constexpr float kDigitHeight = 100;
inline constexpr float kSegment = 12;
void drawDigit(Painter& painter, float x, float y, int digit, WebColour lit, WebColour unlit);

// Block capitals, spaces and digits as an alpha bitmap, each font pixel `pixel` output pixels.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
};
Bitmap blockText(std::string_view text, int pixel);

WebColour rgb(float r, float g, float b, float a = 1);
std::uint32_t packed(WebColour c);

}  // namespace standin
