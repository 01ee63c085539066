// stb_truetype's implementation lives in this file alone. Rounding is done in 26.6 and
// 16.16 fixed point, as a hinting rasteriser scales its metrics, so that every size gets the
// whole-pixel numbers the old text path had, not values a float rounding puts one pixel off.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "draw/Font.h"

#include <algorithm>
#include <stdexcept>

namespace draw {

namespace {

// a * b / 65536, rounded half away from zero (FreeType's FT_MulFix).
std::int64_t mulFix(std::int64_t a, std::int64_t b) {
  const bool negative = (a < 0) != (b < 0);
  const std::int64_t c = (std::abs(a) * std::abs(b) + 0x8000) >> 16;
  return negative ? -c : c;
}

// The 16.16 scale from font units to 26.6 pixels at `pixelSize` per em.
std::int64_t scaleOf(int pixelSize, int unitsPerEm) {
  const std::int64_t em = static_cast<std::int64_t>(std::max(pixelSize, 0)) << 6;
  return ((em << 16) + unitsPerEm / 2) / unitsPerEm;
}

int ceilPixels(std::int64_t v26_6) {
  return static_cast<int>((v26_6 + 63) >> 6);  // an arithmetic shift floors negatives too
}

int roundPixels(std::int64_t v26_6) {
  return static_cast<int>((v26_6 + 32) >> 6);
}

}  // namespace

namespace {

std::uint32_t readU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// stb_truetype trusts every offset it reads. The faces come from a Debian package (or the
// same files fetched by the browser), so a crafted font is not the worry, but a cut or wrong
// file is: the table directory and every table must lie inside the bytes.
bool tablesInside(const std::vector<unsigned char>& b) {
  if (b.size() < 12) return false;
  const std::size_t tables = static_cast<std::size_t>(b[4]) << 8 | b[5];
  if (tables == 0 || 12 + 16 * tables > b.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const unsigned char* record = b.data() + 12 + 16 * i;
    const std::uint64_t offset = readU32(record + 8);
    const std::uint64_t length = readU32(record + 12);
    if (offset + length > b.size()) return false;
  }
  return true;
}

}  // namespace

Font::Font(std::vector<unsigned char> bytes, std::string name)
    : bytes_(std::move(bytes)), info_(std::make_unique<stbtt_fontinfo>()), name_(std::move(name)) {
  const bool usable = bytes_.size() >= 12 && stbtt_GetFontOffsetForIndex(bytes_.data(), 0) == 0 &&
                      tablesInside(bytes_) && stbtt_InitFont(info_.get(), bytes_.data(), 0) &&
                      static_cast<std::size_t>(info_->head) + 54 <= bytes_.size() &&
                      static_cast<std::size_t>(info_->hhea) + 36 <= bytes_.size();
  if (!usable) throw std::runtime_error(name_ + " is not a TrueType font");
  unitsPerEm_ = ttUSHORT(bytes_.data() + info_->head + 18);
  if (unitsPerEm_ <= 0) throw std::runtime_error(name_ + " is not a TrueType font");
  stbtt_GetFontVMetrics(info_.get(), &ascender_, &descender_, &lineGap_);
}

Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

bool Font::hasGlyph(char32_t c) const {
  return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(c)) != 0;
}

FontMetrics Font::metrics(int pixelSize) const {
  const std::int64_t scale = scaleOf(pixelSize, unitsPerEm_);
  FontMetrics m;
  m.ascent = ceilPixels(mulFix(ascender_, scale));
  m.descent = ceilPixels(mulFix(descender_, scale));
  m.height = m.ascent - m.descent;
  m.lineSkip = ceilPixels(mulFix(ascender_ - descender_ + lineGap_, scale));
  return m;
}

Glyph Font::glyph(char32_t c, int pixelSize) const {
  Glyph g;
  g.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(c));
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), g.index, &advance, &bearing);
  g.advance = roundPixels(mulFix(advance, scaleOf(pixelSize, unitsPerEm_)));
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
  stbtt_GetGlyphBitmapBox(info_.get(), g.index, scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
  return g;
}

void Font::render(const Glyph& g, int pixelSize, std::vector<std::uint8_t>& out) const {
  const int w = g.x1 - g.x0;
  const int h = g.y1 - g.y0;
  if (w <= 0 || h <= 0) {
    out.clear();
    return;
  }
  out.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
  stbtt_MakeGlyphBitmap(info_.get(), out.data(), w, h, w, scale, scale, g.index);
}

void Font::rasterise(const Glyph& g, int pixelSize, std::uint8_t* pixels, int width, int height,
                     int stride, int x, int y) const {
  const int w = g.x1 - g.x0;
  const int h = g.y1 - g.y0;
  if (w <= 0 || h <= 0) return;
  if (x >= width || y >= height || x + w <= 0 || y + h <= 0) return;
  render(g, pixelSize, scratch_);
  blendMax(scratch_.data(), w, h, pixels, width, height, stride, x, y);
}

void blendMax(const std::uint8_t* from, int w, int h, std::uint8_t* pixels, int width, int height,
              int stride, int x, int y) {
  const int col0 = std::max(0, -x);
  const int col1 = std::min(w, width - x);
  if (col1 <= col0) return;
  for (int row = std::max(0, -y); row < h && y + row < height; ++row) {
    const std::uint8_t* src = from + static_cast<std::size_t>(row) * w;
    std::uint8_t* to = pixels + static_cast<std::size_t>(y + row) * stride + x;
    for (int col = col0; col < col1; ++col) to[col] = std::max(to[col], src[col]);
  }
}

}  // namespace draw
