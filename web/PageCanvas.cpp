/*
 * Sends a finished draw::Frame to the page through the jq_web_ calls. Arrays of rectangles,
 * vertices and indices go across without conversion, while bitmaps are uploaded on first use and
 * remembered in uploaded_ until a frame lists them as released.
 */
#include "web/PageCanvas.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "web/Bridge.h"

namespace web {

namespace {

// draw() reinterprets these arrays in place, so a change of size or colour offset on one side must
// stop the build.
static_assert(sizeof(draw::PixelRect) == sizeof(WebRect) &&
              offsetof(draw::PixelRect, colour) == offsetof(WebRect, colour));
static_assert(sizeof(draw::Vertex) == sizeof(WebVertex) &&
              offsetof(draw::Vertex, colour) == offsetof(WebVertex, colour));
static_assert(sizeof(int) == sizeof(std::uint32_t), "indices go to the page as 32-bit words");

// Red goes into the lowest byte, so {1, 2, 3, 4} becomes 0x04030201, which lies in little-endian
// memory as r, g, b, a.
std::uint32_t packed(draw::Rgba8 c) {
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
         static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

// The page's ids are ints; draw/'s count up from 1 and would need two billion labels to wrap.
int pageId(draw::BitmapId id) {
  return static_cast<int>(id % INT_MAX);
}

void fill(const draw::PixelBox& box, draw::Rgba8 colour) {
  const WebRect r{static_cast<float>(box.x),
                  static_cast<float>(box.y),
                  static_cast<float>(box.w),
                  static_cast<float>(box.h),
                  {colour.r, colour.g, colour.b, 255}};
  jq_web_fill_rects(&r, 1);
}

}  // namespace

void PageCanvas::bitmap(const draw::BitmapDraw& t) {
  const draw::AlphaBitmap& b = *t.bitmap;
  // Leaves before the id is recorded, so an empty bitmap is neither uploaded nor forgotten.
  if (b.width <= 0 || b.height <= 0) return;
  if (uploaded_.insert(b.id).second)
    jq_web_bitmap_upload(pageId(b.id), b.width, b.height, b.alpha.data());
  jq_web_bitmap_draw(pageId(b.id), t.x, t.y, packed(t.colour));
}

void PageCanvas::draw(const draw::Frame& f) {
  for (draw::BitmapId id : f.released)
    if (uploaded_.erase(id) > 0) jq_web_bitmap_forget(pageId(id));

  jq_web_draw_begin(packed({f.barColour.r, f.barColour.g, f.barColour.b, 255}));
  for (const draw::PixelBox& box : f.canvasClear) fill(box, f.background);
  const auto* rects = reinterpret_cast<const WebRect*>(f.shapes.rects().data());
  const auto* vertices = reinterpret_cast<const WebVertex*>(f.shapes.vertices().data());
  const auto* indices = reinterpret_cast<const std::uint32_t*>(f.shapes.indices().data());
  const int vertexCount = static_cast<int>(f.shapes.vertices().size());
  for (const draw::Batch& b : f.batches) {
    const int count = static_cast<int>(b.end - b.begin);
    switch (b.kind) {
      case draw::Batch::Kind::Rect:
        if (count > 0) jq_web_fill_rects(rects + b.begin, count);
        break;
      case draw::Batch::Kind::Triangles:
        // Indices count from the start of the frame's whole vertex array, so all vertices are
        // passed; a batch from 6 to 12 sends six indices, which make two triangles.
        if (count > 0) jq_web_fill_triangles(vertices, vertexCount, indices + b.begin, count);
        break;
      case draw::Batch::Kind::Bitmap:
        if (b.begin < f.bitmaps.size()) bitmap(f.bitmaps[b.begin]);
        break;
    }
  }
  // The bands come last so that they cover whatever the batches drew beneath them.
  if (!f.barBands.empty())
    jq_web_fill_rects(reinterpret_cast<const WebRect*>(f.barBands.data()),
                      static_cast<int>(f.barBands.size()));
  jq_web_draw_end();
}

}  // namespace web
