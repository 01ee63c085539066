// The page's canvas as draw/'s output: each draw::Frame handed to the page's WebGL renderer
// through the bridge, batch by batch in drawing order, as the desktop's Renderer hands it to
// SDL. Rectangles and vertices go over as draw/ laid them out (the bridge's WebRect and
// WebVertex are the same bytes); alpha bitmaps (text, smoothed picture parts) are uploaded once, by
// draw/'s bitmap id, and forgotten when draw/ releases them.
//
// The desktop clips every batch to the canvas; here the bars are drawn last, over whatever
// reached past the canvas's edge, which leaves the same pixels.
#pragma once

#include <unordered_set>

#include "draw/Frame.h"

namespace web {

class PageCanvas {
 public:
  void draw(const draw::Frame& frame);
  // The page lost every bitmap it held (it never does now: it keeps them across a lost
  // context); they are uploaded again as they are drawn.
  void forgetBitmaps() { uploaded_.clear(); }
  std::size_t bitmaps() const { return uploaded_.size(); }

 private:
  void bitmap(const draw::BitmapDraw& t);

  std::unordered_set<draw::BitmapId> uploaded_;
};

}  // namespace web
