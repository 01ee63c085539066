// Breaking and placing lines. Widths are those of the rasteriser: from the leftmost ink (or
// the pen's start) to the rightmost ink (or the pen's end), so a glyph that leans past its
// pen on either side still fits its line.
#include "draw/TextLayout.h"

#include <algorithm>

#include "draw/Utf8.h"

namespace draw {

namespace {

struct Char {
  char32_t code;
  std::size_t begin;  // byte offsets
  std::size_t end;
};

bool breaksLine(char32_t c) {
  return c == '\n' || c == '\r';
}

bool isDelimiter(char32_t c) {
  return c == ' ' || c == '\t' || breaksLine(c);
}

// A run of glyphs as the rasteriser covers it: the pen's travel and the ink on either side.
struct Extent {
  int pen = 0;
  int minX = 0;
  int maxX = 0;

  void add(const Glyph& g) {
    if (g.x1 > g.x0) {
      minX = std::min(minX, pen + g.x0);
      maxX = std::max(maxX, pen + g.x1);
    }
    pen += g.advance;
  }
  int width() const { return std::max(maxX, pen) - minX; }
};

// Measures runs of characters; glyphs are looked up once per character of the text.
class Measure {
 public:
  Measure(const Font& font, int pixelSize, const std::vector<Char>& chars, GlyphCache* cache) {
    glyphs_.reserve(chars.size());
    for (const Char& c : chars) {
      // Line ends are not drawn: no ink, no advance.
      if (breaksLine(c.code))
        glyphs_.push_back(Glyph{});
      else
        glyphs_.push_back(cache ? cache->get(font, pixelSize, c.code).glyph
                                : font.glyph(c.code, pixelSize));
    }
  }

  // Width of characters [from, to), and where their ink starts left of the pen (<= 0).
  int width(std::size_t from, std::size_t to, int* inkLeft = nullptr) const {
    Extent e;
    for (std::size_t i = from; i < to; ++i) e.add(glyphs_[i]);
    if (inkLeft) *inkLeft = e.minX;
    return e.width();
  }

  // How many characters from `from` fit in `limit` pixels (at least one, if any are left).
  std::size_t fitting(std::size_t from, std::size_t to, int limit) const {
    Extent e;
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++i) {
      e.add(glyphs_[i]);
      if (e.width() > limit) break;
      ++count;
    }
    return std::max<std::size_t>(count, from < to ? 1 : 0);
  }

 private:
  std::vector<Glyph> glyphs_;
};

std::vector<Char> decode(std::string_view text) {
  std::vector<Char> chars;
  chars.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decodeUtf8(text, at);
    chars.push_back({d.code, at, at + d.length});
    at += d.length;
  }
  return chars;
}

// Character ranges [begin, end) of each line, before trimming.
std::vector<std::pair<std::size_t, std::size_t>> breakLines(const std::vector<Char>& chars,
                                                            const Measure& measure, int wrapWidth) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  const std::size_t n = chars.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t start = i;
    const std::size_t fit = wrapWidth > 0 ? measure.fitting(start, n, wrapWidth) : n - start;
    std::size_t count = 0;
    std::size_t afterDelimiter = 0;
    bool sawDelimiter = false;
    while (i < n) {
      const char32_t c = chars[i++].code;
      ++count;
      if (wrapWidth > 0 ? isDelimiter(c) : breaksLine(c)) {
        afterDelimiter = i;
        sawDelimiter = true;
        if (breaksLine(c)) break;
      }
      if (count == fit) break;
    }
    // Back to the last space, unless the rest of the text fitted whole.
    if (sawDelimiter && i < n) i = afterDelimiter;
    lines.emplace_back(start, i);
  }
  return lines;
}

}  // namespace

TextLayout layOutText(const Font& font, int pixelSize, std::string_view text, int wrapWidth,
                      host::Align align, GlyphCache* glyphs) {
  TextLayout out;
  if (text.empty() || pixelSize <= 0) return out;
  const std::vector<Char> chars = decode(text);
  const Measure measure(font, pixelSize, chars, glyphs);
  const FontMetrics m = font.metrics(pixelSize);
  wrapWidth = std::max(wrapWidth, 0);

  struct Placed {
    std::size_t from, to;  // characters, trimmed
    int width, inkLeft;
  };
  std::vector<Placed> placed;
  for (auto [from, to] : breakLines(chars, measure, wrapWidth)) {
    // The space a line was broken after still counts when it is aligned; only drawing
    // stops before it.
    int inkLeft = 0;
    const int width = measure.width(from, to, &inkLeft);
    while (to > from && isDelimiter(chars[to - 1].code)) --to;
    placed.push_back({from, to, width, inkLeft});
  }
  if (placed.empty()) return out;

  if (wrapWidth == 0) {
    for (const Placed& p : placed) out.width = std::max(out.width, p.width);
    out.width = std::max(out.width, 1);
  } else if (placed.size() == 1 && align == host::Align::Left) {
    out.width = std::min(wrapWidth, measure.width(0, chars.size()));
  } else {
    out.width = wrapWidth;
  }
  const int rowHeight = std::max(m.height, m.lineSkip);
  out.height = rowHeight + m.lineSkip * static_cast<int>(placed.size() - 1);

  int row = 0;
  for (const Placed& p : placed) {
    int offset = 0;
    if (align == host::Align::Right) offset = out.width - p.width;
    if (align == host::Align::Center) offset = (out.width - p.width) / 2;
    TextLine line;
    line.begin = p.from < chars.size() ? chars[p.from].begin : text.size();
    line.end = p.to > p.from ? chars[p.to - 1].end : line.begin;
    line.width = p.width;
    line.x = std::max(offset, 0) - p.inkLeft;
    line.baseline = row * m.lineSkip + m.ascent;
    out.lines.push_back(line);
    ++row;
  }
  return out;
}

}  // namespace draw
