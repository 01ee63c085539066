// Making and caching text bitmaps. Making one is the slow part (layout and rasterising), so
// it happens once per distinct run; lookups hash the key without copying its text.
#include "draw/TextBitmaps.h"

#include <algorithm>
#include <functional>

#include "draw/Utf8.h"

namespace draw {

namespace {
std::size_t combine(std::size_t seed, std::size_t v) {
  return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

bool drawn(char32_t c) {
  return c != '\n' && c != '\r';
}
}  // namespace

std::size_t TextBitmaps::KeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  h = combine(h, static_cast<std::size_t>(k.pixelSize) << 1 | (k.bold ? 1 : 0));
  h = combine(h, static_cast<std::size_t>(k.wrapWidth) << 2 | static_cast<std::size_t>(k.align));
  return h;
}

void rasteriseText(const Font& font, int pixelSize, std::string_view text, const TextLayout& layout,
                   AlphaBitmap& out, GlyphCache* glyphs) {
  out.x = 0;
  out.y = 0;
  out.width = out.blockWidth = layout.width;
  out.height = out.blockHeight = layout.height;
  out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (const TextLine& line : layout.lines) {
    int pen = line.x;
    for (std::size_t at = line.begin; at < line.end;) {
      const Decoded d = decodeUtf8(text, at);
      at += d.length;
      if (!drawn(d.code)) continue;
      if (glyphs) {
        const CachedGlyph& c = glyphs->get(font, pixelSize, d.code);
        const Glyph& g = c.glyph;
        blendMax(c.coverage.data(), g.x1 - g.x0, g.y1 - g.y0, out.alpha.data(), out.width,
                 out.height, out.width, pen + g.x0, line.baseline + g.y0);
        pen += g.advance;
        continue;
      }
      const Glyph g = font.glyph(d.code, pixelSize);
      font.rasterise(g, pixelSize, out.alpha.data(), out.width, out.height, out.width, pen + g.x0,
                     line.baseline + g.y0);
      pen += g.advance;
    }
  }
}

void cropToInk(AlphaBitmap& b) {
  int x0 = b.width, y0 = b.height, x1 = 0, y1 = 0;
  for (int y = 0; y < b.height; ++y) {
    const std::uint8_t* row = b.alpha.data() + static_cast<std::size_t>(y) * b.width;
    for (int x = 0; x < b.width; ++x) {
      if (row[x] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x1 <= x0) {
    b.width = b.height = 0;
    b.alpha.clear();
    return;
  }
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(x1 - x0) *
                                static_cast<std::size_t>(y1 - y0));
  for (int y = y0; y < y1; ++y)
    std::copy_n(b.alpha.data() + static_cast<std::size_t>(y) * b.width + x0, x1 - x0,
                ink.data() + static_cast<std::size_t>(y - y0) * (x1 - x0));
  b.alpha = std::move(ink);
  b.x += x0;
  b.y += y0;
  b.width = x1 - x0;
  b.height = y1 - y0;
}

// `layout` composed from cached glyphs straight into a bitmap of its ink alone: the ink box
// is the union of the glyphs' own, so the block is neither allocated whole nor scanned. False
// when some glyph reaches past the block (its cut ink would not be the box's): the caller
// then rasterises the whole block and crops it.
bool composeInk(const Font& font, int pixelSize, std::string_view text, const TextLayout& layout,
                GlyphCache& glyphs, AlphaBitmap& out) {
  int x0 = layout.width, y0 = layout.height, x1 = 0, y1 = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const TextLine& line : layout.lines) {
      int pen = line.x;
      for (std::size_t at = line.begin; at < line.end;) {
        const Decoded d = decodeUtf8(text, at);
        at += d.length;
        if (!drawn(d.code)) continue;
        const CachedGlyph& c = glyphs.get(font, pixelSize, d.code);
        const Glyph& g = c.glyph;
        const int gx = pen + g.x0;
        const int gy = line.baseline + g.y0;
        pen += g.advance;
        if (c.inkX1 <= c.inkX0) continue;
        if (pass == 0) {
          if (gx + c.inkX0 < 0 || gy + c.inkY0 < 0 || gx + c.inkX1 > layout.width ||
              gy + c.inkY1 > layout.height)
            return false;
          x0 = std::min(x0, gx + c.inkX0);
          y0 = std::min(y0, gy + c.inkY0);
          x1 = std::max(x1, gx + c.inkX1);
          y1 = std::max(y1, gy + c.inkY1);
        } else {
          blendMax(c.coverage.data(), g.x1 - g.x0, g.y1 - g.y0, out.alpha.data(), out.width,
                   out.height, out.width, gx - x0, gy - y0);
        }
      }
    }
    if (pass == 0) {
      out.blockWidth = layout.width;
      out.blockHeight = layout.height;
      if (x1 <= x0) {
        out.x = out.y = out.width = out.height = 0;
        out.alpha.clear();
        return true;
      }
      out.x = x0;
      out.y = y0;
      out.width = x1 - x0;
      out.height = y1 - y0;
      out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                       0);
    }
  }
  return true;
}

TextBitmaps::TextBitmaps(Fonts fonts) : TextBitmaps(std::move(fonts), Limits{}) {}

TextBitmaps::TextBitmaps(Fonts fonts, Limits limits)
    : TextBitmaps(std::move(fonts), limits, ownIds_) {}

TextBitmaps::TextBitmaps(Fonts fonts, Limits limits, BitmapIds& ids)
    : fonts_(std::move(fonts)),
      limits_(limits),
      bitmaps_({limits.entries, limits.bytes},
               [this](const StoredKey&, AlphaBitmap& gone) {
                 if (gone.id) released_.push_back(gone.id);
               }),
      ids_(&ids) {}

AlphaBitmap TextBitmaps::render(const TextKey& key) {
  ++renders_;
  const Font& font = key.bold ? fonts_.bold : fonts_.regular;
  TextLayout layout = layOutText(font, key.pixelSize, key.text, key.wrapWidth, key.align, &glyphs_);
  AlphaBitmap out;
  if (layout.width <= 0 || layout.height <= 0) return out;
  // A block larger than the whole cache keeps only the lines that fit in it: a label with a
  // book's worth of text shows its first screenfuls, not an allocation of gigabytes.
  const std::size_t rowBytes = static_cast<std::size_t>(layout.width);
  const std::size_t lineSkip = static_cast<std::size_t>(font.metrics(key.pixelSize).lineSkip);
  const std::size_t row = std::max<std::size_t>(rowBytes * lineSkip, 1);
  if (static_cast<std::size_t>(layout.height) * rowBytes > limits_.bytes &&
      layout.lines.size() > 1) {
    const std::size_t keep = std::max<std::size_t>(limits_.bytes / row, 1);
    if (keep < layout.lines.size()) {
      layout.lines.resize(keep);
      layout.height = static_cast<int>(keep * lineSkip);
    }
  }
  if (!composeInk(font, key.pixelSize, key.text, layout, glyphs_, out)) {
    rasteriseText(font, key.pixelSize, key.text, layout, out, &glyphs_);
    cropToInk(out);
  }
  if (out.width == 0) return out;  // only spaces: nothing to draw
  out.id = ids_->take();
  return out;
}

const AlphaBitmap* TextBitmaps::get(const TextKey& key) {
  if (key.text.empty() || key.pixelSize <= 0) return nullptr;
  if (const AlphaBitmap* found = bitmaps_.find(key)) return found->id ? found : nullptr;
  if (frameBytes_ >= limits_.frameBytes) return nullptr;  // not kept: asked again next frame
  // A run with nothing to draw is cached too (as nothing), so it is not laid out every frame.
  AlphaBitmap made = render(key);
  const std::size_t bytes = made.alpha.size();
  frameBytes_ += bytes;
  const AlphaBitmap& kept =
      bitmaps_.insert({std::string(key.text), key.pixelSize, key.bold, key.wrapWidth, key.align},
                      std::move(made), bytes);
  return kept.id ? &kept : nullptr;
}

void TextBitmaps::beginFrame() {
  frameBytes_ = 0;
  bitmaps_.hold();
}

std::vector<BitmapId> TextBitmaps::takeReleased() {
  std::vector<BitmapId> out;
  out.swap(released_);
  return out;
}

}  // namespace draw
