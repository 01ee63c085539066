// GlyphCache: each glyph rasterised once per face, size and code point, so that a label never
// seen before costs a copy per glyph, not a rasterisation. Opening a question draws five
// texts of some forty glyphs each; rasterised one by one they took about 6 ms in the browser,
// three frames' budget, while the cast of glyphs the game uses is small (Spanish letters,
// digits and punctuation at a handful of sizes): after the first screens almost every glyph
// of a new text is already here.
//
// A glyph's coverage does not depend on where it is drawn (pens are whole pixels, no
// subpixel shifts), so a text composed from cached glyphs has exactly the pixels of one
// rasterised glyph by glyph. Bounded by count and bytes (BoundedCache.h), the least recently used
// going first; the entry just asked for always stays, so what get() returns is valid until the next
// call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/BoundedCache.h"
#include "draw/Font.h"

namespace draw {

struct CachedGlyph {
  Glyph glyph;
  std::vector<std::uint8_t> coverage;  // (x1 - x0) x (y1 - y0) bytes, rows top first
  // The ink within the coverage: [inkX0, inkX1) x [inkY0, inkY1), empty when it has none, so
  // that a text's ink box is the union of its glyphs' and no bitmap is scanned for it.
  int inkX0 = 0;
  int inkY0 = 0;
  int inkX1 = 0;
  int inkY1 = 0;
};

class GlyphCache {
 public:
  struct Limits {
    std::size_t entries = 4096;
    std::size_t bytes = std::size_t{4} << 20;
  };

  GlyphCache() : GlyphCache(Limits{}) {}
  explicit GlyphCache(Limits limits) : glyphs_({limits.entries, limits.bytes}) {}

  // The glyph of `code` in `font` at `pixelSize`, with its coverage; valid until the next call.
  const CachedGlyph& get(const Font& font, int pixelSize, char32_t code);

  std::size_t size() const { return glyphs_.size(); }
  std::size_t bytes() const { return glyphs_.bytes(); }
  std::uint64_t renders() const { return renders_; }

 private:
  struct Key {
    const Font* font;
    int pixelSize;
    char32_t code;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  BoundedCache<Key, CachedGlyph, KeyHash> glyphs_;
  std::uint64_t renders_ = 0;
};

}  // namespace draw
