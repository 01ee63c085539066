// draw/: the drawing that every front end shares, free of SDL and of any platform. It turns
// the host's draw list into a Frame that a front end only has to upload.
//
// What goes in: a host::DrawList each frame (items in canvas coordinates, in drawing order),
// the output's size in pixels, and once, at construction, the bytes of the two TrueType
// faces (DejaVu Sans and DejaVu Sans Bold; the desktop reads them from fonts-dejavu-core, the
// browser fetches them). draw/ opens no files and calls no platform.
//
// What it does: fits the canvas into the output (Letterbox: uniform scale, centred, bars);
// draws each picture from its recipe (Shapes) into triangles and pixel-snapped rectangles
// (Mesh); anti-aliases: each part of a picture that keeps still (one fill or stroke, one
// colour) becomes an alpha bitmap of its exact coverage, kept in a bounded cache
// (ShapeBitmaps), while pictures that move every frame (spinner, burst, confetti) stay
// triangles; lays out and rasterises each text run (TextLayout, Font over stb_truetype) into an
// alpha bitmap kept in a bounded cache (TextBitmaps); and orders it all into batches (Frame).
// All of it is cut to the canvas, and a frame costs at most what FrameLimits allows, whatever
// the list holds.
//
// What comes out: a draw::Frame, in output pixels: the canvas area and the bars, with the
// bands of their gradient, then batches in drawing order, each a filled rectangle, a run of
// coloured triangles (plain vertices and indices) or a text bitmap at a whole-pixel position with
// its tint, each with its blend flag. Every batch is one call of a drawing API; which call is the
// front end's business (SDL: app/frontend/Renderer; the browser: WebGL or a 2D canvas).
//
// The browser builds the same sources with Debian's emscripten (em++ -std=c++20 -O2, with
// /usr/include/stb for stb_truetype.h); the draw.wasm_frame_matches_native test checks that
// such a build makes the very frame the desktop makes.
//
// Who owns what: the Painter owns the Frame and the bitmaps. A Frame, and the bitmaps its
// batches point at, stay valid until the next paint(). A bitmap's id never repeats; a
// front end keeps its upload (a texture) by id and drops it when the id appears in
// Frame::released. The draw list is only read, and only during paint().
#pragma once

#include "draw/Frame.h"
#include "draw/Mesh.h"
#include "draw/ShapeBitmaps.h"
#include "draw/TextBitmaps.h"
#include "host/DrawList.h"

namespace draw {

struct Style {
  Rgba8 canvas{246, 243, 236, 255};  // behind every item, inside the canvas
  Rgba8 focus{255, 184, 0, 255};     // keyboard focus ring
  Rgba8 focusEdge{30, 30, 40, 255};  // its outline, so it shows on light and dark alike
};

// What one frame may cost, whatever the list holds. Work is cut to the output first: an item
// wholly outside the canvas is not built, and the mesh and the bitmaps of the others are cut to
// the canvas (Mesh::clipTo), so that a picture far larger than the output costs what its
// visible part does. Past the items, the pixels, the triangles or the batches below, the item
// that goes over and every one after it are left out (Frame::leftOut), and the bitmap caches
// rasterise no more than their frameBytes a frame. The host keeps a scene's draw lists within
// less (host/scene/Limits.h), so for the game none of it ever bites; it holds for any list.
struct FrameLimits {
  std::size_t items = 25000;  // items drawn, text runs and pictures
  // The pixels the batches fill, as a renderer that walks each triangle's bounding box (SDL's
  // software one) fills them, within the canvas: at most this many times the canvas's own...
  double canvases = 128;
  double pixels = double{1 << 27};  // ... and at most this many (a screenshot of a large canvas)
  std::size_t triangles = std::size_t{1} << 20;
  std::size_t batches = std::size_t{1} << 17;  // calls of a drawing API
};

class Painter {
 public:
  explicit Painter(Fonts fonts, Style style = {}, TextBitmaps::Limits limits = {},
                   FrameLimits frameLimits = {});

  // `list` drawn into an output of `width` x `height` pixels, the canvas inside `insets`.
  const Frame& paint(const host::DrawList& list, int width, int height, Insets insets = {});
  const Frame& frame() const { return frame_; }
  const Style& style() const { return style_; }
  const FrameLimits& frameLimits() const { return frameLimits_; }
  TextBitmaps& text() { return text_; }
  ShapeBitmaps& shapeBitmaps() { return shapes_; }

 private:
  // Each adds its item to the frame and returns the pixels it fills (see FrameLimits).
  double addText(const host::DrawItem& item);
  // Whether any of `item`, as a picture, can land on the canvas.
  bool reachesCanvas(const host::DrawItem& item) const;
  // Frame::barBands: the bars carry on the screen shown. Each row outside the canvas takes the
  // colour the canvas has at its edge in that row: the rectangles spanning its width there,
  // blended in drawing order over the canvas's own colour. The top bar (a phone's notch) thus
  // takes a screen's header, the bottom one its backdrop, the side bars each band's.
  void addBarBands();
  // An opaque rectangle over the whole canvas hides all drawn before it, the canvas's own
  // colour included: the frame starts from it, as the canvas's colour (a screen's backdrop
  // is such a rectangle; a software renderer would otherwise fill every pixel twice).
  void startFromCover();
  // Frame::canvasClear: the canvas's rows left uncovered by opaque full-width rectangles,
  // which the front ends would otherwise fill twice.
  void findCanvasClear();
  // Turns the runs the last item added to the frame's mesh, from `firstRun` on, into batches;
  // with `smooth`, its parts as coverage bitmaps where they can be. Returns the pixels they fill.
  double batchItem(std::size_t firstRun, bool smooth);
  // The pixels of the output box [x0, x1] x [y0, y1] within the canvas.
  double onCanvas(float x0, float y0, float x1, float y1) const;

  BitmapIds ids_;  // before the caches, which draw from it
  TextBitmaps text_;
  ShapeBitmaps shapes_;
  std::vector<std::pair<int, int>> covered_;
  Style style_;
  FrameLimits frameLimits_;
  Frame frame_;
};

}  // namespace draw
