#include "host/scene/StillFrame.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "host/scene/FrameBudget.h"

namespace host::scene {

namespace {

// "32.4": what the message says of an area as a multiple of the canvas.
std::string tenths(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

class Walk {
 public:
  Walk(const SceneDoc& doc, const EntryList& objects, const Source& source, bool wide)
      : objects_(objects),
        source_(source),
        wide_(wide),
        budget_(wide ? *doc.wideCanvas : doc.canvas) {}

  // `lift`: how far down the stacks above move the object, as the draw list moves it.
  void visit(const ObjectDoc& o, float lift) {
    if (!o.shown) return;
    Rect r = wide_ ? o.wideRect : o.rect;
    r.y += lift;
    if (o.image) take(o, r, "image");
    if (o.label && (!o.label->text.empty() || (o.visual && o.visual->drawText)))
      take(o, r, "label");
    if (!o.visual || !o.visual->stackGap) {
      for (const ObjectDoc& child : o.children) visit(child, lift);
      return;
    }
    // A stack's shown children one below another from its top, in their order (all were shown
    // at the same time), as Host::appendChildren draws them.
    float top = (wide_ ? o.wideRect : o.rect).y;
    for (const ObjectDoc& child : o.children) {
      if (!child.shown) continue;
      const Rect& c = wide_ ? child.wideRect : child.rect;
      visit(child, lift + (top - c.y));
      top += c.h + *o.visual->stackGap;
    }
  }

 private:
  void take(const ObjectDoc& o, const Rect& r, const char* key) {
    if (budget_.take(r)) return;
    std::string message =
        wide_ ? "in the wide arrangement, the frame shown at load " : "the frame shown at load ";
    if (budget_.items() >= kMaxDrawnItems) {
      message += "draws this " + std::string(key) + " as its item " +
                 std::to_string(budget_.items() + 1) + ", more items than a frame may draw (" +
                 std::to_string(kMaxDrawnItems) + ")";
    } else {
      const double area = budget_.area() + budget_.areaOf(r);
      const double canvas = budget_.canvasArea();
      if (kMaxDrawnCanvases * canvas <= kMaxDrawnArea)
        message += "covers " + tenths(area / canvas) + " times the canvas with this " + key +
                   ", more than a frame may draw (" + dumpNumber(kMaxDrawnCanvases) + " times";
      else
        message += "covers " + std::to_string(std::llround(area)) + " square units with this " +
                   key + ", more than a frame may draw (" +
                   std::to_string(std::llround(kMaxDrawnArea)) + " square units";
      message += "; each image and label counts the part of its rectangle on the canvas)";
    }
    const Json& entry = *objects_.entries[o.entry].value;
    const Json* at = entry.find(key);
    Reader(source_, objects_.name, o.entry, &o.name).fail(at ? *at : entry, key, message);
  }

  const EntryList& objects_;
  const Source& source_;
  bool wide_;
  FrameBudget budget_;
};

}  // namespace

void checkStillFrame(const SceneDoc& doc, const EntryList& objects, const Source& source) {
  for (const bool wide : {false, true}) {
    if (wide && !doc.wideCanvas) break;
    Walk walk(doc, objects, source, wide);
    for (const ObjectDoc& root : doc.objects) walk.visit(root, 0);
  }
}

}  // namespace host::scene
