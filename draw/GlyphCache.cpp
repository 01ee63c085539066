// The glyph cache's lookups and evictions.
#include "draw/GlyphCache.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace draw {

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
  const std::size_t h = std::hash<const void*>{}(k.font);
  return h ^ (static_cast<std::size_t>(k.code) * 0x9e3779b97f4a7c15ULL +
              static_cast<std::size_t>(k.pixelSize) * 0x85ebca6bULL + (h << 6) + (h >> 2));
}

const CachedGlyph& GlyphCache::get(const Font& font, int pixelSize, char32_t code) {
  const Key key{&font, pixelSize, code};
  if (const CachedGlyph* found = glyphs_.find(key)) return *found;
  ++renders_;
  CachedGlyph g;
  g.glyph = font.glyph(code, pixelSize);
  font.render(g.glyph, pixelSize, g.coverage);
  const int w = g.glyph.x1 - g.glyph.x0;
  const int h = g.glyph.y1 - g.glyph.y0;
  g.inkX0 = w;
  g.inkY0 = h;
  for (int y = 0; y < h && !g.coverage.empty(); ++y)
    for (int x = 0; x < w; ++x) {
      if (g.coverage[static_cast<std::size_t>(y) * w + x] == 0) continue;
      g.inkX0 = std::min(g.inkX0, x);
      g.inkX1 = std::max(g.inkX1, x + 1);
      g.inkY0 = std::min(g.inkY0, y);
      g.inkY1 = std::max(g.inkY1, y + 1);
    }
  if (g.inkX1 <= g.inkX0) g.inkX0 = g.inkY0 = g.inkX1 = g.inkY1 = 0;
  const std::size_t bytes = g.coverage.size();
  return glyphs_.insert(key, std::move(g), bytes);
}

}  // namespace draw
