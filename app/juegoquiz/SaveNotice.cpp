#include "app/juegoquiz/SaveNotice.h"

#include "draw/Canvas.h"
#include "host/Echo.h"

namespace program {

namespace {

// Canvas units: two lines of small text at the very foot, below the lowest buttons of the
// shipped screens but for their last few units (taps go through it to them anyway).
constexpr float kBand = 38;
constexpr float kMargin = 10;
constexpr float kTextSize = 14;

}  // namespace

std::string saveNoticeText(const std::string& folder, const std::string& reason) {
  return "No se puede guardar: " + host::echo(folder, 40) + ": " + reason;
}

void drawSaveNotice(host::DrawList& list, const std::string& text) {
  const host::Vec2 canvas = draw::canvasOrDefault(list.canvas);
  host::DrawItem band;
  band.kind = host::DrawItem::Kind::Image;
  band.shape = host::Shape::Rect;
  band.rect = {0, canvas.y - kBand, canvas.x, kBand};
  band.color = {0.05f, 0.05f, 0.08f, 0.85f};
  list.items.push_back(band);

  host::DrawItem line;
  line.kind = host::DrawItem::Kind::Text;
  line.rect = {kMargin, canvas.y - kBand, canvas.x - 2 * kMargin, kBand};
  line.color = {1, 0.85f, 0.3f, 1};
  line.text = &text;
  line.textSize = kTextSize;
  line.align = host::Align::Center;
  list.items.push_back(line);
}

}  // namespace program
