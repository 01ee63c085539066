// The minigame's creature in its three stages: content, worried (tired of being tapped), and
// swollen red about to burst. One body recipe with the stage's changes, so the three read as
// the same creature.
#include "draw/ShapeKit.h"

namespace draw::shape_kit {

namespace {

enum class Stage { Content, Worried, Bursting };

// The eyes, which say the stage most: curious, tired, alarmed. `c` is the body's colour.
void eyes(Mesh& m, const Square& q, Rgba8 c, Stage stage) {
  const Rgba8 ink = solid(45, 32, 52, c);
  const Rgba8 white = solid(255, 255, 255, c);
  for (float u : {0.36f, 0.64f}) {
    const float side = u < 0.5f ? -1.f : 1.f;
    switch (stage) {
      case Stage::Content:
        // Looking slightly up and to the side, which reads as curious rather than blank.
        circleIn(m, q, u, 0.45f, 0.11f, white);
        circleIn(m, q, u + 0.02f, 0.43f, 0.058f, ink);
        circleIn(m, q, u + 0.04f, 0.41f, 0.02f, white);
        break;
      case Stage::Worried: {
        // Heavy lids and brows raised in the middle.
        circleIn(m, q, u, 0.46f, 0.1f, white);
        circleIn(m, q, u, 0.49f, 0.05f, ink);
        const host::Vec2 lid[] = {q.at(u - 0.115f, 0.46f), q.at(u - 0.08f, 0.38f), q.at(u, 0.345f),
                                  q.at(u + 0.08f, 0.38f), q.at(u + 0.115f, 0.46f)};
        m.fillConvex(lid, shade(c, 0.9f));
        lineIn(m, q, u - side * 0.02f, 0.28f, u + side * 0.1f, 0.32f, 0.03f, ink);
        break;
      }
      case Stage::Bursting:
        // Wide eyes with tiny pupils: alarm.
        circleIn(m, q, u, 0.43f, 0.12f, white);
        circleIn(m, q, u, 0.43f, 0.03f, ink);
        lineIn(m, q, u - side * 0.1f, 0.26f, u + side * 0.06f, 0.29f, 0.03f, ink);
        break;
    }
  }
}

// The mouth and what goes with it: cheeks, sweat, strain marks.
void mouth(Mesh& m, const Square& q, Rgba8 c, Stage stage) {
  const Rgba8 lips = solid(110, 40, 55, c);
  const Rgba8 cheek = towards(c, {255, 110, 140, 255}, 0.55f);
  switch (stage) {
    case Stage::Content:
      m.fillEllipse(q.at(0.22f, 0.6f), q.len(0.06f), q.len(0.04f), cheek);
      m.fillEllipse(q.at(0.78f, 0.6f), q.len(0.06f), q.len(0.04f), cheek);
      // The smile: the lower part of a thin ring.
      m.fillArc(q.at(0.5f, 0.53f), q.len(0.13f), q.len(0.035f), 0.2f * kPi, 0.8f * kPi, lips, lips);
      break;
    case Stage::Worried: {
      // A wavering mouth and a drop of sweat on the brow.
      const host::Vec2 wave[] = {q.at(0.4f, 0.66f), q.at(0.45f, 0.64f), q.at(0.5f, 0.66f),
                                 q.at(0.55f, 0.64f), q.at(0.6f, 0.66f)};
      m.strokePolyline(wave, q.len(0.03f), lips);
      const Rgba8 sweat = solid(120, 190, 245, c);
      circleIn(m, q, 0.82f, 0.36f, 0.04f, sweat);
      const host::Vec2 tip[] = {q.at(0.785f, 0.345f), q.at(0.82f, 0.27f), q.at(0.855f, 0.345f)};
      m.fillConvex(tip, sweat);
      break;
    }
    case Stage::Bursting: {
      m.fillEllipse(q.at(0.2f, 0.6f), q.len(0.075f), q.len(0.05f), cheek);
      m.fillEllipse(q.at(0.8f, 0.6f), q.len(0.075f), q.len(0.05f), cheek);
      // Cheeks puffed, mouth clenched: a tight oval.
      m.fillEllipse(q.at(0.5f, 0.66f), q.len(0.07f), q.len(0.035f), lips);
      // Strain marks beside the body.
      const Rgba8 mark = solid(250, 240, 120, c);
      for (float side : {-1.f, 1.f}) {
        lineIn(m, q, 0.5f + side * 0.46f, 0.12f, 0.5f + side * 0.41f, 0.2f, 0.025f, mark);
        lineIn(m, q, 0.5f + side * 0.48f, 0.28f, 0.5f + side * 0.45f, 0.33f, 0.025f, mark);
      }
      break;
    }
  }
}

void creature(Mesh& m, const host::DrawItem& item, Rgba8 base, Stage stage) {
  const Square q = squareOf(item.rect);
  const bool bursting = stage == Stage::Bursting;
  // Flushed as it fills up: the body turns towards red.
  const Rgba8 c = bursting ? towards(base, {250, 90, 80, 255}, 0.65f) : base;
  const float grow = bursting ? 1.1f : 1;  // swollen
  const float cy = bursting ? 0.53f : 0.55f;
  // Ears and feet behind the body.
  circleIn(m, q, 0.28f, 0.2f, 0.1f, shade(c, 0.82f));
  circleIn(m, q, 0.72f, 0.2f, 0.1f, shade(c, 0.82f));
  m.fillEllipse(q.at(0.33f, 0.9f), q.len(0.13f), q.len(0.08f), shade(c, 0.75f));
  m.fillEllipse(q.at(0.67f, 0.9f), q.len(0.13f), q.len(0.08f), shade(c, 0.75f));
  m.fillEllipse(q.at(0.5f, cy), q.len(0.42f * grow), q.len(0.38f * grow), c);
  m.fillEllipse(q.at(0.5f, cy + 0.15f), q.len(0.25f * grow), q.len(0.17f * grow),
                lighten(c, 0.45f));
  eyes(m, q, c, stage);
  mouth(m, q, c, stage);
}

}  // namespace

void drawCreature(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  creature(m, item, c, Stage::Content);
}
void drawCreatureWorried(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  creature(m, item, c, Stage::Worried);
}
void drawCreatureBursting(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  creature(m, item, c, Stage::Bursting);
}

}  // namespace draw::shape_kit
