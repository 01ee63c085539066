// How the scene looks: its palette, its measures and the texts of the game's fixed sets on
// screen. The game's names and thresholds are not here: they come from its own tables
// (game/TablasDelJuego.h), so that what is written here is only how the scene looks and reads.
#pragma once

#include <array>

#include "assets/generator/Node.h"
#include "draw/Canvas.h"
#include "game/TablasDelJuego.h"

namespace scenegen {

// ---- Palette ----
inline constexpr Color kBackground{0.09f, 0.11f, 0.20f};
inline constexpr Color kQuestionBackground{0.11f, 0.14f, 0.26f};
inline constexpr Color kBar{0.14f, 0.17f, 0.32f};
// The faces that carry white captions (kButton, kDanger, kGreen, kRed) are dark enough for
// them to read on a phone (4.5:1 at least); a level's card, blue or green, for its secondary
// text too.
inline constexpr Color kButton{0.16f, 0.32f, 0.70f};
inline constexpr Color kSoftButton{0.22f, 0.27f, 0.46f};
inline constexpr Color kDanger{0.70f, 0.20f, 0.24f};
inline constexpr Color kGreen{0.10f, 0.44f, 0.24f};
// A tapped wrong answer keeps this face under the answered dim, its caption white.
inline constexpr Color kRed{0.72f, 0.20f, 0.22f};
inline constexpr Color kGold{0.98f, 0.78f, 0.22f};
inline constexpr Color kWarning{1.0f, 0.55f, 0.52f};
inline constexpr Color kGrey{0.55f, 0.58f, 0.66f};
inline constexpr Color kWhite{1, 1, 1};
// Secondary text: on the navy backgrounds and on the level cards, green and blue alike, under
// a locked level's dim too.
inline constexpr Color kSoftText{0.88f, 0.91f, 0.98f};
inline constexpr Color kVeil{0, 0, 0, 0.62f};
inline constexpr Color kBox{0.16f, 0.20f, 0.36f};
inline constexpr Color kInvisible{1, 1, 1, 0};
// Cards are opaque: whatever lies beneath them never shows through as ghost text.
inline constexpr Color kRightCard{0.16f, 0.50f, 0.30f};
inline constexpr Color kWrongCard{0.58f, 0.16f, 0.18f};
inline constexpr Color kHintCard{0.98f, 0.86f, 0.40f};
inline constexpr Color kNoticeCard{0.98f, 0.78f, 0.22f};
inline constexpr Color kDarkText{0.2f, 0.12f, 0.02f};
// Laid over a locked level's button: it darkens the button so that it reads as closed, with
// its lock and the stars it needs, while its name and questions stay readable beneath.
inline constexpr Color kLockedDim{0.03f, 0.04f, 0.09f, 0.22f};
// Laid over an answered question's answers: they read as done, yet their white captions stay
// legible, on a tapped wrong answer's red too.
inline constexpr Color kAnsweredDim{0.11f, 0.14f, 0.26f, 0.25f};

// ---- Measures ----
inline constexpr float kWidth = draw::kDefaultCanvas.x;
inline constexpr float kHeight = draw::kDefaultCanvas.y;
inline constexpr float kTopBar = 70;
inline constexpr float kScreenHeight = kHeight - kTopBar;  // a screen below the top bar
inline constexpr Rect kWholeCanvas{0, 0, kWidth, kHeight};
inline constexpr Rect kScreen{0, kTopBar, kWidth, kScreenHeight};

// The wide arrangement, for outputs wider than tall (a phone on its side, a desktop window):
// the portrait canvas turned, so that a unit is as large on a phone held either way and every
// text, which keeps its size in both, reads the same. The header keeps its height; each
// screen lays the same parts out side by side (Menus.cpp, BandScreens.cpp, Panels.cpp).
inline constexpr float kWideWidth = kHeight;
inline constexpr float kWideHeight = kWidth;
inline constexpr float kWideScreenHeight = kWideHeight - kTopBar;
inline constexpr Rect kWideWholeCanvas{0, 0, kWideWidth, kWideHeight};
inline constexpr Rect kWideScreen{0, kTopBar, kWideWidth, kWideScreenHeight};
// How far a wide screen's parts keep from its edges, and its back control, at the bottom left
// as in portrait.
inline constexpr float kWideMargin = 20;
inline constexpr Rect kWideBack{kWideMargin, kWideScreenHeight - 80, 200, 64};

// A panel's box in the middle of the wide canvas.
constexpr Rect wideCentred(float w, float h) {
  return {(kWideWidth - w) / 2, (kWideHeight - h) / 2, w, h};
}
// `r`, given in the coordinates of the rectangle that `parent` is in, relative to `parent`.
constexpr Rect relativeTo(Rect r, Rect parent) {
  return {r.x - parent.x, r.y - parent.y, r.w, r.h};
}

// ---- Texts ----

// What the bands are called on screen, in band order: as a title on its own (a button's
// caption) and inside a sentence ("Nivel muy difícil", "Las 25 preguntas de muy difícil
// bien"), so that every text spells a band one way.
inline constexpr std::array<const char*, juegoquiz::kBandas> kBandTitles{
    "Principiante", "Normal", "Difícil", "Muy difícil", "Fanático"};
inline constexpr std::array<const char*, juegoquiz::kBandas> kBandNames{
    "principiante", "normal", "difícil", "muy difícil", "fanático"};

}  // namespace scenegen
