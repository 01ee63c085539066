// Text layout: a label's text broken into lines and placed in a block, as the game's text has
// always been laid out (the rules of SDL_ttf 2.20's wrapped rendering, kept so that no
// question wraps differently now that the text is drawn here):
//
// - A line takes as many characters as fit in `wrapWidth` pixels, then gives back the word it
//   cut: it ends after the last space (or tab) among them, unless the rest of the text fits
//   whole; a line with no space in it is cut inside its word. A newline always ends a line.
// - The space a line was broken after is part of it: it draws nothing, but it counts in the
//   line's width, so a centred line sits half a space left of its ink's centre.
// - The block is `wrapWidth` wide, except a single left-aligned line, which is only as wide
//   as itself; lines are `lineSkip` apart, each aligned within the block (centring rounds
//   towards the left).
// - With a wrap width of 0, lines end only at newlines and the block is as wide as the
//   widest.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "draw/Font.h"
#include "draw/GlyphCache.h"
#include "host/Elements.h"

namespace draw {

struct TextLine {
  std::size_t begin = 0;  // bytes of the text to draw (spaces at the end excluded)
  std::size_t end = 0;
  int width = 0;  // pixels of ink and advance, spaces at the end included
  int x = 0;      // pen origin of its first character within the block
  int baseline = 0;
};

struct TextLayout {
  int width = 0;
  int height = 0;
  std::vector<TextLine> lines;
};

// Glyph metrics come from `glyphs` when given (the same numbers, looked up once per glyph).
TextLayout layOutText(const Font& font, int pixelSize, std::string_view text, int wrapWidth,
                      host::Align align, GlyphCache* glyphs = nullptr);

}  // namespace draw
