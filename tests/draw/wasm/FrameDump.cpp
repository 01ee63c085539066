// Prints what draw/ makes of a fixed draw list (every shape, text in every alignment, Spanish
// letters, a fade, a focus ring) at 540 x 960 and 1080 x 1920: each batch with its geometry
// and a hash of each text bitmap. Built natively and with emscripten, the two printouts must
// be the same: the browser then draws what the desktop draws.
//
//   frame_dump FONT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>

#include "draw/Painter.h"

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t fnv(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ULL;
  return h;
}

// Positions to a 64th of a pixel: far below what a rasteriser can show.
long fixed(float v) {
  return std::lround(v * 64);
}

struct List {
  host::DrawList list{{540, 960}, 0, {}};
  std::deque<std::string> texts;

  host::DrawItem& image(host::Shape shape, host::Rect rect, host::Color color, float radius) {
    host::DrawItem item;
    item.shape = shape;
    item.rect = rect;
    item.color = color;
    item.radius = radius;
    return list.items.emplace_back(item);
  }
  host::DrawItem& text(std::string s, host::Rect rect, float size, host::Align align, bool bold) {
    host::DrawItem item;
    item.kind = host::DrawItem::Kind::Text;
    item.rect = rect;
    item.color = {0.1f, 0.1f, 0.15f, 1};
    item.text = &texts.emplace_back(std::move(s));
    item.textSize = size;
    item.align = align;
    item.bold = bold;
    return list.items.emplace_back(item);
  }
};

List scene() {
  List l;
  for (int s = 0; s <= static_cast<int>(host::Shape::Shadow); ++s) {
    const float x = 20 + static_cast<float>(s % 4) * 130;
    const float y = 20 + static_cast<float>(s / 4) * 130;
    host::DrawItem& item =
        l.image(static_cast<host::Shape>(s), {x, y, 120, 100},
                {0.3f + 0.02f * static_cast<float>(s), 0.5f, 0.7f, 1}, s == 1 ? 18.f : 0.f);
    item.age = 0.37f;  // the burst and the confetti under way
    if (item.shape == host::Shape::Spinner) item.rotation = 1.1f;
    if (s == 5) item.color.a = 0.5f;
    if (s == 2) item.focused = true;
  }
  l.text("¿Cuántos días tiene un año que no es bisiesto?", {40, 560, 460, 100}, 27,
         host::Align::Center, false);
  l.text("Ñandú, pingüino, «águila» y pez: ¡todos!", {40, 680, 460, 80}, 22, host::Align::Left,
         true);
  l.text("Pregunta 125", {40, 780, 460, 60}, 24, host::Align::Right, true);
  l.text("Respuesta\ncon dos líneas", {40, 850, 460, 90}, 18, host::Align::Center, false);
  return l;
}

void dump(draw::Painter& painter, const host::DrawList& list, int w, int h) {
  const draw::Frame& f = painter.paint(list, w, h);
  std::printf("frame %dx%d canvas %d,%d %dx%d bars %zu\n", f.width, f.height, f.canvas.x,
              f.canvas.y, f.canvas.w, f.canvas.h, f.bars.size());
  for (const draw::PixelBox& b : f.canvasClear)
    std::printf("clear %d,%d %dx%d\n", b.x, b.y, b.w, b.h);
  for (const draw::Batch& b : f.batches) {
    switch (b.kind) {
      case draw::Batch::Kind::Rect:
        for (std::size_t i = b.begin; i < b.end; ++i) {
          const draw::PixelRect& r = f.shapes.rects()[i];
          std::printf("rect %d %g %g %g %g #%02x%02x%02x%02x\n", b.blend, r.x, r.y, r.w, r.h,
                      r.colour.r, r.colour.g, r.colour.b, r.colour.a);
        }
        break;
      case draw::Batch::Kind::Triangles: {
        std::printf("triangles %d %zu\n", b.blend, (b.end - b.begin) / 3);
        for (std::size_t i = b.begin; i < b.end; ++i) {
          const draw::Vertex& v =
              f.shapes.vertices()[static_cast<std::size_t>(f.shapes.indices()[i])];
          std::printf(" %ld,%ld#%02x%02x%02x%02x", fixed(v.x), fixed(v.y), v.colour.r, v.colour.g,
                      v.colour.b, v.colour.a);
        }
        std::printf("\n");
        break;
      }
      case draw::Batch::Kind::Bitmap: {
        const draw::BitmapDraw& t = f.bitmaps[b.begin];
        std::printf("text %d,%d %dx%d #%02x%02x%02x%02x %016llx\n", t.x, t.y, t.bitmap->width,
                    t.bitmap->height, t.colour.r, t.colour.g, t.colour.b, t.colour.a,
                    static_cast<unsigned long long>(fnv(t.bitmap->alpha)));
        break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_dump FONT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  try {
    draw::Painter painter(
        {draw::Font(readFile(dir + "/DejaVuSans.ttf"), "DejaVuSans.ttf"),
         draw::Font(readFile(dir + "/DejaVuSans-Bold.ttf"), "DejaVuSans-Bold.ttf")});
    const List l = scene();
    dump(painter, l.list, 540, 960);
    dump(painter, l.list, 1080, 1920);
    dump(painter, l.list, 1000, 960);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frame_dump: %s\n", e.what());
    return 1;
  }
  return 0;
}
