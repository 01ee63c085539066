/*
 * Computes where a moving object stands at a given moment. Time becomes eased progress, and
 * progress becomes a pose, either between two given poses or relative to the object's own
 * rectangle. Nothing is stored between calls.
 */
#include "host/Motion.h"

#include <algorithm>

namespace host {

float ease(Ease curve, float u) {
  u = std::clamp(u, 0.f, 1.f);
  const float v = 1 - u;
  switch (curve) {
    case Ease::Linear:
      return u;
    case Ease::InQuad:
      return u * u;
    case Ease::OutQuad:
      return 1 - v * v;
    case Ease::InOutQuad:
      // The halves meet at u = 0.5, where both give 0.5.
      return u < 0.5f ? 2 * u * u : 1 - 2 * v * v;
    case Ease::InCubic:
      return u * u * u;
    case Ease::OutCubic:
      return 1 - v * v * v;
    case Ease::InOutCubic:
      return u < 0.5f ? 4 * u * u * u : 1 - 4 * v * v * v;
    // With w running from -1 to 0, this starts at 0, peaks near 1.1 around u = 0.58 and settles at
    // 1.
    case Ease::OutBack: {
      constexpr float k = 1.70158f;
      const float w = u - 1;
      return 1 + (k + 1) * w * w * w + k * w * w;
    }
  }
  return u;
}

Pose Tween::at(float seconds) const {
  // Without a positive duration the tween is already at its end, which also avoids dividing by
  // zero.
  const float u = duration > 0 ? ease(curve, seconds / duration) : 1;
  const auto mix = [u](float a, float b) { return a + (b - a) * u; };
  return {mix(from.scale, to.scale),
          {mix(from.shift.x, to.shift.x), mix(from.shift.y, to.shift.y)},
          std::clamp(mix(from.alpha, to.alpha), 0.f, 1.f)};
}

Pose Transition::pose(Entrance kind, float progress, const Rect& rect) {
  const float away = 1 - progress;
  Pose p;
  p.alpha = std::clamp(progress, 0.f, 1.f);
  switch (kind) {
    case Entrance::None:
      // Drops the alpha set above: without an entrance the object is fully in place at any
      // progress.
      return {};
    case Entrance::Fade:
      break;
    case Entrance::SlideLeft:
      p.shift.x = -away * rect.w;
      break;
    case Entrance::SlideRight:
      p.shift.x = away * rect.w;
      break;
    case Entrance::SlideTop:
      p.shift.y = -away * rect.h;
      break;
    case Entrance::SlideBottom:
      p.shift.y = away * rect.h;
      break;
    case Entrance::Scale:
      p.scale = 1 - 0.15f * away;
      break;
  }
  return p;
}

}  // namespace host
