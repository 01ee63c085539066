#include "draw/ShownWatch.h"

namespace draw {

namespace {

bool same(const host::Rect& a, const host::Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool same(const host::Color& a, const host::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A picture that moves by itself is drawn from its age: while it moves, its age is part of what
// is shown (the confetti of the completed game, the minigame's burst).
bool same(const host::DrawItem& a, const host::DrawItem& b) {
  return a.kind == b.kind && same(a.rect, b.rect) && same(a.color, b.color) && a.shape == b.shape &&
         a.radius == b.radius && a.rotation == b.rotation && a.textSize == b.textSize &&
         a.align == b.align && a.bold == b.bold && a.focused == b.focused && a.moving == b.moving &&
         (!a.moving || a.age == b.age);
}

}  // namespace

bool ShownWatch::changed(const host::DrawList& list) {
  bool differs = !known_ || list.canvas.x != canvas_.x || list.canvas.y != canvas_.y ||
                 list.items.size() != items_.size();
  if (!differs) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const host::DrawItem& now = list.items[i];
      const Item& was = items_[i];
      // A null text and an empty one compare equal.
      const std::string_view text = now.text ? std::string_view(*now.text) : std::string_view();
      if (!same(now, was.item) || text != was.text) {
        differs = true;
        break;
      }
    }
  }
  if (!differs) return false;
  known_ = true;
  canvas_ = list.canvas;
  // Must follow the size test above, which relies on the old length; surviving elements keep their
  // strings' storage for reuse.
  items_.resize(list.items.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i].item = list.items[i];
    // The copy outlives this call, so it keeps no pointers into the caller's data; the text is
    // held by value instead.
    items_[i].item.text = nullptr;
    items_[i].item.object = nullptr;
    items_[i].text.assign(list.items[i].text ? *list.items[i].text : std::string());
  }
  return true;
}

}  // namespace draw
