// Whether players can read what the scene writes, and reach its controls, on the smallest phone
// it is laid out for, held either way: 390 x 844 CSS px, the portrait canvas fitted to its
// width, and 844 x 390 on its side, the wide arrangement fitted to its height. Every text is
// at least 13 CSS px, stands out from what lies beneath it as WCAG 2 asks (4.5:1, 3:1 for
// large text), and fits its rectangle. What lies beneath is composed from the draw list of
// each screen, in drawing order; where it cannot be told (a picture, a layer over part of the
// text) the text is reported, not passed. Every control a finger can reach lies inside the
// canvas, is 44 CSS px each way at least, and nothing but a layer laid over it on purpose takes
// its taps or hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/driver/Driver.h"
#include "app/frontend/FontFiles.h"
#include "app/juegoquiz/GameHooks.h"
#include "assets/generator/Layout.h"
#include "draw/Canvas.h"
#include "draw/Colour.h"
#include "draw/Painter.h"
#include "draw/TextLayout.h"
#include "game/Ajustes.h"
#include "game/Juego.h"
#include "game/TablasDelJuego.h"
#include "game/progress/RegistroProgreso.h"
#include "host/SceneObject.h"
#include "input/FrontEndLink.h"
#include "tests/assets/ShippedContent.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"

namespace {

using host::DrawItem;
using host::Rect;
using host::Shape;

// ---- What a player can read ----

// The phone's viewport as the page gets it, held upright and on its side; the driver's
// arrangement that a front end picks for each.
struct Phone {
  const char* name;
  const char* arrangement;
  double width, height;  // CSS px
};
constexpr Phone kUpright{"upright", "tall", 390, 844};
constexpr Phone kOnItsSide{"on_its_side", "wide", 844, 390};

// CSS px per canvas unit: the canvas fitted whole into the phone's viewport.
double cssPxPerUnit(const Phone& phone, host::Vec2 canvas) {
  return std::min(phone.width / canvas.x, phone.height / canvas.y);
}

constexpr double kSmallestCssPx = 13;
// The smallest target a finger hits reliably (Apple's 44 pt; WCAG 2.2's enhanced target size).
constexpr double kFingerCssPx = 44;
// WCAG 2's large text: 18 pt, or 14 pt bold.
constexpr double kLargeCssPx = 24;
constexpr double kLargeBoldCssPx = 14.0 * 4 / 3;
constexpr double kContrast = 4.5;
constexpr double kLargeContrast = 3;

struct Rgb {
  double r, g, b;
};

// A colour as the renderer draws it: 8 bits a channel, blended over what is there.
struct Paint {
  Rgb rgb;
  double alpha;
};

Paint paintOf(host::Color c) {
  const draw::Rgba8 p = draw::toRgba8(c);
  return {{p.r / 255.0, p.g / 255.0, p.b / 255.0}, p.a / 255.0};
}

Rgb over(const Paint& top, const Rgb& under) {
  const auto mix = [&](double a, double b) { return a * top.alpha + b * (1 - top.alpha); };
  return {mix(top.rgb.r, under.r), mix(top.rgb.g, under.g), mix(top.rgb.b, under.b)};
}

double luminance(const Rgb& c) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(const Rgb& c) {
  const auto byte = [](double v) { return static_cast<int>(std::lround(v * 255)); };
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// ---- Where a text is drawn ----

const draw::Fonts& fonts() {
  static const draw::Fonts loaded = frontend::loadFonts();
  return loaded;
}

// A text laid out as the renderer lays it out on a canvas drawn at its own size: the box its
// lines take (what the background is looked for under), and why it does not fit its
// rectangle, if it does not.
struct Placed {
  Rect box;
  std::string overflow;
};

Placed place(const DrawItem& t) {
  const draw::Font& font = t.bold ? fonts().bold : fonts().regular;
  const int pixels = static_cast<int>(std::lround(t.textSize));
  const std::string& text = *t.text;
  const draw::TextLayout layout =
      draw::layOutText(font, pixels, text, static_cast<int>(std::floor(t.rect.w)), t.align);
  const draw::FontMetrics metrics = font.metrics(pixels);
  float x = t.rect.x;
  if (t.align == host::Align::Center) x += (t.rect.w - static_cast<float>(layout.width)) / 2;
  if (t.align == host::Align::Right) x += t.rect.w - static_cast<float>(layout.width);
  const float y = t.rect.y + (t.rect.h - static_cast<float>(layout.height)) / 2;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  Placed out;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const draw::TextLine& line = layout.lines[i];
    if (line.end > line.begin) {
      const float left = x + static_cast<float>(line.x);
      const float top = y + static_cast<float>(line.baseline - metrics.ascent);
      x0 = std::min(x0, left), x1 = std::max(x1, left + static_cast<float>(line.width));
      y0 = std::min(y0, top), y1 = std::max(y1, top + static_cast<float>(metrics.height));
    }
    // A line that ends inside a word (nothing to break at) cuts it in two.
    const auto breaks = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    if (i + 1 < layout.lines.size() && line.end > line.begin && line.end < text.size() &&
        !breaks(text[line.end]) && !breaks(text[line.end - 1]) && out.overflow.empty())
      out.overflow = "a word cut after \"" + text.substr(line.begin, line.end - line.begin) + "\"";
  }
  if (static_cast<float>(layout.height) > t.rect.h + 0.5f)
    out.overflow = std::to_string(layout.lines.size()) + " lines " + std::to_string(layout.height) +
                   " units high in a rectangle " + std::to_string(static_cast<int>(t.rect.h)) +
                   " high" + (out.overflow.empty() ? "" : ", " + out.overflow);
  out.box = x0 < x1 ? Rect{x0, y0, x1 - x0, y1 - y0} : t.rect;
  return out;
}

// ---- What lies beneath a text ----

// The shapes whose colour fills their whole rectangle, and only it: the only ones a text's
// background is composed from. Every other picture under a text leaves it undecided.
bool plainFill(Shape s) {
  return s == Shape::Rect || s == Shape::RoundRect || s == Shape::Scrim;
}

// What a plain fill lays down: a scrim is black at its alpha, whatever its colour.
Paint fillPaint(const DrawItem& fill) {
  Paint p = paintOf(fill.color);
  if (fill.shape == Shape::Scrim) p.rgb = {0, 0, 0};
  return p;
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether the fill lies under every point of `box`: its rectangle holds the box, and a
// rounded one holds the box's corners inside its own (as drawn, the radius at most half the
// smaller side).
bool covers(const DrawItem& fill, const Rect& box) {
  const Rect& r = fill.rect;
  constexpr float e = 0.01f;
  if (box.x < r.x - e || box.y < r.y - e || box.x + box.w > r.x + r.w + e ||
      box.y + box.h > r.y + r.h + e)
    return false;
  if (fill.shape != Shape::RoundRect) return true;
  const float k = std::min(fill.radius, std::min(r.w, r.h) / 2);
  for (const float px : {box.x, box.x + box.w})
    for (const float py : {box.y, box.y + box.h}) {
      const float cx = std::clamp(px, r.x + k, r.x + r.w - k);
      const float cy = std::clamp(py, r.y + k, r.y + r.h - k);
      if (std::hypot(px - cx, py - cy) > k + e) return false;
    }
  return true;
}

// Pictures that have run their course draw nothing (host/Elements.h).
bool drawsNothing(const DrawItem& item) {
  if (paintOf(item.color).alpha == 0 || item.rect.w <= 0 || item.rect.h <= 0) return true;
  if (item.kind != DrawItem::Kind::Image) return false;
  return (item.shape == Shape::Burst && item.age >= host::kBurstPictureSeconds) ||
         (item.shape == Shape::Confetti && item.age >= host::kConfettiPictureSeconds);
}

std::string nameOf(const DrawItem& item) {
  return item.object ? item.object->name() : std::string("(no object)");
}

std::string what(const DrawItem& item) {
  return (item.kind == DrawItem::Kind::Text ? "the text of " : "the picture of ") + nameOf(item);
}

// ---- The verdict on each text ----

struct TextVerdict {
  std::string object, text;
  double cssPx = 0;
  std::optional<double> ratio;  // none: the background could not be told
  double needed = kContrast;
  Rgb ink{}, background{};
  std::string undecided;  // why not
  std::string overflow;
  bool tooSmall() const { return cssPx < kSmallestCssPx - 1e-6; }
  bool faint() const { return !ratio || *ratio < needed; }
  bool fault() const { return tooSmall() || faint() || !overflow.empty(); }
};

// Every text a player reads in `list`, drawn on `phone`.
std::vector<TextVerdict> readTexts(const host::DrawList& list, const Phone& phone = kUpright) {
  const double cssPx = cssPxPerUnit(phone, draw::canvasOrDefault(list.canvas));
  const std::vector<DrawItem>& items = list.items;
  std::vector<Placed> placed(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == DrawItem::Kind::Text) placed[i] = place(items[i]);
  const draw::Rgba8 canvas = draw::Style{}.canvas;
  // A layer over the whole screen below the header veils it: what lies beneath is the
  // backdrop of a panel, or of a wait, which nobody uses until the layer goes (WCAG asks
  // nothing of an inactive control's text), and is left out with what an opaque fill hides.
  const host::Vec2 size = draw::canvasOrDefault(list.canvas);
  const Rect screen{0, scenegen::kTopBar, size.x, size.y - scenegen::kTopBar};
  std::vector<TextVerdict> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& t = items[i];
    if (t.kind != DrawItem::Kind::Text || drawsNothing(t)) continue;
    const Rect& box = placed[i].box;
    Rgb under{canvas.r / 255.0, canvas.g / 255.0, canvas.b / 255.0};
    std::string undecided;
    for (std::size_t j = 0; j < i; ++j) {
      const DrawItem& b = items[j];
      const Rect& area = b.kind == DrawItem::Kind::Text ? placed[j].box : b.rect;
      if (drawsNothing(b) || !overlaps(area, box)) continue;
      if (b.kind == DrawItem::Kind::Image && plainFill(b.shape) && covers(b, box)) {
        const Paint p = fillPaint(b);
        under = over(p, under);
        if (p.alpha == 1) undecided.clear();
      } else {
        undecided = (covers(b, box) ? "over " : "partly over ") + what(b);
      }
    }
    Rgb ink = over(paintOf(t.color), under);
    bool unread = false;
    for (std::size_t j = i + 1; j < items.size() && !unread; ++j) {
      const DrawItem& a = items[j];
      const Rect& area = a.kind == DrawItem::Kind::Text ? placed[j].box : a.rect;
      if (drawsNothing(a) || !overlaps(area, box)) continue;
      const bool fill = a.kind == DrawItem::Kind::Image && plainFill(a.shape);
      const Paint p = a.kind == DrawItem::Kind::Image ? fillPaint(a) : paintOf(a.color);
      if (fill && covers(a, box)) {
        unread = p.alpha == 1 || covers(a, screen);
        ink = over(p, ink), under = over(p, under);
      } else if (a.kind == DrawItem::Kind::Text || p.alpha < 1) {
        // An opaque picture over part of a text hides that part: the rest reads as before.
        undecided = "under " + what(a) + (covers(a, box) ? "" : ", over part of it");
      }
    }
    if (unread) continue;
    TextVerdict v;
    v.object = nameOf(t);
    v.text = *t.text;
    v.cssPx = t.textSize * cssPx;
    v.needed = v.cssPx >= kLargeCssPx - 1e-6 || (t.bold && v.cssPx >= kLargeBoldCssPx - 1e-6)
                   ? kLargeContrast
                   : kContrast;
    v.ink = ink, v.background = under;
    v.undecided = undecided;
    if (undecided.empty()) v.ratio = contrast(ink, under);
    v.overflow = placed[i].overflow;
    out.push_back(std::move(v));
  }
  return out;
}

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

std::string describe(const TextVerdict& v) {
  std::ostringstream s;
  s.precision(3);
  s << v.object << " \"" << oneLine(v.text) << "\": " << v.cssPx << " px";
  if (v.tooSmall()) s << " (under " << kSmallestCssPx << ")";
  if (v.ratio) {
    s.precision(2);
    s << ", " << std::fixed << *v.ratio << ":1";
    if (v.faint()) s << " (needs " << v.needed << ":1)";
    s << ", " << hex(v.ink) << " on " << hex(v.background);
  } else {
    s << ", background unknown: " << v.undecided;
  }
  if (!v.overflow.empty()) s << "; does not fit: " << v.overflow;
  return s.str();
}

std::string phoneName(const Phone& phone) {
  return std::to_string(static_cast<int>(phone.width)) + " x " +
         std::to_string(static_cast<int>(phone.height));
}

// One line per text that fails, or nothing.
std::string faults(const std::vector<TextVerdict>& verdicts, const Phone& phone = kUpright) {
  std::string out;
  int n = 0;
  for (const TextVerdict& v : verdicts)
    if (v.fault()) out += "\n  " + describe(v), ++n;
  if (n == 0) return "";
  return std::to_string(n) + " of " + std::to_string(verdicts.size()) +
         " texts hard to read on a " + phoneName(phone) +
         " phone (at least 13 px; contrast 4.5:1, or 3:1 from 24 px, 18.7 px bold):" + out;
}

// ---- What a finger reaches ----

bool isWithin(const host::SceneObject* object, const host::SceneObject* ancestor) {
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

bool sameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Whether `object`, or what it lies on, was laid over `control` on purpose: a layer that hides
// or dims the whole screen below the header (a panel's veil, a screen over another, a wait's
// scrim), which takes everything beneath it out of use with what lies on it; or, leaving the
// control in use beside it, a dim over the whole control (the cover that locks an answered
// question's answers) or a control in its place, with its very rectangle (the hint's own
// buttons where the question's were). The control's own screen, and what else lies on it, are
// not.
enum class Purpose { None, OverTheScreen, OverTheControl };

Purpose laidOver(const host::SceneObject* object, const host::SceneObject* control,
                 const Rect& screen) {
  Purpose found =
      sameRect(object->rect(), control->rect()) ? Purpose::OverTheControl : Purpose::None;
  for (const host::SceneObject* layer = object; layer && !isWithin(control, layer);
       layer = layer->parent()) {
    const host::Image* image = layer->image();
    if (!image || !plainFill(image->shape) || image->color.a == 0) continue;
    DrawItem fill;
    fill.rect = layer->rect();
    fill.shape = image->shape;
    fill.radius = image->radius;
    if (covers(fill, screen)) return Purpose::OverTheScreen;
    if (image->color.a < 1 && covers(fill, control->rect())) found = Purpose::OverTheControl;
  }
  return found;
}

// Why each control that is drawn now fails a finger, one line each: too small on `phone`,
// outside the canvas, its taps taken by something else at its centre (as the driver's `hit`
// finds what a tap there reaches), or something drawn over it. A control under a layer laid
// over it on purpose is out of reach by design, and its size is not asked.
template <class Hit>
std::vector<std::string> controlFaults(const host::Host& host, const host::DrawList& list,
                                       const Phone& phone, Hit hit) {
  const host::Vec2 canvas = draw::canvasOrDefault(list.canvas);
  const double cssPx = cssPxPerUnit(phone, canvas);
  const Rect screen{0, scenegen::kTopBar, canvas.x, canvas.y - scenegen::kTopBar};
  std::vector<std::string> out;
  host.forEach([&](host::SceneObject& control) {
    if (!control.button() || !control.shownInHierarchy()) return;
    const Rect& r = control.rect();
    // A control that draws nothing now (not drawn at all, or faded out) is nothing a player
    // aims at.
    const auto first = std::find_if(list.items.begin(), list.items.end(), [&](const DrawItem& i) {
      return isWithin(i.object, &control) && !drawsNothing(i);
    });
    if (first == list.items.end()) return;
    const std::string name = control.name();
    for (auto it = first + 1; it != list.items.end(); ++it) {
      const Rect& area = it->kind == DrawItem::Kind::Text ? place(*it).box : it->rect;
      if (drawsNothing(*it) || isWithin(it->object, &control) || !overlaps(area, r)) continue;
      const Purpose purpose = laidOver(it->object, &control, screen);
      if (purpose == Purpose::OverTheScreen) break;
      if (purpose == Purpose::OverTheControl) continue;
      out.push_back(name + ": under " + what(*it));
      break;
    }
    const std::string receiver = hit(name);
    if (receiver != name) {
      const host::SceneObject* taker = receiver.empty() ? nullptr : host.find(receiver);
      if (!taker || laidOver(taker, &control, screen) == Purpose::None)
        out.push_back(name + ": a tap at its centre reaches " +
                      (receiver.empty() ? std::string("nothing") : receiver));
      return;
    }
    const double w = r.w * cssPx, h = r.h * cssPx;
    if (w < kFingerCssPx - 1e-6 || h < kFingerCssPx - 1e-6)
      out.push_back(name + ": " + std::to_string(w) + " x " + std::to_string(h) + " px, under " +
                    std::to_string(static_cast<int>(kFingerCssPx)) + " on a " + phoneName(phone) +
                    " phone");
    if (r.x < 0 || r.y < 0 || r.x + r.w > canvas.x || r.y + r.h > canvas.y)
      out.push_back(name + ": outside the canvas");
  });
  return out;
}

std::string listed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// ---- A scene under the driver ----

// The scene as a front end on `phone` arranges it.
class DrivenScene {
 public:
  explicit DrivenScene(std::string scene, const Phone& phone = kUpright) : phone_(phone) {
    juegoquiz::reiniciarProceso();
    driver_ = std::make_unique<driver::Driver>(
        driver::DriverOptions{std::move(scene), "readability",
                              (scratch_.path() / "datos").string()},
        program::gameHooks(), out_, err_);
    run("arrange " + std::string(phone.arrangement) + "\nframes 2\n");
  }
  void run(const std::string& commands) {
    std::istringstream in(commands);
    ASSERT_EQ(driver_->run(in, "readability"), 0) << err_.str();
  }
  host::Host& host() { return driver_->host(); }
  const Phone& phone() const { return phone_; }
  std::vector<TextVerdict> texts() {
    host::DrawList list;
    host().buildDrawList(list);
    return readTexts(list, phone_);
  }
  std::vector<std::string> controls() {
    host::DrawList list;
    host().buildDrawList(list);
    return controlFaults(host(), list, phone_, [&](const std::string& name) {
      out_.str("");
      run("hit " + name + "\n");
      const nlohmann::json said = nlohmann::json::parse(out_.str());
      return said["receiver"].is_string() ? said["receiver"].get<std::string>() : std::string();
    });
  }

 private:
  Phone phone_;
  testing_support::ScratchFolder scratch_;
  std::ostringstream out_, err_;
  std::unique_ptr<driver::Driver> driver_;
};

// ---- The checker, on faults made on purpose ----

// One text of each kind of fault, and texts that must pass, on a tiny scene: a too small
// caption, a faint one, a text over a picture, a text that a translucent layer dims too far,
// one under a layer over part of it, one too long for its rectangle and one word too wide for
// it, a large text that passes at 3:1 where a small one in its colour fails, and a faint one
// under an opaque card, which nobody sees.
constexpr std::string_view kTinyScene = R"({"scene": "Tiny", "objects": [
  {"name": "Back", "rect": [0, 0, 540, 960], "image": {"rgba": [0.09, 0.11, 0.2, 1]}},
  {"name": "Small", "rect": [20, 80, 300, 30],
   "label": {"text": "Estrellas", "size": 15, "rgba": [1, 1, 1, 1]}},
  {"name": "Faint", "rect": [20, 120, 300, 30],
   "label": {"text": "Preguntas", "size": 20, "rgba": [0.3, 0.33, 0.45, 1]}},
  {"name": "Star", "rect": [20, 160, 60, 60], "image": {"shape": "star", "rgba": [1, 0.8, 0, 1]}},
  {"name": "OverStar", "rect": [20, 160, 300, 60],
   "label": {"text": "Estrella", "size": 24, "rgba": [1, 1, 1, 1], "align": "left"}},
  {"name": "Face", "rect": [20, 240, 460, 100],
   "image": {"shape": "roundrect", "rgba": [0.26, 0.47, 0.86, 1], "radius": 14},
   "label": {"text": "Normal", "size": 24, "rgba": [1, 1, 1, 1], "bold": true}},
  {"name": "Dim", "parent": "Face",
   "image": {"shape": "roundrect", "rgba": [0, 0, 0, 0.7], "radius": 14}},
  {"name": "Long", "rect": [20, 400, 200, 24],
   "label": {"text": "Una frase que no cabe en una sola línea", "size": 20, "rgba": [1, 1, 1, 1]}},
  {"name": "LargeGold", "rect": [20, 480, 500, 50],
   "label": {"text": "Logros", "size": 36, "rgba": [0.6, 0.5, 0.2, 1], "bold": true}},
  {"name": "SmallGold", "rect": [20, 540, 500, 30],
   "label": {"text": "Logros", "size": 20, "rgba": [0.6, 0.5, 0.2, 1]}},
  {"name": "Hidden", "rect": [20, 600, 300, 30],
   "label": {"text": "Debajo", "size": 10, "rgba": [0.1, 0.1, 0.2, 1]}},
  {"name": "Card", "rect": [10, 590, 400, 60], "image": {"rgba": [0.16, 0.2, 0.36, 1]}},
  {"name": "Fine", "rect": [20, 600, 300, 40],
   "label": {"text": "Legible", "size": 22, "rgba": [1, 1, 1, 1]}},
  {"name": "Halved", "rect": [20, 680, 300, 30],
   "label": {"text": "Medio velado", "size": 22, "rgba": [1, 1, 1, 1], "align": "left"}},
  {"name": "HalfDim", "rect": [20, 680, 60, 30], "image": {"shape": "scrim", "rgba": [1, 1, 1, 0.5]}},
  {"name": "LongWord", "rect": [20, 740, 100, 80],
   "label": {"text": "Supercalifragilístico", "size": 20, "rgba": [1, 1, 1, 1]}}
]})";

struct PlantedText {
  const char* name;
  bool tooSmall, faint, undecided, overflows;
};
using testing_support::PrintTo;

TEST(ReadabilityCheck, FindsEachFaultPlantedInATinyScene) {
  DrivenScene scene{std::string(kTinyScene)};
  const std::vector<TextVerdict> texts = scene.texts();
  const std::vector<PlantedText> want = {
      {"Small", true, false, false, false},     {"Faint", false, true, false, false},
      {"OverStar", false, true, true, false},   {"Face", false, true, false, false},
      {"Long", false, false, false, true},      {"LargeGold", false, false, false, false},
      {"SmallGold", false, true, false, false}, {"Fine", false, false, false, false},
      {"Halved", false, true, true, false},     {"LongWord", false, false, false, true},
  };
  ASSERT_EQ(texts.size(), want.size()) << "nobody sees the text under the card";
  for (std::size_t i = 0; i < want.size(); ++i) {
    const TextVerdict& v = texts[i];
    SCOPED_TRACE(describe(v));
    EXPECT_EQ(v.object, want[i].name);
    EXPECT_EQ(v.tooSmall(), want[i].tooSmall);
    EXPECT_EQ(v.faint(), want[i].faint);
    EXPECT_EQ(!v.ratio.has_value(), want[i].undecided);
    EXPECT_EQ(!v.overflow.empty(), want[i].overflows);
  }
  const std::string said = faults(texts);
  for (const char* name :
       {"Small", "Faint", "OverStar", "Face", "Long", "SmallGold", "Halved", "LongWord"})
    EXPECT_NE(said.find(std::string("\n  ") + name + " "), std::string::npos) << said;
  for (const char* name : {"Fine", "LargeGold", "Hidden"})
    EXPECT_EQ(said.find(std::string("\n  ") + name + " "), std::string::npos) << said;
}

// What a veil over the screen below the header covers is a panel's backdrop, or a wait's, and
// nobody reads it; the header above it, and what is drawn on the veil, are read.
constexpr std::string_view kVeiledScene = R"({"scene": "Veiled", "objects": [
  {"name": "Back", "rect": [0, 0, 540, 960], "image": {"rgba": [0.09, 0.11, 0.2, 1]}},
  {"name": "Header", "rect": [0, 0, 540, 70], "image": {"rgba": [0.14, 0.17, 0.32, 1]},
   "label": {"text": "Cabecera", "size": 15, "rgba": [0.8, 0.84, 0.95, 1]}},
  {"name": "Backdrop", "rect": [20, 100, 300, 30],
   "label": {"text": "Detrás del velo", "size": 12, "rgba": [0.3, 0.33, 0.45, 1]}},
  {"name": "Veil", "rect": [0, 70, 540, 890], "image": {"shape": "scrim", "rgba": [1, 1, 1, 0.4]}},
  {"name": "OnTheVeil", "rect": [20, 160, 300, 30],
   "label": {"text": "Sobre el velo", "size": 12, "rgba": [1, 1, 1, 1]}},
  {"name": "Part", "rect": [20, 200, 300, 30], "image": {"shape": "scrim", "rgba": [1, 1, 1, 0.4]}},
  {"name": "Beneath", "rect": [20, 200, 300, 30],
   "label": {"text": "Debajo", "size": 22, "rgba": [1, 1, 1, 1]}},
  {"name": "UnderAPart", "rect": [20, 240, 300, 30],
   "label": {"text": "Debajo de una parte", "size": 22, "rgba": [0.3, 0.33, 0.45, 1]}},
  {"name": "Part2", "rect": [20, 240, 300, 30], "image": {"shape": "scrim", "rgba": [1, 1, 1, 0.4]}}
]})";

TEST(ReadabilityCheck, ReadsNothingBehindAVeilOverTheScreen) {
  DrivenScene scene{std::string(kVeiledScene)};
  std::vector<std::string> read;
  for (const TextVerdict& v : scene.texts()) read.push_back(v.object);
  EXPECT_EQ(read, (std::vector<std::string>{"Header", "OnTheVeil", "Beneath", "UnderAPart"}))
      << "a layer over part of the screen is no veil";
  const std::string said = faults(scene.texts());
  for (const char* name : {"Header", "OnTheVeil", "UnderAPart"})
    EXPECT_NE(said.find(std::string("\n  ") + name + " "), std::string::npos) << said;
}

// One control of each kind of fault, and controls that must pass, on a tiny scene laid out
// for a phone on its side: one too low and one too narrow for a finger, one partly off the
// canvas, one under a card that takes its taps, one under a caption that takes none; and one
// dimmed by a layer over it, one with another control in its place, one under a veil over the
// screen, one that is not drawn (which nobody can tap) and one drawn in no colour (which
// nobody aims at), none of which is a fault.
constexpr std::string_view kFingerScene = R"({"scene": "Fingers", "wideCanvas": [960, 540],
 "objects": [
  {"name": "Back", "rect": [0, 0, 540, 960], "wideRect": [0, 0, 960, 540],
   "image": {"rgba": [0.09, 0.11, 0.2, 1]}},
  {"name": "Veiled", "wideRect": [600, 300, 200, 64], "image": {}, "button": {"calls": []}},
  {"name": "Veil", "wideRect": [0, 70, 960, 470], "image": {"shape": "scrim", "rgba": [1, 1, 1, 0.4]}},
  {"name": "Fine", "wideRect": [20, 100, 200, 64], "image": {}, "button": {"calls": []}},
  {"name": "Low", "wideRect": [20, 200, 200, 56], "image": {}, "button": {"calls": []}},
  {"name": "Narrow", "wideRect": [300, 200, 56, 64], "image": {}, "button": {"calls": []}},
  {"name": "OffTheEdge", "wideRect": [880, 420, 100, 64], "image": {}, "button": {"calls": []}},
  {"name": "UnderACard", "wideRect": [20, 300, 200, 64], "image": {}, "button": {"calls": []}},
  {"name": "Card", "wideRect": [100, 290, 200, 100], "image": {"rgba": [0.2, 0.2, 0.4, 1]}},
  {"name": "UnderACaption", "wideRect": [20, 420, 200, 64], "image": {}, "button": {"calls": []}},
  {"name": "Caption", "wideRect": [150, 430, 300, 40],
   "label": {"text": "Encima", "size": 22, "rgba": [1, 1, 1, 1], "align": "left"}},
  {"name": "Dimmed", "wideRect": [300, 100, 200, 64], "image": {}, "button": {"calls": []}},
  {"name": "Dim", "wideRect": [290, 90, 220, 84], "image": {"rgba": [0, 0, 0, 0.3]}},
  {"name": "StoodIn", "wideRect": [600, 100, 200, 64], "image": {}, "button": {"calls": []}},
  {"name": "StandIn", "wideRect": [600, 100, 200, 64], "image": {}, "button": {"calls": []}},
  {"name": "NotDrawn", "wideRect": [400, 300, 100, 30], "image": {}, "button": {"calls": []},
   "drawIf": {"value": "updateReady"}},
  {"name": "OverNotDrawn", "wideRect": [380, 290, 140, 50], "image": {}},
  {"name": "Unseen", "wideRect": [400, 400, 100, 30], "image": {"rgba": [1, 1, 1, 0]},
   "button": {"calls": []}},
  {"name": "OverUnseen", "wideRect": [390, 390, 120, 50], "image": {}}
]})";

TEST(FingerCheck, FindsEachFaultPlantedInATinyScene) {
  DrivenScene scene{std::string(kFingerScene), kOnItsSide};
  ASSERT_EQ(scene.host().canvas().x, 960) << "laid out wide";
  const std::vector<std::string> said = scene.controls();
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Low", "px, under 44"},
      {"Narrow", "px, under 44"},
      {"OffTheEdge", "outside the canvas"},
      {"UnderACard", "under the picture of Card"},
      {"UnderACard", "a tap at its centre reaches Card"},
      {"UnderACaption", "under the text of Caption"},
  };
  for (const auto& planted : want)
    EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                            [&](const std::string& line) {
                              return line.starts_with(planted.first + ": ") &&
                                     line.find(planted.second) != std::string::npos;
                            }))
        << planted.first << ": " << planted.second << listed(said);
  EXPECT_EQ(said.size(), want.size()) << listed(said);
}

// The numbers the verdicts rest on: WCAG's own examples, and the dim laid over a button
// darkening its face and its caption alike.
TEST(ReadabilityCheck, MeasuresContrastAsWcagDoes) {
  const Rgb white{1, 1, 1}, black{0, 0, 0}, grey{0.467, 0.467, 0.467};
  EXPECT_NEAR(contrast(white, black), 21, 1e-9);
  EXPECT_NEAR(contrast(black, white), 21, 1e-9);
  EXPECT_NEAR(contrast(grey, white), 4.48, 0.01);  // #777 on white: just short of 4.5
  EXPECT_NEAR(contrast(grey, grey), 1, 1e-9);
  DrivenScene scene{std::string(kTinyScene)};
  for (const TextVerdict& v : scene.texts()) {
    if (v.object != "Face") continue;
    const Paint dim = paintOf({0, 0, 0, 0.7f});
    EXPECT_EQ(hex(v.ink), hex(over(dim, white)));
    EXPECT_EQ(hex(v.background), hex(over(dim, paintOf({0.26f, 0.47f, 0.86f, 1}).rgb)));
    return;
  }
  ADD_FAILURE() << "no verdict on Face";
}

// ---- Every screen of the game ----

std::string answers(int from, int to, const char* code) {
  std::string out;
  for (int n = from; n <= to; ++n)
    out += "call GameManager GameManager Respuesta " + std::to_string(n) + code + "\n";
  return out;
}
std::string taps(const char* name, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string("press ") + name + "\n";
  return out;
}
std::string unlockAll() {
  std::string out;
  for (int i = 0; i < juegoquiz::kActivacionesDesbloqueo; ++i)
    out += "call GameManager GameManager DesbloquearTodasLasEstrellas\n";
  return out + "frames 2\n";
}
// Question 7's right answer and one wrong one, as buttons: pressed, they keep its looks.
std::string answerButton(bool right) {
  const int correct = testing_support::shippedQuiz().preguntas[6].correcta;
  const int k = right ? correct : (correct + 1) % 4;
  return "press Pregunta7Respuesta" + std::to_string(k + 1) + "\n";
}

struct ScreenState {
  std::string name;
  std::string script;                                            // driver lines from a first start
  std::vector<std::pair<std::string_view, std::string>> values;  // the front end's, set last
  Phone phone = kUpright;
};

const std::string kToLevel = "press BotonJugar\npress BotonDificultadPrincipiante\nwait 0.3\n";
const std::string kToQuestion = kToLevel + "press Pregunta7\n";
const std::string kLostOne = answers(1, 1, "in");
const std::string kToSave = "press BotonTuPartida\n";
// The longest thing the page tells the player (web/js/app.mjs).
const std::string kLongestNotice =
    "Ese archivo no es una partida de JuegoQuiz: no se ha importado. Tu partida sigue como "
    "estaba.";
// The page offers the file instead of the folder.
const std::vector<std::pair<std::string_view, std::string>> kPage = {{input::kSaveFolder, ""},
                                                                     {input::kSaveTransfer, "1"}};

std::vector<ScreenState> screenStates() {
  auto page = [](std::string_view name, std::string text) {
    std::vector<std::pair<std::string_view, std::string>> v = kPage;
    v.emplace_back(name, std::move(text));
    return v;
  };
  return {
      {"menu", "", {}},
      {"menu_with_a_notice", "", {{input::kNotice, kLongestNotice}}},
      {"menu_with_an_update", "", {{input::kUpdateReady, "1"}}},
      {"menu_that_keeps_nothing",
       "",
       {{input::kStorageProblem,
         "No se puede guardar: este navegador no deja guardar la partida."}}},
      {"menu_after_an_erase",
       answers(1, 3, "co") + kToSave +
           "press BotonBorrarPartida\npress PanelConfirmarBorrarAceptar\n",
       {}},
      {"selector_with_locked_levels", answers(1, 2, "co") + kLostOne + "press BotonJugar\n", {}},
      {"selector_with_every_level_open",
       answers(1, 25, "co") + unlockAll() + "press PanelJuegoCompletadoAceptar\npress BotonJugar\n",
       {}},
      {"not_enough_stars", "press BotonJugar\npress BotonDificultadNormal\n", {}},
      {"board_with_right_and_wrong_answers",
       kToLevel + answers(2, 4, "co") + answers(5, 6, "in"),
       {}},
      {"question", kToQuestion, {}},
      {"question_answered_right", kToQuestion + answerButton(true), {}},
      {"question_answered_wrong", kToQuestion + answerButton(false), {}},
      {"hint_waiting", kToQuestion + "press Pregunta7Pista\n", {}},
      {"hint_revealed", kToQuestion + "press Pregunta7Pista\nwait 1.2\n", {}},
      {"achievement_notice",
       answers(1, 19, "co") +
           "press BotonJugar\npress BotonDificultadPrincipiante\nwait 0.3\n"
           "press Pregunta20\n" +
           "call GameManager GameManager Respuesta 20co\n",
       {}},
      {"minigame_counting",
       kLostOne + "press BotonRecuperarEstrellas\n" + taps("CriaturaFiguras", 20),
       {}},
      {"minigame_after_the_burst",
       kLostOne + "press BotonRecuperarEstrellas\n" + taps("CriaturaFiguras", 50) + "wait 1\n",
       {}},
      {"nothing_to_recover", "press BotonRecuperarEstrellas\n", {}},
      // Once the notice of the one earned has gone: it lies over the list's last row.
      {"achievements", answers(1, 20, "co") + "wait 2.5\npress BotonLogros\n", {}},
      {"more_games", "press BotonMasJuegos\n", {}},
      // The folder as the window shows a player's: the test's own is longer than any.
      {"save_with_its_folder",
       answers(1, 2, "co") + kLostOne + kToSave,
       {{input::kSaveFolder, "~/.local/share/juegoquiz"}}},
      {"save_on_the_page", kToSave, kPage},
      {"save_on_the_page_with_a_notice", kToSave, page(input::kNotice, kLongestNotice)},
      {"save_on_the_page_that_keeps_nothing", kToSave,
       page(input::kStorageProblem,
            "No se puede guardar: este navegador no deja guardar la partida.")},
      {"erase_question", kToSave + "press BotonBorrarPartida\n", {}},
      {"import_question",
       "",
       {{input::kImportOffer,
         "El archivo tiene 12 ★ y 14 preguntas respondidas.\nReemplazará "
         "tu partida: 3 ★ y 5 preguntas respondidas."}}},
      {"game_completed", unlockAll(), {}},
  };
}

// Every state, on the phone held one way.
std::vector<ScreenState> screenStates(const Phone& phone) {
  std::vector<ScreenState> states = screenStates();
  for (ScreenState& state : states) state.phone = phone;
  return states;
}

class EveryScreen : public ::testing::TestWithParam<ScreenState> {
 protected:
  // The state's screen, its transitions settled (screens and cards take a quarter of a second
  // at most).
  DrivenScene& open() {
    const ScreenState& state = GetParam();
    scene_ = std::make_unique<DrivenScene>(std::string(juegoquiz::kEscenaEnJson), state.phone);
    scene_->run(state.script + "wait 0.5\n");
    for (const auto& [name, text] : state.values) scene_->host().setValue(name, text);
    return *scene_;
  }

 private:
  std::unique_ptr<DrivenScene> scene_;
};

TEST_P(EveryScreen, ReadsOnAPhone) {
  DrivenScene& scene = open();
  const std::vector<TextVerdict> texts = scene.texts();
  EXPECT_GT(texts.size(), 2u) << "the screen shows next to nothing";
  const std::string said = faults(texts, scene.phone());
  EXPECT_TRUE(said.empty()) << GetParam().name << ": " << said;
}

TEST_P(EveryScreen, EveryControlTakesAFinger) {
  DrivenScene& scene = open();
  const std::vector<std::string> said = scene.controls();
  EXPECT_TRUE(said.empty()) << GetParam().name << " on a " << phoneName(scene.phone())
                            << " phone:" << listed(said);
}

INSTANTIATE_TEST_SUITE_P(Upright, EveryScreen, ::testing::ValuesIn(screenStates(kUpright)),
                         testing_support::caseName<ScreenState>);
INSTANTIATE_TEST_SUITE_P(OnItsSide, EveryScreen, ::testing::ValuesIn(screenStates(kOnItsSide)),
                         testing_support::caseName<ScreenState>);

// ---- Every question ----

// A level's 25 questions one after another, as a player goes through them from its board:
// each question, its hint waiting and revealed, and the card after its answer (right on odd
// questions, wrong on even ones), whose Siguiente goes on to the next; then the board with
// all of them answered. Each is read, and reached, on the phone held one way.
struct LevelRun {
  std::string name;
  int band;
  Phone phone;
};

class EveryQuestion : public ::testing::TestWithParam<LevelRun> {};

TEST_P(EveryQuestion, ReadsAndTakesAFinger) {
  const LevelRun& level = GetParam();
  DrivenScene scene{std::string(juegoquiz::kEscenaEnJson), level.phone};
  const std::string screen(juegoquiz::kDificultades[static_cast<std::size_t>(level.band)].pantalla);
  // Every level open; the notices of the thresholds that opens gone before the first question.
  scene.run(unlockAll() + "press PanelJuegoCompletadoAceptar\npress BotonJugar\npress Boton" +
            screen + "\nwait 3\n");
  const auto check = [&](const std::string& what) {
    const std::string read = faults(scene.texts(), scene.phone());
    EXPECT_TRUE(read.empty()) << what << ": " << read;
    const std::vector<std::string> reached = scene.controls();
    EXPECT_TRUE(reached.empty()) << what << ":" << listed(reached);
  };
  const content::Quiz& quiz = testing_support::shippedQuiz();
  const int first = juegoquiz::primeraDeBanda(level.band);
  scene.run("press " + juegoquiz::nombrePorPregunta(juegoquiz::kTarjeta, first) + "\n");
  for (int n = first; n < first + juegoquiz::kPorBanda; ++n) {
    const std::string q = std::to_string(n);
    scene.run("wait 0.3\n");
    check("question " + q);
    scene.run("press Pregunta" + q + "Pista\nwait 0.3\n");
    check("question " + q + ", its hint waiting");
    scene.run("wait 1\n");
    check("question " + q + ", its hint revealed");
    const bool right = n % 2 == 1;
    const int correct = quiz.preguntas[static_cast<std::size_t>(n - 1)].correcta;
    const int k = right ? correct : (correct + 1) % 4;
    scene.run("press BotonVolver" + q + "\npress Pregunta" + q + "Respuesta" +
              std::to_string(k + 1) + "\nwait 0.5\n");
    check("question " + q + " answered " + (right ? "right" : "wrong"));
    scene.run("press " +
              juegoquiz::nombrePorPregunta(
                  right ? juegoquiz::kBloqueadaCorrecto : juegoquiz::kBloqueadaIncorrecto, n) +
              "Siguiente\n");
  }
  scene.run("wait 0.5\n");
  check("the board, every question answered");
  ASSERT_TRUE(scene.host().find(screen)->shownInHierarchy()) << "the last Siguiente goes back";
}

std::vector<LevelRun> levelRuns() {
  std::vector<LevelRun> out;
  for (const Phone& phone : {kUpright, kOnItsSide})
    for (int b = 0; b < juegoquiz::kBandas; ++b)
      out.push_back({std::string(phone.name) + "_" + std::to_string(b + 1), b, phone});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryQuestion, ::testing::ValuesIn(levelRuns()),
                         testing_support::caseName<LevelRun>);

}  // namespace
