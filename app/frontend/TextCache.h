// TextCache: text runs rendered once with SDL2_ttf and kept as textures, so an unchanged label
// costs one lookup per frame, not a render. Entries are keyed by everything that changes the
// pixels (text, pixel size, weight, colour, wrap width, alignment of wrapped lines) and the
// cache is bounded by entry count and texture bytes, evicting the least recently used.
//
// The colour's alpha is not part of the key: the renderer applies it as the texture's alpha
// modulation, so a label fading out over half a second reuses one texture throughout.
//
// Fonts are DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core), opened once per
// pixel size and kept, a few dozen at most.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/Elements.h"

namespace frontend {

inline constexpr const char* kFontDir = JUEGOQUIZ_FONT_DIR;

struct TextKey {
  std::string_view text;
  int pixelSize = 0;
  bool bold = false;
  SDL_Color colour{0, 0, 0, 255};  // alpha ignored
  int wrapWidth = 0;               // pixels; 0 breaks lines only at '\n'
  host::Align align = host::Align::Center;

  friend bool operator==(const TextKey& a, const TextKey& b);
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  struct Limits {
    std::size_t entries = 1024;
    std::size_t bytes = std::size_t{48} << 20;
    std::size_t fonts = 24;
  };

  // Throws std::runtime_error with a one-line reason when a font cannot be opened.
  explicit TextCache(SDL_Renderer* renderer, std::string fontDir = kFontDir);
  TextCache(SDL_Renderer* renderer, std::string fontDir, Limits limits);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `key`, rendered on first use; nullptr when there is nothing to draw. Valid
  // until the next call.
  const TextTexture* get(const TextKey& key);

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  std::uint64_t renders() const { return renders_; }
  std::size_t openFonts() const { return fonts_.size(); }

 private:
  struct Entry {
    std::string text;  // the key's text lives here; the index's key views point at it
    TextKey key;
    TextTexture texture;
    std::size_t bytes = 0;
  };
  struct KeyHash {
    std::size_t operator()(const TextKey& k) const;
  };
  struct Font {
    int pixelSize;
    bool bold;
    TTF_Font* font;
    std::uint64_t lastUse;
  };

  TTF_Font* font(int pixelSize, bool bold);
  TextTexture render(const TextKey& key, const std::string& text);
  void evict();

  SDL_Renderer* renderer_;
  std::string regularPath_;
  std::string boldPath_;
  std::vector<unsigned char> regularFace_;  // the font files' bytes; every open font reads them
  std::vector<unsigned char> boldFace_;
  Limits limits_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<TextKey, std::list<Entry>::iterator, KeyHash> index_;
  std::vector<Font> fonts_;
  std::uint64_t clock_ = 0;
  std::size_t bytes_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace frontend
