// One frame: bars, canvas, then the list in order, shapes batched and text from the cache.
#include "app/frontend/Renderer.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/Shapes.h"

namespace frontend {

Renderer::Renderer(SDL_Renderer* renderer, TextCache& text, RenderStyle style)
    : renderer_(renderer), text_(text), style_(style) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Renderer::fillRect(const SDL_FRect& r) {
  // SDL's software fill writes rows of 64 bytes and more with streaming stores, which cost
  // ten times as much as plain ones when a row is a few cache lines long, the width of a
  // button. Strips of 15 pixels (60 bytes) take its plain path; very wide rows stream well.
  constexpr float kStrip = 15;
  if (!software_ || r.w <= kStrip || r.w >= 512) {
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  strips_.clear();
  for (float x = r.x; x < r.x + r.w; x += kStrip)
    strips_.push_back({x, r.y, std::min(kStrip, r.x + r.w - x), r.h});
  SDL_RenderFillRectsF(renderer_, strips_.data(), static_cast<int>(strips_.size()));
}

void Renderer::draw(const host::DrawList& list) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  box_ = Letterbox::fit(list.canvas, width, height);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const host::Rect area = box_.area();
  const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y),
                      static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
  SDL_SetRenderDrawColor(renderer_, style_.bars.r, style_.bars.g, style_.bars.b, 255);
  if (software_) {
    // Only the bars: clearing the whole output first would write every pixel twice, a
    // tenth of a frame for the software renderer. A GPU clears for free, and tiled mobile
    // GPUs draw faster after a clear, so they get one.
    const SDL_Rect bars[] = {{0, 0, width, clip.y},
                             {0, clip.y + clip.h, width, height - clip.y - clip.h},
                             {0, clip.y, clip.x, clip.h},
                             {clip.x + clip.w, clip.y, width - clip.x - clip.w, clip.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  } else {
    SDL_RenderClear(renderer_);
  }
  // Items that reach past the canvas edge are cut there, so the bars stay clean.
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawColor(renderer_, style_.canvas.r, style_.canvas.g, style_.canvas.b, 255);
  SDL_RenderFillRect(renderer_, &clip);

  batch_.clear();
  for (const host::DrawItem& item : list.items) {
    if (item.kind == host::DrawItem::Kind::Text) {
      flush();
      drawText(item);
    } else {
      item_.clear();
      addShape(item_, box_, item);
      queue(item_);
    }
    if (item.focused) {
      item_.clear();
      addFocusRing(item_, box_, item, style_.focus, style_.focusEdge);
      queue(item_);
    }
  }
  flush();
}

void Renderer::queue(const Mesh& item) {
  if (item.empty()) return;
  if (!batch_.empty() && batch_.opaque() != item.opaque()) flush();
  batch_.append(item);
}

void Renderer::flush() {
  if (batch_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, batch_.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const auto& v = batch_.vertices();
  const auto& i = batch_.indices();
  for (const Mesh::Run& run : batch_.runs()) {
    if (run.rect) {
      const Mesh::PixelRect& r = batch_.rects()[run.begin];
      SDL_SetRenderDrawColor(renderer_, r.colour.r, r.colour.g, r.colour.b, r.colour.a);
      fillRect(r.rect);
    } else {
      SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()),
                         i.data() + run.begin, static_cast<int>(run.end - run.begin));
    }
  }
  batch_.clear();
}

void Renderer::drawText(const host::DrawItem& item) {
  if (!item.text || item.text->empty()) return;
  const SDL_Color colour = toSdl(item.color);
  if (colour.a == 0) return;
  const float scale = box_.scale;
  const TextKey key{
      *item.text, static_cast<int>(std::lround(item.textSize * scale)),           item.bold,
      colour,     std::max(0, static_cast<int>(std::floor(item.rect.w * scale))), item.align};
  const TextTexture* t = text_.get(key);
  if (!t) return;
  const host::Vec2 topLeft = box_.toOutput({item.rect.x, item.rect.y});
  const float w = item.rect.w * scale;
  const float h = item.rect.h * scale;
  float x = topLeft.x;
  if (item.align == host::Align::Center) x += (w - static_cast<float>(t->width)) / 2;
  if (item.align == host::Align::Right) x += w - static_cast<float>(t->width);
  const float y = topLeft.y + (h - static_cast<float>(t->height)) / 2;
  // Whole pixels: a glyph texture drawn between pixels would be resampled and blur.
  const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->width,
                     t->height};
  SDL_SetTextureAlphaMod(t->texture, colour.a);
  SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
}

}  // namespace frontend
