// The flat list a front end draws each frame: what is shown, in drawing order (tree order,
// later siblings on top, spawned copies last). Animator effects and tweens, transitions,
// afterimages of what was just hidden, button looks, stacks, computed texts and drawing
// conditions (docs/scene-format.md, "Looks") are already applied to the rectangles, colours,
// texts and alphas, so a front end only draws. Items point into the scene and are valid
// until the next frame runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Elements.h"
#include "host/Geometry.h"

namespace host {

class SceneObject;

struct DrawItem {
  enum class Kind : std::uint8_t { Image, Text };

  Kind kind = Kind::Image;
  const SceneObject* object = nullptr;
  Rect rect;    // logical canvas coordinates, animation applied
  Color color;  // alpha already multiplied by the animation's fade
  // Image:
  Shape shape = Shape::Rect;
  float radius = 0;
  float rotation = 0;  // radians; spinners turn with game time
  // Text (points at the label's own text):
  const std::string* text = nullptr;
  float textSize = 0;
  Align align = Align::Center;
  bool bold = false;
  // Keyboard focus is on this object's button: the front end draws a focus ring.
  bool focused = false;
  // Seconds of game time since the object was last shown in the hierarchy (0 in the frame it
  // appears): pictures that move on their own (particles, confetti) are drawn from it, so the
  // same frame always draws the same.
  float age = 0;
  // The picture moves by itself now (an image whose `moves` time has not run out, a spinner):
  // it changes with its age, so a front end that draws only what changed draws it anew at
  // every refresh while this holds.
  bool moving = false;
};

struct DrawList {
  Vec2 canvas;
  double time = 0;
  std::vector<DrawItem> items;
};

}  // namespace host
