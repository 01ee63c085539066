// Mesh: a batch of drawing in output pixels, built from primitives given in canvas
// coordinates (rectangles, rounded rectangles, ellipses, arcs, thick polylines). It is an
// ordered list of runs, each either coloured triangles (plain vertices: position and colour,
// with indices) or an axis-aligned rectangle on whole pixels. Rectangles are kept apart
// because they cover most of a quiz screen, and a software rasteriser fills a rectangle at
// memset speed but a triangle pixel by pixel, about forty times slower; a rounded rectangle
// is three rectangles and four small corner fans for the same reason. Unturned rectangles are
// snapped to whole pixels, and the corner fans are built on the same pixel edges, so the
// parts meet without cracks.
//
// Every part of a shape (one fill or stroke call, one colour) is a run of its own and records
// its silhouette (outlines(): closed loops of its vertices whose non-zero winding is the part;
// a ring's hole is walked the other way round). That is what anti-aliasing works from: the
// Painter rasterises a part's loops with exact pixel coverage into a bitmap (Coverage.h)
// instead of drawing its triangles. A pixel-snapped rounded corner's loop runs through its
// centre along whole pixel rows and columns, so its coverage there is whole and it meets its
// rectangles without a seam.
//
// Curves get as many segments as their size in output pixels needs to look round (at most a
// quarter of a pixel off the true curve), so a circle stays smooth on a big screen and costs
// little on a small one.
#pragma once

#include <span>
#include <vector>

#include "draw/Colour.h"
#include "draw/Letterbox.h"
#include "host/Geometry.h"

namespace draw {

// Canvas coordinates to output pixels, optionally turned about a pivot (spinners turn).
struct Placement {
  Letterbox box;
  host::Vec2 pivot;
  float cosA = 1;
  float sinA = 0;

  static Placement turned(const Letterbox& box, host::Vec2 pivot, float radians);
  host::Vec2 apply(host::Vec2 p) const;
};

// A corner of a triangle, in output pixels.
struct Vertex {
  float x = 0;
  float y = 0;
  Rgba8 colour;
};

// An axis-aligned rectangle on whole output pixels.
struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  Rgba8 colour;
};

class Mesh {
 public:
  struct Run {
    bool rect;          // a rectangle, else a run of triangles
    std::size_t begin;  // into rects(), or into indices()
    std::size_t end;
    bool opaque = true;  // every colour in it fully opaque: it may be drawn without blending
    // Triangles: the part's silhouette, outlines()[outlineBegin, outlineEnd), and whether
    // every vertex has the one colour `colour` (a gradient has not).
    std::size_t outlineBegin = 0;
    std::size_t outlineEnd = 0;
    bool uniform = true;
    Rgba8 colour;
  };
  // A loop of a part's silhouette: outlineIndices()[begin, end) are its vertices in order;
  // `closed` joins the last back to the first.
  struct Outline {
    std::size_t begin;
    std::size_t end;
    bool closed;
  };

  void clear();
  // Output pixels outside `box` are never seen (a front end cuts its drawing to the canvas):
  // from now on every primitive leaves out what lies wholly beyond it and cuts the triangles
  // that cross it, so that a picture far larger than the output costs what its visible part
  // does. Silhouettes stay whole: a coverage bitmap is cut to the box (ShapeBitmaps).
  void clipTo(host::Rect box);
  const host::Rect* clip() const { return clipping_ ? &clip_ : nullptr; }
  // The mesh's sizes now, to go back to with rollback(): an item that a frame leaves out.
  struct Mark {
    std::size_t runs, vertices, indices, rects, outlines, outlineIndices;
  };
  Mark mark() const;
  void rollback(const Mark& mark);
  // Starts the primitives of one more item: its triangles begin a run of their own, and
  // opaque() speaks for this item alone, so that a frame can keep a single mesh and still
  // know which runs may be drawn without blending.
  void beginItem();
  bool empty() const { return runs_.empty(); }
  // True while everything since clear() or beginItem() is fully opaque: it can be drawn
  // without blending.
  bool opaque() const { return opaque_; }
  const std::vector<Run>& runs() const { return runs_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<PixelRect>& rects() const { return rects_; }
  const std::vector<Outline>& outlines() const { return outlines_; }
  const std::vector<int>& outlineIndices() const { return outlineIndices_; }

  // Where the primitives that follow land in the output.
  void place(const Placement& placement) { placement_ = placement; }
  const Placement& placement() const { return placement_; }

  // Segments a full turn of a curve of this canvas radius needs at the current scale.
  int segments(float radius) const;

  void fillRect(host::Rect r, Rgba8 c);
  // A convex polygon, fanned from its first point.
  void fillConvex(std::span<const host::Vec2> points, Rgba8 c);
  // A closed outline that every ray from `centre` crosses once (a star), fanned from `centre`.
  void fillFan(host::Vec2 centre, std::span<const host::Vec2> rim, Rgba8 c);
  void fillRoundRect(host::Rect r, float radius, Rgba8 c);
  void fillEllipse(host::Vec2 centre, float rx, float ry, Rgba8 c);
  // The band between two ellipses (inner radii = outer minus `width`): a ring.
  void fillEllipseBand(host::Vec2 centre, float rx, float ry, float width, Rgba8 c);
  // Part of a ring between angles `from` and `to` (radians, y down, clockwise on screen),
  // of outer radius `radius`; its colour runs from `fromColour` to `toColour`.
  void fillArc(host::Vec2 centre, float radius, float width, float from, float to, Rgba8 fromColour,
               Rgba8 toColour);
  // A soft rounded rectangle: `c` inside, fading to nothing over `blur` towards its edge (a
  // shadow). Its fade is its own edge, so it records no outline.
  void fillSoftRoundRect(host::Rect r, float radius, float blur, Rgba8 c);
  // An outline band of `width` centred on a rounded rectangle's edge.
  void strokeRoundRect(host::Rect r, float radius, float width, Rgba8 c);
  // A thick line through `points` with mitred joins and round caps.
  void strokePolyline(std::span<const host::Vec2> points, float width, Rgba8 c);

 private:
  int vertex(host::Vec2 p, Rgba8 c);
  int pixelVertex(float x, float y, Rgba8 c);
  // A triangle of vertices already added: kept, cut to the clip box, or left out.
  void triangle(int a, int b, int c);
  void addTriangle(int a, int b, int c);
  void clippedTriangle(int a, int b, int c);
  // Starts a primitive that lies within `r` (canvas units, before the placement turns it), or
  // within the output box [x0, x1] x [y0, y1]: false when it lands wholly outside the clip
  // box, or is not a number, and there is nothing to make. Else its triangles are cut, and
  // checked for numbers, only if it crosses the box (cutting_): most lie within it.
  bool enter(host::Rect r);
  bool enterPixels(float x0, float y0, float x1, float y1);
  // Whether the output box [x0, x1] x [y0, y1] misses the clip box, or lies within it.
  bool misses(float x0, float y0, float x1, float y1) const;
  bool within(float x0, float y0, float x1, float y1) const;
  // The convex polygon of output points `out` as triangles: fanned from its first point, or,
  // cut to the clip box or large, as a strip from its top down (see Mesh.cpp).
  void convexTriangles(int first, std::size_t count, bool strip);
  // Records vertices [first, first + count) (every `stride`-th) as a silhouette.
  void outline(int first, int count, int stride, bool closed);
  void outlinePoints(std::span<const int> loop, bool closed);
  // The triangles and outlines that follow are one more part: a run of their own.
  void beginPart();
  void pixelRect(float x0, float y0, float x1, float y1, Rgba8 c);
  void pixelCorner(float cx, float cy, float radius, float start, Rgba8 c);
  bool unturned() const;
  void band(std::span<const host::Vec2> outer, std::span<const host::Vec2> inner, Rgba8 c);
  void cap(host::Vec2 centre, int from, int to, host::Vec2 normal, float radius, Rgba8 c);

  std::vector<Run> runs_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<PixelRect> rects_;
  std::vector<Outline> outlines_;
  std::vector<int> outlineIndices_;
  std::vector<int> loop_;
  std::vector<host::Vec2> scratch_;
  std::vector<host::Vec2> scratch2_;
  std::vector<host::Vec2> outPoints_;
  std::vector<host::Vec2> cut_;
  Placement placement_;
  host::Rect clip_;
  bool clipping_ = false;
  bool cutting_ = true;
  bool opaque_ = true;
  bool splitRun_ = false;
  std::size_t partRun_ = kNoRun;  // the run of the part being built, if it has one yet
  static constexpr std::size_t kNoRun = ~std::size_t{0};
};

// The outline of a rounded rectangle as points, clockwise on screen, `radius` clamped to fit.
void roundRectOutline(host::Rect r, float radius, int cornerSegments, std::vector<host::Vec2>& out);

}  // namespace draw
