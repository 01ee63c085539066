#include "app/frontend/WindowPlace.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// At least this much of a remembered window, in each direction, must lie on a screen for the
// player to find it and drag it.
constexpr int kVisible = 64;

long long overlap(const PixelBox& a, const PixelBox& b) {
  const long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max<long long>(a.x, b.x);
  const long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max<long long>(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// The largest box of `shape` within `room`, whole pixels.
PixelBox fitted(host::Vec2 shape, int roomW, int roomH) {
  const double sx = shape.x > 0 ? shape.x : 1;
  const double sy = shape.y > 0 ? shape.y : 1;
  const double scale = std::min(roomW / sx, roomH / sy);
  return {0, 0, std::max(1, static_cast<int>(std::floor(sx * scale))),
          std::max(1, static_cast<int>(std::floor(sy * scale)))};
}

// `box` moved (not resized) so that it and its frame lie inside `screen` where they fit.
PixelBox movedInto(PixelBox box, const PixelBox& screen, const FrameSize& f) {
  const int left = screen.x + f.left;
  const int top = screen.y + f.top;
  const int right = screen.x + screen.w - f.right - box.w;
  const int bottom = screen.y + screen.h - f.bottom - box.h;
  box.x = std::max(left, std::min(box.x, right));
  box.y = std::max(top, std::min(box.y, bottom));
  return box;
}

}  // namespace

PixelBox openingBox(const std::optional<PixelBox>& remembered, const std::vector<PixelBox>& screens,
                    host::Vec2 canvas, FrameSize frame) {
  if (screens.empty()) {
    return {0, 0, std::max(1, static_cast<int>(canvas.x)), std::max(1, static_cast<int>(canvas.y))};
  }
  const auto room = [&](const PixelBox& s) {
    return std::pair{std::max(1, s.w - frame.left - frame.right),
                     std::max(1, s.h - frame.top - frame.bottom)};
  };
  if (remembered && remembered->w > 0 && remembered->h > 0) {
    const PixelBox& r = *remembered;
    const PixelBox* best = nullptr;
    long long most = 0;
    for (const PixelBox& s : screens) {
      const long long o = overlap(r, s);
      if (o > most) {
        most = o;
        best = &s;
      }
    }
    const bool findable =
        best && overlap(r, *best) >=
                    static_cast<long long>(std::min(kVisible, r.w)) * std::min(kVisible, r.h);
    if (findable) {
      const auto [roomW, roomH] = room(*best);
      PixelBox box = r;
      if (box.w > roomW || box.h > roomH) {
        // Too large for the screen now: the player's shape, as large as fits.
        const PixelBox f = fitted({static_cast<float>(r.w), static_cast<float>(r.h)}, roomW, roomH);
        box.w = f.w;
        box.h = f.h;
      }
      box.w = std::clamp(box.w, std::min(kSmallestWindowWidth, roomW), roomW);
      box.h = std::clamp(box.h, std::min(kSmallestWindowHeight, roomH), roomH);
      return movedInto(box, *best, frame);
    }
  }
  const PixelBox& s = screens.front();
  const auto [roomW, roomH] = room(s);
  PixelBox box = fitted(canvas, roomW, roomH);
  box.x = s.x + frame.left + (roomW - box.w) / 2;
  box.y = s.y + frame.top + (roomH - box.h) / 2;
  return box;
}

}  // namespace frontend
