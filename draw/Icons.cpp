// The icons: the trophy, one picture per game of "Más juegos" (globe, flask, film reel, book,
// music note) and the mute control's speaker. Each keeps to the centred square, drawn in the
// item's colour with its details as shades of it, sharing its alpha; simple shapes that read
// at 40 canvas units.
#include <array>

#include "draw/ShapeKit.h"

namespace draw::shape_kit {

void drawTrophy(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const float handle = q.len(0.055f);
  // Handles first so the cup covers their inner ends.
  m.fillArc(q.at(0.24f, 0.27f), q.len(0.15f), handle, kPi / 2, 3 * kPi / 2, c, c);
  m.fillArc(q.at(0.76f, 0.27f), q.len(0.15f), handle, -kPi / 2, kPi / 2, c, c);
  // The bowl: the lower half of an ellipse hanging from the rim.
  std::array<host::Vec2, 33> bowl;
  for (std::size_t i = 0; i < bowl.size(); ++i) {
    const float a = kPi * static_cast<float>(i) / (bowl.size() - 1);
    bowl[i] = q.at(0.5f + 0.29f * std::cos(a), 0.12f + 0.42f * std::sin(a));
  }
  m.fillConvex(bowl, c);
  m.fillRoundRect(q.box(0.17f, 0.07f, 0.83f, 0.15f), q.len(0.03f), shade(c, 0.9f));
  m.fillEllipse(q.at(0.33f, 0.27f), q.len(0.035f), q.len(0.09f), lighten(c, 0.55f));
  // A star embossed on the cup: what makes it a prize and not a vase.
  std::array<host::Vec2, 10> star;
  for (std::size_t k = 0; k < star.size(); ++k) {
    const float a = -kPi / 2 + static_cast<float>(k) * kPi / 5;
    const float radius = k % 2 == 0 ? 0.1f : 0.04f;
    star[k] = q.at(0.5f + radius * std::cos(a), 0.3f + radius * std::sin(a));
  }
  m.fillFan(q.at(0.5f, 0.3f), star, lighten(c, 0.4f));
  m.fillRect(q.box(0.45f, 0.52f, 0.55f, 0.73f), shade(c, 0.85f));
  m.fillRoundRect(q.box(0.3f, 0.72f, 0.7f, 0.8f), q.len(0.02f), shade(c, 0.8f));
  m.fillRoundRect(q.box(0.22f, 0.8f, 0.78f, 0.93f), q.len(0.03f), shade(c, 0.65f));
  m.fillRect(q.box(0.36f, 0.845f, 0.64f, 0.885f), lighten(c, 0.3f));  // the name plate
}

void drawGlobe(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const Rgba8 line = lighten(c, 0.6f);
  circleIn(m, q, 0.5f, 0.5f, 0.44f, c);
  // A meridian and three parallels, as on a map's globe.
  m.fillEllipseBand(q.at(0.5f, 0.5f), q.len(0.18f), q.len(0.44f), q.len(0.04f), line);
  lineIn(m, q, 0.5f, 0.1f, 0.5f, 0.9f, 0.04f, line);
  lineIn(m, q, 0.1f, 0.5f, 0.9f, 0.5f, 0.04f, line);
  lineIn(m, q, 0.17f, 0.29f, 0.83f, 0.29f, 0.035f, line);
  lineIn(m, q, 0.17f, 0.71f, 0.83f, 0.71f, 0.035f, line);
  m.fillEllipseBand(q.at(0.5f, 0.5f), q.len(0.44f), q.len(0.44f), q.len(0.04f), shade(c, 0.75f));
}

void drawFlask(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const Rgba8 glass = lighten(c, 0.75f);
  // A conical flask: the neck, the cone, and the liquid filling its lower part.
  m.fillRect(q.box(0.4f, 0.12f, 0.6f, 0.42f), glass);
  const host::Vec2 cone[] = {q.at(0.4f, 0.4f), q.at(0.6f, 0.4f), q.at(0.86f, 0.88f),
                             q.at(0.14f, 0.88f)};
  m.fillConvex(cone, glass);
  const host::Vec2 liquid[] = {q.at(0.28f, 0.62f), q.at(0.72f, 0.62f), q.at(0.86f, 0.88f),
                               q.at(0.14f, 0.88f)};
  m.fillConvex(liquid, c);
  m.fillRoundRect(q.box(0.14f, 0.86f, 0.86f, 0.93f), q.len(0.03f), shade(c, 0.75f));
  m.fillRoundRect(q.box(0.34f, 0.07f, 0.66f, 0.14f), q.len(0.03f), shade(c, 0.75f));
  const Rgba8 bubble = lighten(c, 0.5f);
  circleIn(m, q, 0.42f, 0.74f, 0.04f, bubble);
  circleIn(m, q, 0.58f, 0.79f, 0.03f, bubble);
  circleIn(m, q, 0.52f, 0.52f, 0.025f, c);
  circleIn(m, q, 0.47f, 0.3f, 0.02f, c);
}

void drawFilmReel(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const Rgba8 hole = shade(c, 0.35f);
  // The film running off the reel to the bottom right, behind it.
  m.fillRect(q.box(0.5f, 0.8f, 0.95f, 0.92f), shade(c, 0.8f));
  circleIn(m, q, 0.45f, 0.45f, 0.4f, c);
  for (int k = 0; k < 5; ++k) {
    const float a = -kPi / 2 + static_cast<float>(k) * 2 * kPi / 5;
    circleIn(m, q, 0.45f + 0.22f * std::cos(a), 0.45f + 0.22f * std::sin(a), 0.085f, hole);
  }
  circleIn(m, q, 0.45f, 0.45f, 0.05f, hole);
  for (int k = 0; k < 4; ++k) {
    const float u = 0.58f + 0.09f * static_cast<float>(k);
    m.fillRect(q.box(u, 0.83f, u + 0.045f, 0.89f), lighten(c, 0.7f));  // sprocket holes
  }
}

void drawBook(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const Rgba8 page = lighten(c, 0.85f);
  const Rgba8 text = shade(c, 0.8f);
  // An open book: the cover behind, two pages rising from the spine, lines of text.
  const host::Vec2 cover[] = {q.at(0.04f, 0.24f), q.at(0.5f, 0.3f), q.at(0.96f, 0.24f),
                              q.at(0.96f, 0.84f), q.at(0.5f, 0.9f), q.at(0.04f, 0.84f)};
  m.fillConvex(cover, c);
  const host::Vec2 left[] = {q.at(0.09f, 0.16f), q.at(0.49f, 0.23f), q.at(0.49f, 0.84f),
                             q.at(0.09f, 0.77f)};
  const host::Vec2 right[] = {q.at(0.51f, 0.23f), q.at(0.91f, 0.16f), q.at(0.91f, 0.77f),
                              q.at(0.51f, 0.84f)};
  m.fillConvex(left, page);
  m.fillConvex(right, page);
  for (int k = 0; k < 4; ++k) {
    const float v = 0.32f + 0.11f * static_cast<float>(k);
    lineIn(m, q, 0.16f, v - 0.02f, 0.42f, v + 0.02f, 0.025f, text);
    lineIn(m, q, 0.58f, v + 0.02f, 0.84f, v - 0.02f, 0.025f, text);
  }
}

void drawMusicNote(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  // Two quavers joined by a beam.
  m.fillEllipse(q.at(0.27f, 0.78f), q.len(0.14f), q.len(0.1f), c);
  m.fillEllipse(q.at(0.71f, 0.7f), q.len(0.14f), q.len(0.1f), c);
  m.fillRect(q.box(0.35f, 0.2f, 0.41f, 0.78f), c);
  m.fillRect(q.box(0.79f, 0.12f, 0.85f, 0.7f), c);
  const host::Vec2 beam[] = {q.at(0.35f, 0.2f), q.at(0.85f, 0.08f), q.at(0.85f, 0.2f),
                             q.at(0.35f, 0.32f)};
  m.fillConvex(beam, c);
}

namespace {

// The speaker's box and cone, facing right.
void speakerBody(Mesh& m, const Square& q, Rgba8 c) {
  m.fillRoundRect(q.box(0.08f, 0.36f, 0.3f, 0.64f), q.len(0.03f), c);
  const host::Vec2 cone[] = {q.at(0.26f, 0.36f), q.at(0.52f, 0.14f), q.at(0.52f, 0.86f),
                             q.at(0.26f, 0.64f)};
  m.fillConvex(cone, c);
}

}  // namespace

void drawSpeaker(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  speakerBody(m, q, c);
  // Two waves of sound.
  m.fillArc(q.at(0.52f, 0.5f), q.len(0.2f), q.len(0.06f), -0.3f * kPi, 0.3f * kPi, c, c);
  m.fillArc(q.at(0.52f, 0.5f), q.len(0.38f), q.len(0.06f), -0.3f * kPi, 0.3f * kPi, c, c);
}

void drawSpeakerMuted(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  speakerBody(m, q, c);
  // No waves: a cross where they would be.
  lineIn(m, q, 0.64f, 0.36f, 0.9f, 0.64f, 0.07f, c);
  lineIn(m, q, 0.9f, 0.36f, 0.64f, 0.64f, 0.07f, c);
}

}  // namespace draw::shape_kit
