// One frame of a full quiz board drawn by the software renderer into an offscreen target:
// about 1,500 items (rectangles, rounded rectangles, ticks, crosses and 400 short texts), the
// worst the game shows at once. The text bitmaps are warm, as they are from the second frame on;
// the argument is the output scale (1: the 540 x 960 canvas, 2: a 1080 x 1920 phone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frontend/FontFiles.h"
#include "app/frontend/Screenshot.h"
#include "draw/Canvas.h"
#include "host/DrawList.h"
#include "tests/frontend/DrawScene.h"

namespace {

using Board = frontend_tests::DrawScene;

// A 10 x 10 grid of question cards, fifteen items each.
Board quizBoard() {
  Board b;
  const host::Color paper{0.97f, 0.95f, 0.9f, 1}, card{1, 1, 1, 1}, band{0.2f, 0.5f, 0.75f, 1},
      ink{0.1f, 0.1f, 0.15f, 1}, green{0.2f, 0.7f, 0.3f, 1}, red{0.85f, 0.2f, 0.2f, 1},
      grey{0.85f, 0.85f, 0.88f, 1};
  for (int i = 0; i < 100; ++i) {
    const float x = static_cast<float>(i % 10) * 54;
    const float y = static_cast<float>(i / 10) * 96;
    b.image(host::Shape::Rect, {x, y, 54, 96}, paper);
    b.image(host::Shape::RoundRect, {x + 2, y + 2, 50, 92}, card, 8);
    b.image(host::Shape::Rect, {x + 2, y + 2, 50, 18}, band);
    b.image(host::Shape::RoundRect, {x + 17, y + 24, 20, 20}, grey, 10);
    b.image(host::Shape::Rect, {x + 6, y + 48, 42, 2}, grey);
    b.image(host::Shape::RoundRect, {x + 5, y + 54, 20, 16}, grey, 4);
    b.image(host::Shape::RoundRect, {x + 29, y + 54, 20, 16}, grey, 4);
    b.image(host::Shape::Rect, {x + 5, y + 74, 44, 6}, band);
    b.image(host::Shape::Rect, {x + 5, y + 82, 44, 6}, grey);
    b.image(host::Shape::Tick, {x + 7, y + 56, 14, 12}, green, 3);
    b.image(host::Shape::Cross, {x + 32, y + 57, 12, 10}, red, 3);
    b.text(std::to_string(i + 1), {x + 2, y + 2, 50, 18}, 13, {1, 1, 1, 1});
    b.text(i % 3 == 0 ? "?" : "!", {x + 17, y + 24, 20, 20}, 14, ink);
    b.text("Sí", {x + 5, y + 54, 20, 16}, 10, ink);
    b.text("No", {x + 29, y + 54, 20, 16}, 10, ink);
  }
  return b;
}

void BM_FrameDraw(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  const Board board = quizBoard();
  frontend::Offscreen target(static_cast<int>(draw::kDefaultCanvas.x) * scale,
                             static_cast<int>(draw::kDefaultCanvas.y) * scale);
  target.draw(board.list);  // warm the text bitmaps and textures, as every later frame finds them
  for (auto _ : state) {
    target.draw(board.list);
    benchmark::ClobberMemory();
  }
  state.counters["items"] = static_cast<double>(board.list.items.size());
}
BENCHMARK(BM_FrameDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same board in motion, as in a screen transition. Sliding, its pictures' parts come
// back to the same sub-pixel positions (their bitmaps are keyed in sixteenths of a pixel), so
// after a few frames all are found again. Growing (a scale tween), every part but the rounded
// corners (whole pixels whatever the size) is new every frame, rasterised and uploaded: the
// worst case of the shape cache. `rasterised`: bitmaps made per frame.
void BM_FrameDrawMoving(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  const bool growing = state.range(1) != 0;
  const Board board = quizBoard();
  host::DrawList list = board.list;
  frontend::Offscreen target(static_cast<int>(draw::kDefaultCanvas.x) * scale,
                             static_cast<int>(draw::kDefaultCanvas.y) * scale);
  target.draw(list);
  const draw::ShapeBitmaps& cache = target.renderer().painter().shapeBitmaps();
  const std::uint64_t before = cache.renders();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    const float dx = static_cast<float>(frame % 97) * 0.61f;
    const float grow = 1 + static_cast<float>(frame) * 1e-4f;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const host::Rect& r = board.list.items[i].rect;
      list.items[i].rect = growing ? host::Rect{r.x * grow, r.y * grow, r.w * grow, r.h * grow}
                                   : host::Rect{r.x + dx, r.y, r.w, r.h};
    }
    target.draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["rasterised"] = benchmark::Counter(static_cast<double>(cache.renders() - before),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameDrawMoving)
    ->ArgNames({"scale", "growing"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Why text is cached one bitmap per run and not as a glyph atlas: the board's 400 texts
// copied as one texture each (argument 0), against the same pixels copied one glyph at a
// time (argument 1), as an atlas would draw them, by the software renderer at scale 2.
void BM_TextCopies(benchmark::State& state) {
  const bool perGlyph = state.range(0) == 1;
  const Board board = quizBoard();
  frontend::Offscreen target(1080, 1920);
  target.draw(board.list);
  const draw::Frame& frame = target.renderer().painter().frame();
  SDL_Renderer* sdl = target.sdlRenderer();
  // Characters of each text, in the frame's order (every text of the board is drawn).
  std::vector<int> glyphs;
  for (const host::DrawItem& item : board.list.items) {
    if (item.kind != host::DrawItem::Kind::Text) continue;
    int n = 0;
    for (unsigned char c : *item.text) n += (c & 0xC0) != 0x80;
    glyphs.push_back(n);
  }
  std::size_t copies = 0;
  for (auto _ : state) {
    copies = 0;
    for (std::size_t k = 0; k < frame.bitmaps.size(); ++k) {
      const draw::BitmapDraw& t = frame.bitmaps[k];
      SDL_Texture* texture = target.renderer().textures().get(*t.bitmap, t.colour);
      const int pieces = perGlyph ? std::min(glyphs[k], t.bitmap->width) : 1;
      const int w = t.bitmap->width / pieces;
      for (int i = 0; i < pieces; ++i) {
        const int pw = i + 1 == pieces ? t.bitmap->width - i * w : w;
        const SDL_Rect src{i * w, 0, pw, t.bitmap->height};
        const SDL_Rect dst{t.x + i * w, t.y, pw, t.bitmap->height};
        SDL_RenderCopy(sdl, texture, &src, &dst);
        ++copies;
      }
    }
    SDL_RenderPresent(sdl);
  }
  state.counters["copies"] = static_cast<double>(copies);
}
BENCHMARK(BM_TextCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opening a question: its five texts (the question, wrapped, and four answers) never drawn
// before, at a phone's sizes (2 pixels a canvas unit). Argument 0 lays out and rasterises
// every glyph of them, as the text path did before it kept glyphs; 1 asks the bitmap cache,
// whose glyphs are warm from the questions before (the letters repeat), as in play.
void BM_NewQuestionTexts(benchmark::State& state) {
  const bool cached = state.range(0) == 1;
  draw::TextBitmaps bitmaps(frontend::loadFonts());
  const draw::Fonts& fonts = bitmaps.fonts();
  const std::string texts[] = {
      "¿Qué planeta del sistema solar tiene el día más largo, más que su año?", "Venus", "Mercurio",
      "Júpiter", "Neptuno"};
  auto keyOf = [](const std::string& text, int k) {
    return draw::TextKey{text, k == 0 ? 54 : 44, k != 0, 880, host::Align::Center};
  };
  int question = 0;
  std::string label;
  for (int k = 0; k < 5; ++k) bitmaps.get(keyOf(texts[k], k));  // the glyphs seen once
  for (auto _ : state) {
    ++question;
    for (int k = 0; k < 5; ++k) {
      label = texts[k] + " " + std::to_string(question);  // a text not drawn before
      const draw::TextKey key = keyOf(label, k);
      if (cached) {
        benchmark::DoNotOptimize(bitmaps.get(key));
      } else {
        const draw::Font& font = key.bold ? fonts.bold : fonts.regular;
        draw::AlphaBitmap out;
        draw::rasteriseText(
            font, key.pixelSize, key.text,
            draw::layOutText(font, key.pixelSize, key.text, key.wrapWidth, key.align), out);
        benchmark::DoNotOptimize(out.alpha.data());
      }
    }
    bitmaps.beginFrame();
  }
}
BENCHMARK(BM_NewQuestionTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
