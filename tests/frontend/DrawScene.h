// A draw list made by hand, as the host would hand it to the front end, with the label texts
// kept alive next to it.
#pragma once

#include <deque>
#include <string>

#include "host/DrawList.h"

namespace frontend_tests {

struct DrawScene {
  host::DrawList list{{540, 960}, 0, {}};
  std::deque<std::string> texts;  // DrawItem::text points in here; a deque never moves them

  host::DrawItem& image(host::Shape shape, host::Rect rect, host::Color color, float radius = 0) {
    host::DrawItem item;
    item.kind = host::DrawItem::Kind::Image;
    item.shape = shape;
    item.rect = rect;
    item.color = color;
    item.radius = radius;
    return list.items.emplace_back(item);
  }

  host::DrawItem& text(std::string s, host::Rect rect, float size, host::Color color,
                       host::Align align = host::Align::Center, bool bold = false) {
    host::DrawItem item;
    item.kind = host::DrawItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text = &texts.emplace_back(std::move(s));
    item.textSize = size;
    item.align = align;
    item.bold = bold;
    return list.items.emplace_back(item);
  }
};

}  // namespace frontend_tests
