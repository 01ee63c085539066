// Mesh: a batch of coloured triangles in output pixels, built from primitives given in canvas
// coordinates (rectangles, rounded rectangles, ellipses, arcs, thick polylines). The renderer
// hands a whole batch to SDL_RenderGeometry at once, which is what keeps a frame of a
// thousand shapes cheap on every SDL renderer, the software one included.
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
  void clear();
  bool empty() const { return indices_.empty(); }
  // True while every vertex is fully opaque: such a batch can be drawn without blending.
  bool opaque() const { return opaque_; }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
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
  void triangle(int a, int b, int c);
  void band(std::span<const host::Vec2> outer, std::span<const host::Vec2> inner, SDL_Color c);
  void cap(host::Vec2 centre, int from, int to, host::Vec2 normal, float radius, SDL_Color c);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<host::Vec2> scratch_;
  std::vector<host::Vec2> scratch2_;
  Placement placement_;
  bool opaque_ = true;
};

// The outline of a rounded rectangle as points, clockwise on screen, `radius` clamped to fit.
void roundRectOutline(host::Rect r, float radius, int cornerSegments, std::vector<host::Vec2>& out);

}  // namespace frontend
