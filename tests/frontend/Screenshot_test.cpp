// Screenshots: a draw list rendered offscreen by the software renderer, written as a PNG and
// read back. What must be seen is checked by colour and position: each shape fills the share
// of its rectangle its geometry gives and draws nothing outside it, text lands where its
// alignment puts it, blending mixes, the letterbox bars stay bar-coloured. How the file is
// written is in ScreenshotFile_test.cpp.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>

#include "app/frontend/Renderer.h"
#include "app/frontend/Screenshot.h"
#include "tests/frontend/DrawScene.h"
#include "tests/frontend/PngImage.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"

namespace frontend_tests {
namespace {

using host::Align;
using host::Shape;

const frontend::RenderStyle kStyle;
const Rgb kCanvas{kStyle.canvas.r, kStyle.canvas.g, kStyle.canvas.b};
const Rgb kFocus{kStyle.focus.r, kStyle.focus.g, kStyle.focus.b};
constexpr host::Color kRed{1, 0, 0, 1};
constexpr host::Color kMagenta{1, 0, 1, 1};
constexpr host::Color kInk{0.1f, 0.1f, 0.15f, 1};

PngImage shoot(const host::DrawList& list, const std::string& name, float scale = 1) {
  const testing_support::ScratchFolder scratch;  // gone again however the reading ends
  const std::string path = (scratch / (name + ".png")).string();
  std::string error;
  if (!frontend::saveScreenshot(list, path, scale, error)) throw std::runtime_error(error);
  return readPng(path);
}

struct Box {
  int x0, y0, x1, y1;  // pixels, x1 and y1 exclusive
};
Box boxOf(host::Rect r, float scale = 1) {
  return {static_cast<int>(std::floor(r.x * scale)), static_cast<int>(std::floor(r.y * scale)),
          static_cast<int>(std::ceil((r.x + r.w) * scale)),
          static_cast<int>(std::ceil((r.y + r.h) * scale))};
}

int countIn(const PngImage& img, Box b, const std::function<bool(Rgb)>& pick) {
  int n = 0;
  for (int y = std::max(b.y0, 0); y < std::min(b.y1, img.height); ++y)
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, img.width); ++x) n += pick(img.at(x, y));
  return n;
}

// Pixels outside `b` (grown by `margin`) that are not the canvas colour.
int strayOutside(const PngImage& img, Box b, int margin) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const bool inside =
          x >= b.x0 - margin && x < b.x1 + margin && y >= b.y0 - margin && y < b.y1 + margin;
      if (!inside && !(img.at(x, y) == kCanvas)) ++n;
    }
  return n;
}

bool dark(Rgb c) {
  return c.r + c.g + c.b < 200;
}

// The bounding box of the pixels `pick` selects, within `b`.
Box extentOf(const PngImage& img, Box b, const std::function<bool(Rgb)>& pick) {
  Box e{b.x1, b.y1, b.x0, b.y0};
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      if (pick(img.at(x, y))) {
        e.x0 = std::min(e.x0, x);
        e.y0 = std::min(e.y0, y);
        e.x1 = std::max(e.x1, x + 1);
        e.y1 = std::max(e.y1, y + 1);
      }
  return e;
}

// ---- every shape ----

struct ShapeCase {
  const char* name;
  Shape shape;
  float radius;
  double minCover;  // share of the rectangle in the item's own colour
  double maxCover;
};

// A 200 x 160 rectangle: wide, so the pictures must keep to their centred square. The bounds
// follow from each shape's geometry (a rounded corner of 30 takes 0.858 * 30^2 per corner, an
// ellipse pi/4 of its box, a ring of width 20 pi * (100 * 80 - 80 * 60), a star with inner
// radius 0.4 R about 1.18 R^2); the pictures only need a clear body and room left around it.
const ShapeCase kShapes[] = {
    {"Rect", Shape::Rect, 0, 0.99, 1.0},
    {"RoundRect", Shape::RoundRect, 30, 0.95, 0.985},
    {"Circle", Shape::Circle, 0, 0.76, 0.81},
    {"Ring", Shape::Ring, 20, 0.29, 0.34},
    {"Tick", Shape::Tick, 18, 0.08, 0.4},
    {"Cross", Shape::Cross, 18, 0.1, 0.45},
    {"Star", Shape::Star, 0, 0.2, 0.3},
    {"Lock", Shape::Lock, 0, 0.2, 0.6},
    {"Trophy", Shape::Trophy, 0, 0.12, 0.6},
    {"Creature", Shape::Creature, 0, 0.2, 0.75},
    {"Spinner", Shape::Spinner, 0, 0.01, 0.5},  // mostly a fading tail, not its own colour
    {"Bulb", Shape::Bulb, 0, 0.15, 0.6},
    {"Arrow", Shape::Arrow, 14, 0.05, 0.4},
    {"CreatureWorried", Shape::CreatureWorried, 0, 0.15, 0.6},
    {"CreatureBursting", Shape::CreatureBursting, 0, 0,
     0.05},  // flushed red: little of its own colour left
    {"Globe", Shape::Globe, 0, 0.18, 0.45},
    {"Flask", Shape::Flask, 0, 0.07, 0.3},
    {"FilmReel", Shape::FilmReel, 0, 0.2, 0.5},
    {"Book", Shape::Book, 0, 0.06, 0.3},
    {"MusicNote", Shape::MusicNote, 0, 0.1, 0.35},
    {"Speaker", Shape::Speaker, 0, 0.12, 0.35},
    {"SpeakerMuted", Shape::SpeakerMuted, 0, 0.12, 0.35},
    {"BadgeTick", Shape::BadgeTick, 0, 0.3, 0.6},
    {"BadgeCross", Shape::BadgeCross, 0, 0.28, 0.6},
    {"Shadow", Shape::Shadow, 12, 0.5, 0.9},  // its fading rim is not the colour itself
};

class EveryShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(EveryShape, FillsItsShareOfTheRectangleAndNothingOutside) {
  const ShapeCase& c = GetParam();
  DrawScene s;
  const host::Rect rect{100, 200, 200, 160};
  s.image(c.shape, rect, kMagenta, c.radius);
  const PngImage img = shoot(s.list, std::string("shape_") + c.name);

  const Box b = boxOf(rect);
  const int own = countIn(img, b, [](Rgb p) { return near(p, {255, 0, 255}, 4); });
  const double cover = static_cast<double>(own) / (rect.w * rect.h);
  EXPECT_GE(cover, c.minCover);
  EXPECT_LE(cover, c.maxCover);
  // Not a pixel past the rectangle: smoothed edges are coverage of the shape's own area.
  EXPECT_EQ(strayOutside(img, b, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Frontend, EveryShape, ::testing::ValuesIn(kShapes),
                         testing_support::caseName<ShapeCase>);

// The pictures keep their proportions: nothing of them lies in the strips beside the square.
struct PictureCase {
  const char* name;
  Shape shape;
};
const PictureCase kPictures[] = {
    {"Star", Shape::Star},
    {"Lock", Shape::Lock},
    {"Trophy", Shape::Trophy},
    {"Creature", Shape::Creature},
    {"Spinner", Shape::Spinner},
    {"Bulb", Shape::Bulb},
    {"CreatureWorried", Shape::CreatureWorried},
    {"CreatureBursting", Shape::CreatureBursting},
    {"Globe", Shape::Globe},
    {"Flask", Shape::Flask},
    {"FilmReel", Shape::FilmReel},
    {"Book", Shape::Book},
    {"MusicNote", Shape::MusicNote},
    {"Speaker", Shape::Speaker},
    {"SpeakerMuted", Shape::SpeakerMuted},
    {"BadgeTick", Shape::BadgeTick},
    {"BadgeCross", Shape::BadgeCross},
};

class Picture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Picture, KeepsToTheCentredSquareOfAWideRectangle) {
  DrawScene s;
  s.image(GetParam().shape, {100, 200, 200, 160}, kMagenta);
  const PngImage img = shoot(s.list, std::string("square_") + GetParam().name);
  EXPECT_EQ(strayOutside(img, {120, 200, 280, 360}, 0), 0);
  // And it is not squashed into a corner: ink on both halves of the square.
  EXPECT_GT(countIn(img, {120, 200, 200, 360}, [](Rgb p) { return !(p == kCanvas); }), 500);
  EXPECT_GT(countIn(img, {200, 200, 280, 360}, [](Rgb p) { return !(p == kCanvas); }), 500);
}

INSTANTIATE_TEST_SUITE_P(Frontend, Picture, ::testing::ValuesIn(kPictures),
                         testing_support::caseName<PictureCase>);

// ---- a whole screen ----

TEST(Screenshot, DrawsAFullSceneWithoutADisplay) {
  DrawScene s;
  s.image(Shape::Rect, {0, 0, 540, 120}, {0.16f, 0.5f, 0.73f, 1});
  s.text("¿Sabes la respuesta? ¡Sí!", {20, 20, 500, 80}, 34, {1, 1, 1, 1}, Align::Center, true);
  const Shape shapes[] = {Shape::RoundRect, Shape::Circle,  Shape::Ring, Shape::Tick,
                          Shape::Cross,     Shape::Star,    Shape::Lock, Shape::Trophy,
                          Shape::Creature,  Shape::Spinner, Shape::Bulb, Shape::Arrow};
  const host::Color colours[] = {
      {0.95f, 0.6f, 0.1f, 1}, {0.3f, 0.75f, 0.4f, 1},   {0.55f, 0.35f, 0.8f, 1},
      {0.2f, 0.7f, 0.3f, 1},  {0.85f, 0.2f, 0.2f, 1},   {1, 0.8f, 0.1f, 1},
      {0.5f, 0.55f, 0.6f, 1}, {0.95f, 0.75f, 0.15f, 1}, {0.45f, 0.8f, 0.55f, 1},
      {0.2f, 0.5f, 0.9f, 1},  {1, 0.85f, 0.3f, 1},      {0.25f, 0.25f, 0.3f, 1}};
  for (int i = 0; i < 12; ++i) {
    const float x = 30 + static_cast<float>(i % 3) * 170;
    const float y = 150 + static_cast<float>(i / 3) * 150;
    host::DrawItem& item = s.image(shapes[i], {x, y, 140, 120}, colours[i], i == 0 ? 20 : 0);
    item.rotation = shapes[i] == Shape::Spinner ? 0.6f : 0;
  }
  s.image(Shape::Rect, {40, 780, 140, 60}, kRed);
  s.list.items.back().focused = true;
  s.text("Siguiente pregunta", {200, 780, 300, 60}, 24, kInk, Align::Left);

  const PngImage img = shoot(s.list, "scene");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a screenshot must not need the video system";
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);

  EXPECT_TRUE(near(img.at(110, 810), {255, 0, 0}, 2)) << "the red rectangle's centre";
  EXPECT_EQ(img.at(270, 900), kCanvas) << "below every item";
  EXPECT_EQ(img.at(5, 140), kCanvas) << "between the banner and the first row";
  EXPECT_GT(countIn(img, boxOf({200, 780, 300, 60}), dark), 100) << "the label's ink";
  EXPECT_GT(countIn(img, boxOf({20, 20, 500, 80}), [](Rgb p) { return p.r > 240 && p.b > 240; }),
            300)
      << "white text on the banner";
  // The focus ring sits in the gap just outside the focused rectangle.
  EXPECT_GT(countIn(img, {30, 770, 190, 779}, [](Rgb p) { return near(p, kFocus, 12); }), 100);
}

TEST(Screenshot, ScaleMultipliesTheImageSize) {
  DrawScene s;
  s.image(Shape::Rect, {100, 100, 50, 50}, kRed);
  const PngImage img = shoot(s.list, "scaled", 2);
  ASSERT_EQ(img.width, 1080);
  ASSERT_EQ(img.height, 1920);
  EXPECT_TRUE(near(img.at(250, 250), {255, 0, 0}, 2));
  EXPECT_EQ(img.at(190, 250), kCanvas) << "canvas x 95 is left of the rectangle";
  EXPECT_TRUE(near(img.at(202, 250), {255, 0, 0}, 2)) << "canvas x 101 is inside it";
}

TEST(Screenshot, TranslucentItemsBlendWithWhatIsBelow) {
  DrawScene s;
  s.image(Shape::Rect, {100, 100, 200, 200}, kRed);
  s.image(Shape::Circle, {150, 150, 100, 100}, {1, 1, 1, 0.5f});
  s.text("Hola", {100, 320, 200, 60}, 40, {0, 0, 0, 0.5f});
  const PngImage img = shoot(s.list, "blend");
  EXPECT_TRUE(near(img.at(200, 200), {255, 128, 128}, 6)) << "half white over red";
  EXPECT_TRUE(near(img.at(110, 110), {255, 0, 0}, 2)) << "red outside the circle";
  // Half-transparent black text is mid-grey at its darkest, never black.
  int darkest = 255 * 3;
  for (int y = 320; y < 380; ++y)
    for (int x = 100; x < 300; ++x) {
      const Rgb p = img.at(x, y);
      darkest = std::min(darkest, p.r + p.g + p.b);
    }
  EXPECT_GT(darkest, 3 * 100);
  EXPECT_LT(darkest, 3 * 140);
}

TEST(Screenshot, SpinnerTurnsWithItsRotation) {
  // The spinner's open gap is on the upper left unturned; half a turn puts it lower right.
  auto coloured = [](const PngImage& img, float angle) {
    const float r = 100 - 14;  // mid-band of a 200 px spinner, whose band is 14% of it wide
    const int x = static_cast<int>(std::lround(200 + r * std::cos(angle)));
    const int y = static_cast<int>(std::lround(300 + r * std::sin(angle)));
    return !(img.at(x, y) == kCanvas);
  };
  const float upperLeft = 1.3f * std::numbers::pi_v<float>;
  const float lowerRight = 0.3f * std::numbers::pi_v<float>;
  for (float turn : {0.f, std::numbers::pi_v<float>}) {
    DrawScene s;
    s.image(Shape::Spinner, {100, 200, 200, 200}, {0.2f, 0.4f, 0.9f, 1}).rotation = turn;
    const PngImage img = shoot(s.list, turn == 0 ? "spinner_0" : "spinner_pi");
    const bool gapUpperLeft = turn == 0;
    EXPECT_EQ(coloured(img, upperLeft), !gapUpperLeft) << "turn " << turn;
    EXPECT_EQ(coloured(img, lowerRight), gapUpperLeft) << "turn " << turn;
  }
}

// ---- text placement ----

struct AlignCase {
  const char* name;
  Align align;
};
const AlignCase kAligns[] = {
    {"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, SitsWhereItsAlignmentSaysAndIsVerticallyCentred) {
  const host::Rect rect{40, 300, 460, 120};
  DrawScene s;
  s.text("Pregunta", rect, 40, kInk, GetParam().align);
  const PngImage img = shoot(s.list, std::string("align_") + GetParam().name);
  const Box b = boxOf(rect);
  const Box ink = extentOf(img, b, dark);
  ASSERT_LT(ink.x0, ink.x1) << "no text drawn";
  const int left = ink.x0 - b.x0;
  const int right = b.x1 - ink.x1;
  switch (GetParam().align) {
    case Align::Left:
      EXPECT_LT(left, 8);
      EXPECT_GT(right, 200);
      break;
    case Align::Right:
      EXPECT_LT(right, 8);
      EXPECT_GT(left, 200);
      break;
    case Align::Center:
      EXPECT_NEAR(left, right, 6);
      break;
  }
  // Capitals and x-height without descenders sit a little high in the line box.
  EXPECT_NEAR(ink.y0 - b.y0, b.y1 - ink.y1, 14);
  EXPECT_EQ(strayOutside(img, b, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Frontend, TextAlignment, ::testing::ValuesIn(kAligns),
                         testing_support::caseName<AlignCase>);

TEST(ScreenshotText, WrapsToTheRectangleWidth) {
  const host::Rect rect{120, 200, 300, 400};
  DrawScene s;
  s.text("¿Cuál es el río más largo de Sudamérica y en qué océano desemboca?", rect, 30, kInk,
         Align::Left);
  const PngImage img = shoot(s.list, "wrap");
  const Box ink = extentOf(img, boxOf(rect), dark);
  ASSERT_LT(ink.x0, ink.x1);
  EXPECT_LE(ink.x1, 420) << "wider than its rectangle";
  EXPECT_GT(ink.y1 - ink.y0, 3 * 30) << "a long question takes several lines";
  EXPECT_EQ(strayOutside(img, boxOf(rect), 0), 0);
}

TEST(ScreenshotText, DrawsSpanishPunctuationAndAccents) {
  // "¿" and "¡" are glyphs of their own: a run that starts with one is wider than without it.
  auto inkWidth = [](const std::string& text, const std::string& name) {
    DrawScene s;
    s.text(text, {20, 400, 500, 100}, 40, kInk, Align::Left);
    const PngImage img = shoot(s.list, name);
    const Box ink = extentOf(img, {20, 400, 520, 500}, dark);
    return ink.x1 - ink.x0;
  };
  EXPECT_GT(inkWidth("¿Qué?", "utf8_question"), inkWidth("Qué?", "utf8_plain") + 10);
  EXPECT_GT(inkWidth("¡Sí!", "utf8_exclaim"), inkWidth("Sí!", "utf8_plain2") + 5);
  // An accent is ink above the letter: "é" reaches higher than "e".
  auto inkTop = [](const std::string& text, const std::string& name) {
    DrawScene s;
    s.text(text, {20, 400, 500, 100}, 60, kInk, Align::Left);
    const PngImage img = shoot(s.list, name);
    return extentOf(img, {20, 400, 520, 500}, dark).y0;
  };
  EXPECT_LT(inkTop("ee", "accent_no"), 500);
  EXPECT_LT(inkTop("éé", "accent_yes") + 5, inkTop("ee", "accent_no"));
}

// ---- the letterbox ----

// The bars carry on each band of the screen: beside a header, its colour; beside the body, the
// body's. Nothing drawn reaches into them.
TEST(ScreenshotLetterbox, BarsFillWhatTheCanvasLeavesAndStayClean) {
  DrawScene s;
  s.image(Shape::Rect, {0, 0, 540, 960}, kRed);
  s.image(Shape::Rect, {0, 0, 540, 70}, kMagenta);              // a header across the top
  s.image(Shape::Circle, {-200, 400, 400, 400}, {0, 0, 1, 1});  // reaches past the left edge
  frontend::Offscreen wide(1000, 960);
  wide.draw(s.list);
  const SDL_Surface& px = wide.surface();
  auto rgbAt = [&](int x, int y) {
    Uint8 r, g, b;
    const auto* row = static_cast<const Uint8*>(px.pixels) + y * px.pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], px.format, &r, &g, &b);
    return Rgb{r, g, b};
  };
  // 540 wide at scale 1, centred in 1000: bars of 230 on each side.
  EXPECT_EQ(wide.letterbox().offset.x, 230);
  const Rgb red{255, 0, 0}, magenta{255, 0, 255};
  EXPECT_EQ(rgbAt(100, 600), red) << "the circle must not spill into the left bar";
  EXPECT_EQ(rgbAt(900, 100), red);
  EXPECT_EQ(rgbAt(229, 100), red);
  EXPECT_EQ(rgbAt(0, 0), magenta) << "beside the header, the header's colour";
  EXPECT_EQ(rgbAt(999, 69), magenta);
  EXPECT_EQ(rgbAt(999, 70), red) << "and below it the body's";
  EXPECT_EQ(rgbAt(999, 959), red);
  EXPECT_TRUE(near(rgbAt(230, 100), {255, 0, 0}, 2));
  EXPECT_TRUE(near(rgbAt(769, 100), {255, 0, 0}, 2));
  EXPECT_TRUE(near(rgbAt(240, 600), {0, 0, 255}, 2));
}

}  // namespace
}  // namespace frontend_tests
