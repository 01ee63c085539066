// Font: one TrueType face, measured and rasterised by stb_truetype, from bytes its caller
// hands over (the desktop reads the file, the browser fetches it): nothing here opens a file.
//
// Sizes are pixels per em, and the numbers follow the rounding of a hinting rasteriser at
// that size, as the desktop's text had before this module drew it: ascent, descent and line
// skip rounded up to whole pixels, each advance rounded to a whole pixel, no kerning. So line
// widths, and therefore line breaks, come out as they did. Glyph shapes are not hinted:
// coverage is exact area, which reads as well at the game's sizes (17 px and up).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace draw {

// Vertical metrics of a face at one size, in whole pixels; descent is negative.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;    // ascent - descent: one line's box
  int lineSkip = 0;  // from one baseline to the next
};

// One glyph at one size: the pen moves `advance` pixels after it; its ink lies in the box
// [x0, x1) x [y0, y1) about the pen on the baseline (y down, so y0 is negative above it).
struct Glyph {
  int index = 0;  // 0: the face has no glyph for the character, and draws its "missing" box
  int advance = 0;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

class Font {
 public:
  // Throws std::runtime_error naming `name` when the bytes are not a TrueType face.
  Font(std::vector<unsigned char> bytes, std::string name);
  ~Font();
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;

  const std::string& name() const { return name_; }
  bool hasGlyph(char32_t c) const;
  FontMetrics metrics(int pixelSize) const;
  Glyph glyph(char32_t c, int pixelSize) const;
  // `g`'s coverage alone: (x1 - x0) x (y1 - y0) bytes, rows top first (empty for no ink).
  void render(const Glyph& g, int pixelSize, std::vector<std::uint8_t>& out) const;
  // Adds `g`'s coverage to an alpha bitmap of `width` x `height` (rows `stride` bytes apart)
  // with its box's top-left at (x, y); keeps the larger where glyphs overlap; clips.
  void rasterise(const Glyph& g, int pixelSize, std::uint8_t* pixels, int width, int height,
                 int stride, int x, int y) const;

 private:
  std::vector<unsigned char> bytes_;
  std::unique_ptr<stbtt_fontinfo> info_;
  std::string name_;
  int unitsPerEm_ = 2048;
  int ascender_ = 0;  // font units, from the horizontal header
  int descender_ = 0;
  int lineGap_ = 0;
  mutable std::vector<std::uint8_t> scratch_;
};

// Copies a coverage bitmap of `w` x `h` into `pixels` (as Font::rasterise does: the larger
// value where glyphs overlap, clipped to `width` x `height`).
void blendMax(const std::uint8_t* from, int w, int h, std::uint8_t* pixels, int width, int height,
              int stride, int x, int y);

}  // namespace draw
