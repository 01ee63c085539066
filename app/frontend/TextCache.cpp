// Rendering and caching of text runs. Rendering is the slow part (shaping, rasterising,
// uploading), so it happens once per distinct run; lookups hash the key without copying it.
#include "app/frontend/TextCache.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace frontend {

namespace {

std::size_t combine(std::size_t seed, std::size_t v) {
  return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

Uint32 rgbOf(SDL_Color c) {
  return static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
}

int wrappedAlign(host::Align a) {
  switch (a) {
    case host::Align::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case host::Align::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case host::Align::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

bool operator==(const TextKey& a, const TextKey& b) {
  return a.pixelSize == b.pixelSize && a.bold == b.bold && rgbOf(a.colour) == rgbOf(b.colour) &&
         a.wrapWidth == b.wrapWidth && a.align == b.align && a.text == b.text;
}

std::size_t TextCache::KeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  h = combine(h, static_cast<std::size_t>(k.pixelSize) << 1 | (k.bold ? 1 : 0));
  h = combine(h, rgbOf(k.colour));
  h = combine(h, static_cast<std::size_t>(k.wrapWidth) << 2 | static_cast<std::size_t>(k.align));
  return h;
}

namespace {
bool readWhole(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TTF_SetError("cannot read %s", path.c_str());
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontDir)
    : TextCache(renderer, std::move(fontDir), Limits{}) {}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontDir, Limits limits)
    : renderer_(renderer),
      regularPath_(fontDir + "/DejaVuSans.ttf"),
      boldPath_(fontDir + "/DejaVuSans-Bold.ttf"),
      limits_(limits) {
  if (TTF_Init() != 0)
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  // Open both faces now, so a missing font stops the program before its first frame instead
  // of leaving every label blank.
  for (bool bold : {false, true}) {
    if (!font(16, bold)) {
      const std::string reason = std::string("cannot open font ") +
                                 (bold ? boldPath_ : regularPath_) + " (" + TTF_GetError() +
                                 "); install the Debian package fonts-dejavu-core";
      for (auto& f : fonts_) TTF_CloseFont(f.font);
      TTF_Quit();
      throw std::runtime_error(reason);
    }
  }
}

TextCache::~TextCache() {
  for (auto& e : entries_)
    if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
  for (auto& f : fonts_) TTF_CloseFont(f.font);
  TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  ++clock_;
  for (auto& f : fonts_) {
    if (f.pixelSize == pixelSize && f.bold == bold) {
      f.lastUse = clock_;
      return f.font;
    }
  }
  // Each size opens from the face's bytes, read from disk once: a screen's first frame opens
  // several sizes, and reading the file anew for each costs thousands of small reads.
  std::vector<unsigned char>& face = bold ? boldFace_ : regularFace_;
  if (face.empty() && !readWhole(bold ? boldPath_ : regularPath_, face)) return nullptr;
  TTF_Font* opened =
      TTF_OpenFontRW(SDL_RWFromConstMem(face.data(), static_cast<int>(face.size())), 1, pixelSize);
  if (!opened) return nullptr;
  if (fonts_.size() >= limits_.fonts && !fonts_.empty()) {
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (it->lastUse < oldest->lastUse) oldest = it;
    TTF_CloseFont(oldest->font);
    fonts_.erase(oldest);
  }
  fonts_.push_back({pixelSize, bold, opened, clock_});
  return opened;
}

TextTexture TextCache::render(const TextKey& key, const std::string& text) {
  ++renders_;
  TTF_Font* f = font(key.pixelSize, key.bold);
  if (!f) return {};
  TTF_SetFontWrappedAlign(f, wrappedAlign(key.align));
  const SDL_Color opaque{key.colour.r, key.colour.g, key.colour.b, 255};
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), opaque, static_cast<Uint32>(key.wrapWidth));
  if (!surface) return {};
  TextTexture out{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  return out;
}

const TextTexture* TextCache::get(const TextKey& key) {
  if (key.text.empty() || key.pixelSize <= 0) return nullptr;
  if (auto found = index_.find(key); found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    const Entry& e = *found->second;
    return e.texture.texture ? &e.texture : nullptr;
  }
  // A run that fails to render is cached too (as nothing), so it is not retried every frame.
  entries_.push_front({std::string(key.text), key, {}, 0});
  Entry& e = entries_.front();
  e.key.text = e.text;
  e.texture = render(e.key, e.text);
  e.bytes =
      static_cast<std::size_t>(e.texture.width) * static_cast<std::size_t>(e.texture.height) * 4;
  bytes_ += e.bytes;
  index_.emplace(e.key, entries_.begin());
  evict();
  return e.texture.texture ? &e.texture : nullptr;
}

void TextCache::evict() {
  while (entries_.size() > 1 && (entries_.size() > limits_.entries || bytes_ > limits_.bytes)) {
    Entry& last = entries_.back();
    index_.erase(last.key);
    if (last.texture.texture) SDL_DestroyTexture(last.texture.texture);
    bytes_ -= last.bytes;
    entries_.pop_back();
  }
}

}  // namespace frontend
