// One frame: the letterbox, then the list in order, each item's mesh appended as batches and
// each text run as a bitmap from the cache.
#include "draw/Painter.h"

#include <algorithm>
#include <cmath>

#include "draw/MeshMath.h"
#include "draw/Shapes.h"

namespace draw {

Painter::Painter(Fonts fonts, Style style, TextBitmaps::Limits limits, FrameLimits frameLimits)
    : text_(std::move(fonts), limits, ids_),
      shapes_(ids_),
      style_(style),
      frameLimits_(frameLimits) {}

namespace {

// Pictures drawn anew every frame (they turn or move by their age): a bitmap of theirs would
// be used once, so they keep their triangles.
bool movesByItself(host::Shape s) {
  return s == host::Shape::Spinner || s == host::Shape::Burst || s == host::Shape::Confetti;
}

}  // namespace

const Frame& Painter::paint(const host::DrawList& list, int width, int height, Insets insets) {
  Frame& f = frame_;
  f.width = std::max(width, 0);
  f.height = std::max(height, 0);
  f.box = Letterbox::fit(list.canvas, width, height, insets);
  const host::Rect area = f.box.area();
  f.canvas = {static_cast<int>(area.x), static_cast<int>(area.y),
              static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
  const PixelBox& c = f.canvas;
  f.bars.clear();
  for (const PixelBox& bar :
       {PixelBox{0, 0, f.width, c.y}, PixelBox{0, c.y + c.h, f.width, f.height - c.y - c.h},
        PixelBox{0, c.y, c.x, c.h}, PixelBox{c.x + c.w, c.y, f.width - c.x - c.w, c.h}})
    if (bar.w > 0 && bar.h > 0) f.bars.push_back(bar);
  f.background = style_.canvas;
  f.batches.clear();
  f.shapes.clear();
  f.bitmaps.clear();
  f.filled = 0;
  f.leftOut = 0;
  // Nothing outside the canvas is seen: the mesh leaves it out. A margin of two pixels keeps
  // every edge that ends on the canvas's border as it would be uncut.
  f.shapes.clipTo({static_cast<float>(c.x - 2), static_cast<float>(c.y - 2),
                   static_cast<float>(c.w + 4), static_cast<float>(c.h + 4)});
  const double mostPixels =
      std::min(frameLimits_.canvases * static_cast<double>(c.w) * c.h, frameLimits_.pixels);

  text_.beginFrame();
  shapes_.beginFrame();
  std::size_t items = 0;
  for (const host::DrawItem& item : list.items) {
    if (f.leftOut > 0) {  // the budget ran out: nothing more is built
      ++f.leftOut;
      continue;
    }
    const bool text = item.kind == host::DrawItem::Kind::Text;
    if (!text && !reachesCanvas(item)) continue;
    const Mesh::Mark mark = f.shapes.mark();
    const std::size_t batches = f.batches.size(), bitmaps = f.bitmaps.size();
    const Batch last = batches > 0 ? f.batches.back() : Batch{};
    double filled = 0;
    if (text) {
      filled += addText(item);
    } else {
      const std::size_t firstRun = f.shapes.runs().size();
      f.shapes.beginItem();
      addShape(f.shapes, f.box, item);
      filled += batchItem(firstRun, !movesByItself(item.shape));
    }
    if (item.focused) {
      const std::size_t firstRun = f.shapes.runs().size();
      f.shapes.beginItem();
      addFocusRing(f.shapes, f.box, item, style_.focus, style_.focusEdge);
      filled += batchItem(firstRun, true);
    }
    if (++items > frameLimits_.items || f.filled + filled > mostPixels ||
        f.shapes.indices().size() > 3 * frameLimits_.triangles ||
        f.batches.size() > frameLimits_.batches) {
      // This item would take the frame past what it may cost: it goes, and all after it.
      f.shapes.rollback(mark);
      f.batches.resize(batches);
      if (batches > 0) f.batches.back() = last;  // triangles may have joined its batch
      f.bitmaps.resize(bitmaps);
      ++f.leftOut;
      continue;
    }
    f.filled += filled;
  }
  startFromCover();
  findCanvasClear();
  addBarBands();
  f.released = text_.takeReleased();
  const std::vector<BitmapId> gone = shapes_.takeReleased();
  f.released.insert(f.released.end(), gone.begin(), gone.end());
  return f;
}

void Painter::startFromCover() {
  Frame& f = frame_;
  const PixelBox& c = f.canvas;
  const std::vector<PixelRect>& rects = f.shapes.rects();
  for (std::size_t k = f.batches.size(); k-- > 0;) {
    Batch& b = f.batches[k];
    if (b.kind != Batch::Kind::Rect || b.blend) continue;
    for (std::size_t i = b.end; i-- > b.begin;) {
      const PixelRect& r = rects[i];
      if (!(r.x <= static_cast<float>(c.x) && r.y <= static_cast<float>(c.y) &&
            r.x + r.w >= static_cast<float>(c.x + c.w) &&
            r.y + r.h >= static_cast<float>(c.y + c.h)))
        continue;
      f.background = {r.colour.r, r.colour.g, r.colour.b, 255};
      b.begin = i + 1;
      f.batches.erase(f.batches.begin(), f.batches.begin() + static_cast<std::ptrdiff_t>(
                                                                 b.begin == b.end ? k + 1 : k));
      return;
    }
  }
}

void Painter::findCanvasClear() {
  Frame& f = frame_;
  const PixelBox& c = f.canvas;
  f.canvasClear.clear();
  covered_.clear();
  const std::vector<PixelRect>& rects = f.shapes.rects();
  const auto left = static_cast<float>(c.x), right = static_cast<float>(c.x + c.w);
  for (const Batch& b : f.batches) {
    if (b.kind != Batch::Kind::Rect || b.blend) continue;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      const PixelRect& r = rects[i];
      if (r.x > left || r.x + r.w < right) continue;
      // Pixel rectangles lie on whole pixels.
      const int top = std::max(static_cast<int>(r.y), c.y);
      const int bottom = std::min(static_cast<int>(r.y + r.h), c.y + c.h);
      if (bottom > top) covered_.emplace_back(top, bottom);
    }
  }
  std::sort(covered_.begin(), covered_.end());
  int y = c.y;
  for (const auto& [top, bottom] : covered_) {
    if (top > y) f.canvasClear.push_back({c.x, y, c.w, top - y});
    y = std::max(y, bottom);
  }
  if (y < c.y + c.h) f.canvasClear.push_back({c.x, y, c.w, c.y + c.h - y});
}

namespace {

Rgba8 over(Rgba8 under, Rgba8 top) {
  const int a = top.a;
  const auto mix = [a](int d, int c) {
    return static_cast<std::uint8_t>((c * a + d * (255 - a) + 127) / 255);
  };
  return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), 255};
}

}  // namespace

void Painter::addBarBands() {
  Frame& f = frame_;
  f.barBands.clear();
  const PixelBox& c = f.canvas;
  // The canvas's rows cut where a rectangle spanning its width starts or ends; each band's
  // colour is what those rectangles make of it, in drawing order, over the canvas's own.
  const std::vector<PixelRect>& rects = f.shapes.rects();
  const auto left = static_cast<float>(c.x), right = static_cast<float>(c.x + c.w);
  std::vector<const PixelRect*> spanning;
  std::vector<int> cuts{c.y, c.y + c.h};
  for (const Batch& b : f.batches) {
    if (b.kind != Batch::Kind::Rect) continue;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      const PixelRect& r = rects[i];
      if (r.x > left || r.x + r.w < right || r.colour.a == 0) continue;
      const int top = std::clamp(static_cast<int>(r.y), c.y, c.y + c.h);
      const int bottom = std::clamp(static_cast<int>(r.y + r.h), c.y, c.y + c.h);
      if (bottom <= top) continue;
      spanning.push_back(&r);
      cuts.push_back(top);
      cuts.push_back(bottom);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const auto colourOf = [&](int y0, int y1) {
    Rgba8 colour = f.background;
    for (const PixelRect* r : spanning)
      if (static_cast<int>(r->y) <= y0 && static_cast<int>(r->y + r->h) >= y1)
        colour = over(colour, r->colour);
    return colour;
  };
  const auto band = [&](int x, int y, int w, int h, Rgba8 colour) {
    if (w > 0 && h > 0)
      f.barBands.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                            static_cast<float>(h), colour});
  };
  Rgba8 first = f.background, last = f.background;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const int y0 = cuts[k], y1 = cuts[k + 1];
    const Rgba8 colour = colourOf(y0, y1);
    if (k == 0) first = colour;
    last = colour;
    band(0, y0, c.x, y1 - y0, colour);
    band(c.x + c.w, y0, f.width - c.x - c.w, y1 - y0, colour);
  }
  band(0, 0, f.width, c.y, first);
  band(0, c.y + c.h, f.width, f.height - c.y - c.h, last);
  f.barColour = last;
}

double Painter::onCanvas(float x0, float y0, float x1, float y1) const {
  const PixelBox& c = frame_.canvas;
  const double w = std::min(static_cast<double>(x1), static_cast<double>(c.x) + c.w) -
                   std::max(static_cast<double>(x0), static_cast<double>(c.x));
  const double h = std::min(static_cast<double>(y1), static_cast<double>(c.y) + c.h) -
                   std::max(static_cast<double>(y0), static_cast<double>(c.y));
  return w > 0 && h > 0 ? w * h : 0;  // NaN: none
}

bool Painter::reachesCanvas(const host::DrawItem& item) const {
  host::Rect r = item.rect;
  if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h)))
    return false;
  if (item.rotation != 0) {  // turned about its centre: within the circle through its corners
    const float d = std::hypot(r.w, r.h) / 2;
    const host::Vec2 m = r.centre();
    r = {m.x - d, m.y - d, 2 * d, 2 * d};
  }
  // The focus ring lies outside the item (Shapes.cpp): its gap and its width, with room.
  const float ring = item.focused ? 16.f : 0.f;
  const host::Vec2 a = frame_.box.toOutput({r.x - ring, r.y - ring});
  const host::Vec2 b = frame_.box.toOutput({r.x + r.w + ring, r.y + r.h + ring});
  const PixelBox& c = frame_.canvas;
  return b.x >= static_cast<float>(c.x) && a.x <= static_cast<float>(c.x + c.w) &&
         b.y >= static_cast<float>(c.y) && a.y <= static_cast<float>(c.y + c.h);
}

double Painter::batchItem(std::size_t firstRun, bool smooth) {
  Frame& f = frame_;
  const std::vector<Mesh::Run>& runs = f.shapes.runs();
  const std::vector<Vertex>& vertices = f.shapes.vertices();
  const std::vector<int>& indices = f.shapes.indices();
  double filled = 0;
  for (std::size_t i = firstRun; i < runs.size(); ++i) {
    const Mesh::Run& r = runs[i];
    // Per run: a picture's opaque parts fill without blending whatever its other parts do.
    const bool blend = !r.opaque;
    if (r.rect) {
      for (std::size_t k = r.begin; k < r.end; ++k) {
        const PixelRect& p = f.shapes.rects()[k];
        filled += onCanvas(p.x, p.y, p.x + p.w, p.y + p.h);
      }
      f.batches.push_back({Batch::Kind::Rect, blend, r.begin, r.end});
      continue;
    }
    int x = 0, y = 0;
    if (const AlphaBitmap* b = smooth ? shapes_.get(f.shapes, r, x, y) : nullptr) {
      filled += onCanvas(static_cast<float>(x), static_cast<float>(y),
                         static_cast<float>(x + b->width), static_cast<float>(y + b->height));
      f.bitmaps.push_back({b, x, y, r.colour});
      f.batches.push_back({Batch::Kind::Bitmap, true, f.bitmaps.size() - 1, f.bitmaps.size()});
      continue;
    }
    for (std::size_t k = r.begin; k + 2 < r.end; k += 3) {
      const Vertex& p = vertices[static_cast<std::size_t>(indices[k])];
      const Vertex& q = vertices[static_cast<std::size_t>(indices[k + 1])];
      const Vertex& t = vertices[static_cast<std::size_t>(indices[k + 2])];
      filled += onCanvas(std::min({p.x, q.x, t.x}), std::min({p.y, q.y, t.y}),
                         std::max({p.x, q.x, t.x}), std::max({p.y, q.y, t.y}));
    }
    Batch* last = f.batches.empty() ? nullptr : &f.batches.back();
    // Triangles right after triangles of the same blending: one call.
    if (last && last->kind == Batch::Kind::Triangles && last->blend == blend &&
        last->end == r.begin)
      last->end = r.end;
    else
      f.batches.push_back({Batch::Kind::Triangles, blend, r.begin, r.end});
  }
  return filled;
}

namespace {

// Text larger than this many pixels a line is not drawn: no screen shows a glyph that size,
// and its bitmap alone would take megabytes. Eight times the largest the game uses.
constexpr float kMostTextPixels = 1024;
// Text positions beyond any output (infinity included) are cut to this, so that no float
// becomes an int out of its range; wrap widths to the narrower kMostWrap, four times a 4K
// screen's width, since a centred block is as wide as its wrap.
constexpr float kMostPixels = 1 << 20;
constexpr float kMostWrap = 16384;

int wholePixels(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -kMostPixels, kMostPixels)));
}

}  // namespace

double Painter::addText(const host::DrawItem& item) {
  if (!item.text || item.text->empty()) return 0;
  const Rgba8 colour = toRgba8(item.color);
  if (colour.a == 0) return 0;
  const Letterbox& box = frame_.box;
  const float scale = box.scale;
  const float size = item.textSize * scale;
  if (!(size >= 0.5f && size <= kMostTextPixels)) return 0;  // NaN fails both
  const float w = item.rect.w * scale;
  const float h = item.rect.h * scale;
  const float wrap = w >= 0 ? std::min(w, kMostWrap) : 0;  // NaN: no wrapping
  // Sizes in whole pixels, so that a label keeps one bitmap however its box is placed.
  const TextKey key{*item.text, static_cast<int>(std::lround(size)), item.bold,
                    static_cast<int>(std::floor(wrap)), item.align};
  const AlphaBitmap* bitmap = text_.get(key);
  if (!bitmap) return 0;
  const host::Vec2 topLeft = box.toOutput({item.rect.x, item.rect.y});
  // The block is placed in the rectangle; the bitmap, its ink, within the block.
  float x = topLeft.x;
  if (item.align == host::Align::Center) x += (w - static_cast<float>(bitmap->blockWidth)) / 2;
  if (item.align == host::Align::Right) x += w - static_cast<float>(bitmap->blockWidth);
  const float y = topLeft.y + (h - static_cast<float>(bitmap->blockHeight)) / 2;
  // Whole pixels: a bitmap drawn between pixels would be resampled and blur.
  const int left = wholePixels(x) + bitmap->x, top = wholePixels(y) + bitmap->y;
  const double filled = onCanvas(static_cast<float>(left), static_cast<float>(top),
                                 static_cast<float>(left) + static_cast<float>(bitmap->width),
                                 static_cast<float>(top) + static_cast<float>(bitmap->height));
  if (filled <= 0) return 0;  // wholly off the canvas
  frame_.bitmaps.push_back({bitmap, left, top, colour});
  frame_.batches.push_back(
      {Batch::Kind::Bitmap, true, frame_.bitmaps.size() - 1, frame_.bitmaps.size()});
  return filled;
}

}  // namespace draw
