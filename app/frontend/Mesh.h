// Mesh: a batch of drawing in output pixels, built from primitives given in canvas
// coordinates (rectangles, rounded rectangles, ellipses, arcs, thick polylines). It is an
// ordered list of runs, each either coloured triangles (one SDL_RenderGeometry call) or an
// axis-aligned rectangle (one SDL_RenderFillRect). Rectangles are kept apart because they
// cover most of a quiz screen, and SDL's software renderer fills a rectangle at memset
// speed but a triangle pixel by pixel, about forty times slower; a rounded rectangle is
// three rectangles and four small corner fans for the same reason. Unturned rectangles are
// snapped to whole pixels, and the corner fans are built on the same pixel edges, so the
// parts meet without cracks.
//
// Curves get as many segments as their size in output pixels needs to look round (at most a
// quarter of a pixel off the true curve), so a circle stays smooth on a big screen and costs
// little on a small one.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "app/frontend/Letterbox.h"
#include "host/Geometry.h"

namespace frontend {

// Canvas coordinates to output pixels, optionally turned about a pivot (spinners turn).
struct Placement {
  Letterbox box;
  host::Vec2 pivot;
  float cosA = 1;
  float sinA = 0;

  static Placement turned(const Letterbox& box, host::Vec2 pivot, float radians);
  SDL_FPoint apply(host::Vec2 p) const;
};

class Mesh {
 public:
  struct Run {
    bool rect;          // a rectangle, else a run of triangles
    std::size_t begin;  // into rects(), or into indices()
    std::size_t end;
  };
  struct PixelRect {
    SDL_FRect rect;
    SDL_Color colour;
  };

  void clear();
  bool empty() const { return runs_.empty(); }
  // True while everything is fully opaque: such a batch can be drawn without blending.
  bool opaque() const { return opaque_; }
  const std::vector<Run>& runs() const { return runs_; }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<PixelRect>& rects() const { return rects_; }
  void append(const Mesh& other);

  // Where the primitives that follow land in the output.
  void place(const Placement& placement) { placement_ = placement; }
  const Placement& placement() const { return placement_; }

  // Segments a full turn of a curve of this canvas radius needs at the current scale.
  int segments(float radius) const;

  void fillRect(host::Rect r, SDL_Color c);
  // A convex polygon, fanned from its first point.
  void fillConvex(std::span<const host::Vec2> points, SDL_Color c);
  // A closed outline that every ray from `centre` crosses once (a star), fanned from `centre`.
  void fillFan(host::Vec2 centre, std::span<const host::Vec2> rim, SDL_Color c);
  void fillRoundRect(host::Rect r, float radius, SDL_Color c);
  void fillEllipse(host::Vec2 centre, float rx, float ry, SDL_Color c);
  // The band between two ellipses (inner radii = outer minus `width`): a ring.
  void fillEllipseBand(host::Vec2 centre, float rx, float ry, float width, SDL_Color c);
  // Part of a ring between angles `from` and `to` (radians, y down, clockwise on screen),
  // of outer radius `radius`; its colour runs from `fromColour` to `toColour`.
  void fillArc(host::Vec2 centre, float radius, float width, float from, float to,
               SDL_Color fromColour, SDL_Color toColour);
  // An outline band of `width` centred on a rounded rectangle's edge.
  void strokeRoundRect(host::Rect r, float radius, float width, SDL_Color c);
  // A thick line through `points` with mitred joins and round caps.
  void strokePolyline(std::span<const host::Vec2> points, float width, SDL_Color c);

 private:
  int vertex(host::Vec2 p, SDL_Color c);
  int pixelVertex(float x, float y, SDL_Color c);
  void triangle(int a, int b, int c);
  void pixelRect(float x0, float y0, float x1, float y1, SDL_Color c);
  void pixelCorner(float cx, float cy, float radius, float start, SDL_Color c);
  bool unturned() const;
  void band(std::span<const host::Vec2> outer, std::span<const host::Vec2> inner, SDL_Color c);
  void cap(host::Vec2 centre, int from, int to, host::Vec2 normal, float radius, SDL_Color c);

  std::vector<Run> runs_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<PixelRect> rects_;
  std::vector<host::Vec2> scratch_;
  std::vector<host::Vec2> scratch2_;
  Placement placement_;
  bool opaque_ = true;
};

// The outline of a rounded rectangle as points, clockwise on screen, `radius` clamped to fit.
void roundRectOutline(host::Rect r, float radius, int cornerSegments, std::vector<host::Vec2>& out);

}  // namespace frontend
