// Frame: what draw/ makes of one draw list, for a front end to upload as it is: an ordered
// list of batches in output pixels, each one call of a drawing API (a filled rectangle, a run
// of coloured triangles, an alpha bitmap tinted and copied at a whole-pixel position: a text
// run, or an anti-aliased part of a picture), drawn in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/Colour.h"
#include "draw/Letterbox.h"
#include "draw/Mesh.h"
#include "draw/TextBitmaps.h"

namespace draw {

struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// An alpha bitmap (a text run's or a picture part's) copied with its top-left at (x, y), its
// coverage tinted `colour` (the alpha multiplies the coverage).
struct BitmapDraw {
  const AlphaBitmap* bitmap = nullptr;
  int x = 0;
  int y = 0;
  Rgba8 colour;
};

struct Batch {
  enum class Kind : std::uint8_t { Rect, Triangles, Bitmap };
  Kind kind = Kind::Rect;
  // Rect and Triangles: false when every colour is opaque, so the batch may overwrite
  // instead of blending (much faster in a software renderer, the same pixels).
  bool blend = false;
  // Rect: shapes.rects()[begin, end); Triangles: shapes.indices()[begin, end), into
  // shapes.vertices(); Bitmap: bitmaps[begin].
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct Frame {
  int width = 0;  // the output, pixels
  int height = 0;
  Letterbox box;
  PixelBox canvas;  // the canvas's area: batches are clipped to it
  // The parts of the canvas to clear to `background` before the batches: those that no
  // opaque rectangle spanning its width covers (a screen's backdrop leaves none).
  std::vector<PixelBox> canvasClear;
  std::vector<PixelBox> bars;  // the rest of the output, under barBands
  Rgba8 background;
  Rgba8 barColour;  // the bottom bar's colour, for a front end that clears the output first
  // The bars' colours as opaque rectangles, one per band of the screen shown (Painter.h,
  // addBarBands): they cover the bars exactly. Draw them instead of filling the bars.
  std::vector<PixelRect> barBands;
  std::vector<Batch> batches;
  Mesh shapes;  // rects(), vertices() and indices() the batches point into
  std::vector<BitmapDraw> bitmaps;
  // Bitmaps (text and shapes alike) gone since the last frame: their uploads can go too.
  std::vector<BitmapId> released;
  // What drawing it costs (Painter.h, FrameLimits): the pixels its batches fill, and the items
  // of the list left out because the frame would have cost more than a frame may.
  double filled = 0;
  std::size_t leftOut = 0;
};

}  // namespace draw
