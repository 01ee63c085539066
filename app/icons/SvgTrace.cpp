#include "app/icons/SvgTrace.h"

#include <cstdio>
#include <stdexcept>

#include "draw/Letterbox.h"
#include "draw/Mesh.h"
#include "draw/Shapes.h"

namespace icons {

namespace {

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  std::string s = text;
  // 12.50 -> 12.5, 3.00 -> 3: the file is a few kilobytes smaller and reads the same.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string paint(draw::Rgba8 c) {
  char text[48];
  std::snprintf(text, sizeof text, "fill=\"#%02x%02x%02x\"", c.r, c.g, c.b);
  std::string s = text;
  if (c.a != 255) s += " fill-opacity=\"" + number(static_cast<float>(c.a) / 255) + "\"";
  return s;
}

void traceRun(const draw::Mesh& mesh, const draw::Mesh::Run& run, std::string& svg) {
  if (run.rect) {
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const draw::PixelRect& r = mesh.rects()[i];
      svg += "  <rect x=\"" + number(r.x) + "\" y=\"" + number(r.y) + "\" width=\"" + number(r.w) +
             "\" height=\"" + number(r.h) + "\" " + paint(r.colour) + "/>\n";
    }
    return;
  }
  if (!run.uniform) throw std::runtime_error("a part shaded from one colour to another");
  if (run.outlineBegin == run.outlineEnd) throw std::runtime_error("a part with no silhouette");
  std::string d;
  for (std::size_t o = run.outlineBegin; o < run.outlineEnd; ++o) {
    const draw::Mesh::Outline& loop = mesh.outlines()[o];
    if (!loop.closed) throw std::runtime_error("a part whose silhouette is not closed");
    for (std::size_t k = loop.begin; k < loop.end; ++k) {
      const draw::Vertex& v = mesh.vertices()[static_cast<std::size_t>(mesh.outlineIndices()[k])];
      d += (k == loop.begin ? "M" : " L") + number(v.x) + " " + number(v.y);
    }
    d += "Z";
  }
  svg += "  <path d=\"" + d + "\" " + paint(run.colour) + "/>\n";
}

}  // namespace

std::string traceSvg(const host::DrawList& list, int side) {
  const draw::Letterbox box = draw::Letterbox::fit(list.canvas, side, side);
  const std::string size = std::to_string(side);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
  draw::Mesh mesh;
  for (const host::DrawItem& item : list.items) {
    if (item.kind != host::DrawItem::Kind::Image) throw std::runtime_error("text in the picture");
    const std::size_t first = mesh.runs().size();
    mesh.beginItem();
    draw::addShape(mesh, box, item);
    for (std::size_t r = first; r < mesh.runs().size(); ++r) traceRun(mesh, mesh.runs()[r], svg);
  }
  return svg + "</svg>\n";
}

}  // namespace icons
