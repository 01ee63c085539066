// Whether what is shown changed since the last frame drawn: the draw list compared item by
// item with a copy of the last one (texts by content, since a label keeps its string and
// changes it in place; a picture that moves by itself by its age). Both front ends draw a frame
// only when this says so: one rule for what is drawn again. Cheaper than drawing: a few hundred
// items a frame, no allocation once the copy has grown to the list's size.
#pragma once

#include <string>
#include <vector>

#include "host/DrawList.h"

namespace draw {

class ShownWatch {
 public:
  // True when `list` differs from the list given last (the first list always does), which it
  // then keeps.
  bool changed(const host::DrawList& list);
  // The next list counts as changed whatever it holds (a resize, a restored context).
  void forget() { known_ = false; }

 private:
  struct Item {
    host::DrawItem item;  // its text pointer cleared
    std::string text;
  };
  bool known_ = false;
  host::Vec2 canvas_;
  std::vector<Item> items_;
};

}  // namespace draw
