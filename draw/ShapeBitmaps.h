// ShapeBitmaps: the anti-aliased parts of pictures, each rasterised once with exact coverage
// (Coverage.h) into an alpha bitmap that a front end tints and copies as it does a label's.
// Copying a small bitmap costs every renderer about what filling its triangles did (SDL's
// software renderer: less, since it blends a blitted bitmap row by row but sets up and
// clips every triangle on its own), the edges come out smooth in all of them, and the browser
// and the desktop blend the very same coverage, so their pixels agree.
//
// A part is keyed by what makes its pixels: its loops' points in sixteenths of a pixel,
// relative to the whole pixel at the top-left of their box, and the box's size. The colour is
// not in it (the front end tints), nor where the part lies, so the 100 tiles of a board share
// four corner bitmaps. Bounded by count and bytes like the text bitmaps, least recently used
// first, with the same rule: nothing handed out since beginFrame() goes before the next one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "draw/BoundedCache.h"
#include "draw/Mesh.h"
#include "draw/TextBitmaps.h"

namespace draw {

class ShapeBitmaps {
 public:
  struct Limits {
    std::size_t entries = 4096;
    std::size_t bytes = std::size_t{16} << 20;
    // Rasterised in one frame at most: past it, the frame's new parts stay triangles. A frame
    // keeps every bitmap it uses, whatever the limits above, so without this a frame of
    // parts that each need a bitmap of their own would hold them all.
    std::size_t frameBytes = std::size_t{32} << 20;
  };
  // A part larger than this many pixels stays triangles: a bitmap would cost more to blend
  // than it saves (no picture of the game comes near; a card is pixel rectangles). What counts
  // is the part's box cut to the mesh's clip box (Mesh::clipTo), the pixels that can be seen.
  static constexpr std::int64_t kMostPixels = std::int64_t{1} << 20;

  explicit ShapeBitmaps(BitmapIds& ids);
  ShapeBitmaps(BitmapIds& ids, Limits limits);

  // The bitmap of `run`'s silhouette in `mesh`, cut to the mesh's clip box and placed with its
  // top-left at (x, y); nullptr when the part should be drawn as its triangles (no silhouette,
  // too large, not finite, or new in a frame that has rasterised all it may). Valid until the
  // next call.
  const AlphaBitmap* get(const Mesh& mesh, const Mesh::Run& run, int& x, int& y);
  void beginFrame();
  std::vector<BitmapId> takeReleased();

  std::size_t size() const { return bitmaps_.size(); }
  std::size_t bytes() const { return bitmaps_.bytes(); }
  std::uint64_t renders() const { return renders_; }
  // Bytes rasterised since beginFrame().
  std::size_t frameBytes() const { return frameBytes_; }

 private:
  // width, height, loop count, each loop's size, the points; with their hash, made once.
  struct Key {
    std::uint64_t hash;
    std::vector<std::int32_t> words;
  };
  struct KeyView {
    std::uint64_t hash;
    std::span<const std::int32_t> words;
  };
  struct KeyHash {
    using is_transparent = void;
    template <class K>
    std::size_t operator()(const K& k) const {
      return static_cast<std::size_t>(k.hash);
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.hash == b.hash &&
             std::equal(a.words.begin(), a.words.end(), b.words.begin(), b.words.end());
    }
  };

  // key_ for the part `run` of `mesh`, and where its bitmap goes (x, y); false when the part
  // is not drawn from a bitmap.
  bool keyOf(const Mesh& mesh, const Mesh::Run& run, int& x, int& y);
  // A new entry for key_, rasterised.
  const AlphaBitmap* rendered(std::uint64_t hash);

  BitmapIds& ids_;
  Limits limits_;
  BoundedCache<Key, AlphaBitmap, KeyHash, KeyEqual> bitmaps_;
  std::vector<BitmapId> released_;
  std::vector<std::int32_t> key_;
  std::vector<float> scratch_;
  std::size_t frameBytes_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace draw
