// One frame: bars, canvas, then draw/'s batches in order.
#include "app/frontend/Renderer.h"

#include <algorithm>
#include <cstddef>

namespace frontend {

// Vertex colours go to SDL as they are stored.
static_assert(sizeof(draw::Rgba8) == sizeof(SDL_Color) && alignof(draw::Rgba8) == 1);
static_assert(offsetof(draw::Rgba8, a) == offsetof(SDL_Color, a));

Renderer::Renderer(SDL_Renderer* renderer, draw::Fonts fonts, RenderStyle style)
    : renderer_(renderer), painter_(std::move(fonts), style), textures_(renderer) {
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

void Renderer::setBlend(bool blend) {
  const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (mode == blend_) return;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  blend_ = mode;
}

void Renderer::background(const draw::Frame& f) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  blend_ = SDL_BLENDMODE_NONE;
  const SDL_Rect clip{f.canvas.x, f.canvas.y, f.canvas.w, f.canvas.h};
  SDL_SetRenderDrawColor(renderer_, f.barColour.r, f.barColour.g, f.barColour.b, 255);
  // Only the bars: clearing the whole output first would write every pixel twice, a tenth
  // of a frame for the software renderer. A GPU clears for free, and tiled mobile GPUs draw
  // faster after a clear, so they get one.
  if (!software_) SDL_RenderClear(renderer_);
  for (const draw::PixelRect& band : f.barBands) {
    SDL_SetRenderDrawColor(renderer_, band.colour.r, band.colour.g, band.colour.b, 255);
    const SDL_FRect r{band.x, band.y, band.w, band.h};
    SDL_RenderFillRectF(renderer_, &r);
  }
  // Items that reach past the canvas edge are cut there, so the bars stay clean.
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawColor(renderer_, f.background.r, f.background.g, f.background.b, 255);
  for (const draw::PixelBox& b : f.canvasClear) {
    const SDL_Rect r{b.x, b.y, b.w, b.h};
    SDL_RenderFillRect(renderer_, &r);
  }
}

void Renderer::draw(const host::DrawList& list) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const draw::Frame& f = painter_.paint(list, width, height);
  textures_.release(f.released);
  background(f);

  const auto* xy = f.shapes.vertices().empty() ? nullptr : &f.shapes.vertices()[0].x;
  const auto* colours = f.shapes.vertices().empty()
                            ? nullptr
                            : reinterpret_cast<const SDL_Color*>(&f.shapes.vertices()[0].colour);
  constexpr int kStride = sizeof(draw::Vertex);
  const int vertexCount = static_cast<int>(f.shapes.vertices().size());
  for (const draw::Batch& b : f.batches) {
    switch (b.kind) {
      case draw::Batch::Kind::Rect:
        setBlend(b.blend);
        for (std::size_t i = b.begin; i < b.end; ++i) {
          const draw::PixelRect& r = f.shapes.rects()[i];
          SDL_SetRenderDrawColor(renderer_, r.colour.r, r.colour.g, r.colour.b, r.colour.a);
          fillRect({r.x, r.y, r.w, r.h});
        }
        break;
      case draw::Batch::Kind::Triangles:
        setBlend(b.blend);
        SDL_RenderGeometryRaw(renderer_, nullptr, xy, kStride, colours, kStride, nullptr, 0,
                              vertexCount, f.shapes.indices().data() + b.begin,
                              static_cast<int>(b.end - b.begin), sizeof(int));
        break;
      case draw::Batch::Kind::Bitmap: {
        const draw::BitmapDraw& t = f.bitmaps[b.begin];
        SDL_Texture* texture = textures_.get(*t.bitmap, t.colour);
        if (!texture) break;
        const SDL_Rect dst{t.x, t.y, t.bitmap->width, t.bitmap->height};
        SDL_SetTextureAlphaMod(texture, t.colour.a);
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        break;
      }
    }
  }
}

}  // namespace frontend
