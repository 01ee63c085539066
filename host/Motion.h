// Motion that only the drawing sees: easing curves, poses, tweens, show and hide transitions
// and button looks. Everything here is a pure function of scene data and game time, so the
// same frame always draws the same; none of it reaches queries, hit-tests or dumps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/Geometry.h"

namespace host {

// How a movement spreads over its duration: u in [0, 1] -> eased progress (outBack overshoots).
enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
};
float ease(Ease curve, float u);

// Whether a motion of `duration` seconds begun `since` seconds ago still moves. Frames add up
// game time with rounding, so one that lands on the end by a hair's breadth is over.
inline bool stillMoving(double since, float duration) {
  return since < static_cast<double>(duration) - 1e-6;
}

// How far a pose, or the placement the draw list composes from the poses of an object and its
// ancestors, may scale and shift. Each effect, tween and look is bounded on its own, but they
// multiply: 63 nested buttons whose chosen look scales by 4 would make 4^63, and past the
// float range a drawn rectangle would hold infinities and NaN. Far beyond what any screen shows
// (a burst, the largest effect, grows by 2.2), and small enough that a rectangle placed within
// the loader's bounds stays within some twenty million units of the canvas.
inline constexpr float kMostPoseScale = 64;
inline constexpr float kMostPoseShift = 1e7f;

// `scale` and `shift` kept within those bounds; NaN, which no bound holds, draws nothing (0)
// and moves nothing.
inline float boundedScale(float scale) {
  return scale > 0 ? std::min(scale, kMostPoseScale) : 0;
}
inline float boundedShift(float shift) {
  return shift == shift ? std::clamp(shift, -kMostPoseShift, kMostPoseShift) : 0;
}

// A transform about an object's centre (scale, then shift in canvas units) and a fade. Every
// effect, tween, transition and look is one; they compose by multiplying and adding, within
// the bounds above.
struct Pose {
  float scale = 1;
  Vec2 shift;
  float alpha = 1;

  Pose& operator*=(const Pose& other) {
    scale = boundedScale(scale * other.scale);
    shift.x = boundedShift(shift.x + other.shift.x);
    shift.y = boundedShift(shift.y + other.shift.y);
    alpha *= other.alpha;
    return *this;
  }
  bool identity() const { return scale == 1 && shift.x == 0 && shift.y == 0 && alpha == 1; }
};

// From one pose to another over `duration` seconds; after that the pose holds at `to`.
struct Tween {
  Pose from;
  Pose to;
  float duration = 0.25f;
  Ease curve = Ease::OutCubic;

  Pose at(float seconds) const;
};

// How an object comes in when shown and goes out, as an afterimage, when hidden.
// The front end's value that asks for less motion ("1": the player's system says so): every
// transition that would move an object fades it instead.
inline constexpr std::string_view kReducedMotion = "reducedMotion";

enum class Entrance : std::uint8_t {
  None,
  Fade,
  SlideLeft,  // from (or, going out, towards) the left, by the object's width, fading
  SlideRight,
  SlideTop,  // by the object's height
  SlideBottom,
  Scale,  // grows from 85 % (shrinks to it going out), fading
};

struct Transition {
  Entrance in = Entrance::None;
  Entrance out = Entrance::None;
  float duration = 0.2f;
  Ease curve = Ease::OutCubic;
  // Seconds before a due removal over which the object fades out; 0: none.
  float removalFade = 0;

  // The pose of an object of rectangle `rect` that is `progress` of the way in (0: gone,
  // 1: in place), the curve already applied.
  static Pose pose(Entrance kind, float progress, const Rect& rect);
};

// What a button looks like in one state: its image's colour, its label's colour, a scale
// about its centre (its children scale with it).
struct LookState {
  std::optional<Color> color;
  std::optional<Color> textColor;
  float scale = 1;
};

struct ButtonLooks {
  std::optional<LookState> hover;
  std::optional<LookState> pressed;
  std::optional<LookState> chosen;
};

}  // namespace host
