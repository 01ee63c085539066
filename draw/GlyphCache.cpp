// The glyph cache's lookups and evictions.
#include "draw/GlyphCache.h"

#include <algorithm>
#include <functional>

namespace draw {

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
  const std::size_t h = std::hash<const void*>{}(k.font);
  return h ^ (static_cast<std::size_t>(k.code) * 0x9e3779b97f4a7c15ULL +
              static_cast<std::size_t>(k.pixelSize) * 0x85ebca6bULL + (h << 6) + (h >> 2));
}

const CachedGlyph& GlyphCache::get(const Font& font, int pixelSize, char32_t code) {
  const Key key{&font, pixelSize, code};
  if (auto found = index_.find(key); found != index_.end()) {
    if (found->second != entries_.begin())
      entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->glyph;
  }
  ++renders_;
  entries_.push_front({key, {}});
  CachedGlyph& g = entries_.front().glyph;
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
  bytes_ += g.coverage.size();
  index_.emplace(key, entries_.begin());
  while (entries_.size() > 1 && (entries_.size() > limits_.entries || bytes_ > limits_.bytes)) {
    const Entry& last = entries_.back();
    bytes_ -= last.glyph.coverage.size();
    index_.erase(last.key);
    entries_.pop_back();
  }
  return entries_.front().glyph;
}

}  // namespace draw
