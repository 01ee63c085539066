// TextBitmaps: text runs laid out and rasterised once, kept as alpha bitmaps with ids that
// never repeat, so a front end uploads each bitmap once (a texture) and reuses it while the
// id lives. A run is one label's whole block of lines, cut to its ink: the game draws 11 to
// 53 labels a screen, each one bitmap and one copy. A glyph atlas would take a copy per glyph,
// 6 to 17 times as many (the achievements list: 18 runs, 306 glyphs) and a layout every
// frame; it would save memory only for text that changes all the time, which the game has
// not. For the software renderer the cost goes with pixels rather than calls
// (bench_frontend's BM_TextCopies: the same pixels in 400 or 692 copies take the same time),
// and cutting each bitmap to its ink halved it.
//
// Keyed by what changes the pixels: text, pixel size, weight, wrap width and alignment.
// Colour is not part of it: bitmaps are coverage only, and the front end tints them, so a
// label that changes colour or fades reuses its bitmap. Bounded by count and bytes
// (BoundedCache.h), the least recently used going first; the ids of bitmaps that went are handed
// out once by takeReleased(), for the front end to drop their textures. Between two beginFrame()
// calls nothing that was handed out is evicted, so a whole frame's bitmaps stay valid until it is
// drawn; such a frame may hold more than the limits until the next one starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/BoundedCache.h"
#include "draw/Font.h"
#include "draw/GlyphCache.h"
#include "draw/TextLayout.h"
#include "host/Elements.h"

namespace draw {

using BitmapId = std::uint64_t;  // 0 is never an id

// Where bitmap ids come from: the text and the shape bitmaps of one Painter draw theirs from
// one counter, since a front end knows its uploads by id alone.
class BitmapIds {
 public:
  BitmapId take() { return next_++; }

 private:
  BitmapId next_ = 1;
};

// One byte of coverage per pixel, rows `width` bytes apart, top row first. The bitmap holds
// only the ink of its text block: it sits at (x, y) within the block of blockWidth x
// blockHeight that the layout made, so that nothing is copied or blended for the block's
// empty margins (most of a centred label's width).
struct AlphaBitmap {
  BitmapId id = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
  int x = 0;
  int y = 0;
  int blockWidth = 0;
  int blockHeight = 0;
};

struct TextKey {
  std::string_view text;
  int pixelSize = 0;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
  host::Align align = host::Align::Center;

  friend bool operator==(const TextKey&, const TextKey&) = default;
};

// The two faces every label is drawn with.
struct Fonts {
  Font regular;
  Font bold;
};

class TextBitmaps {
 public:
  struct Limits {
    std::size_t entries = 1024;
    std::size_t bytes = std::size_t{16} << 20;
    // Rasterised in one frame at most: past it, a run not yet kept is not drawn in that frame
    // (it is in a later one, if the cache can keep what each frame makes). A frame keeps every
    // bitmap it uses, so without this a frame of many long texts would hold them all.
    std::size_t frameBytes = std::size_t{32} << 20;
  };

  explicit TextBitmaps(Fonts fonts);
  TextBitmaps(Fonts fonts, Limits limits);
  // Ids from `ids`, which outlives this.
  TextBitmaps(Fonts fonts, Limits limits, BitmapIds& ids);
  // The glyph cache knows the faces by address: they stay where they are.
  TextBitmaps(const TextBitmaps&) = delete;
  TextBitmaps& operator=(const TextBitmaps&) = delete;

  // The bitmap of `key`, made on first use; nullptr when there is nothing to draw, or when it
  // is new and this frame has rasterised all it may. Valid until the next call.
  const AlphaBitmap* get(const TextKey& key);
  // From now on, bitmaps handed out stay until the next call, whatever the limits.
  void beginFrame();
  // Ids of the bitmaps evicted since the last call.
  std::vector<BitmapId> takeReleased();

  const Fonts& fonts() const { return fonts_; }
  std::size_t size() const { return bitmaps_.size(); }
  std::size_t bytes() const { return bitmaps_.bytes(); }
  std::uint64_t renders() const { return renders_; }
  // Bytes rasterised since beginFrame().
  std::size_t frameBytes() const { return frameBytes_; }
  const GlyphCache& glyphs() const { return glyphs_; }

 private:
  // A kept key owns its text; lookups are by TextKey, which views the caller's.
  struct StoredKey {
    std::string text;
    int pixelSize;
    bool bold;
    int wrapWidth;
    host::Align align;
    TextKey view() const { return {text, pixelSize, bold, wrapWidth, align}; }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const TextKey& k) const;
    std::size_t operator()(const StoredKey& k) const { return (*this)(k.view()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static TextKey viewOf(const TextKey& k) { return k; }
    static TextKey viewOf(const StoredKey& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return viewOf(a) == viewOf(b);
    }
  };

  AlphaBitmap render(const TextKey& key);

  Fonts fonts_;
  Limits limits_;
  GlyphCache glyphs_;
  // A run with nothing to draw is kept too, as a bitmap of id 0.
  BoundedCache<StoredKey, AlphaBitmap, KeyHash, KeyEqual> bitmaps_;
  std::vector<BitmapId> released_;
  BitmapIds ownIds_;
  BitmapIds* ids_ = &ownIds_;
  std::size_t frameBytes_ = 0;
  std::uint64_t renders_ = 0;
};

// Rasterises `layout` of `text` into `out`, the whole block; with `glyphs`, composed from
// cached glyphs (the same pixels).
void rasteriseText(const Font& font, int pixelSize, std::string_view text, const TextLayout& layout,
                   AlphaBitmap& out, GlyphCache* glyphs = nullptr);

}  // namespace draw
