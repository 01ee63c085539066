// The poses that animator parameters give the objects they move (their effect and their
// tween), and whether those and the pictures that move on their own still move. Inline: the
// draw list asks once per parameter of every object of every frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "host/Elements.h"
#include "host/Motion.h"

namespace host::looks {

// How long each effect moves, in seconds of game time; after that its pose holds still.
inline constexpr float kPulseSeconds = 0.25f;
inline constexpr float kShakeSeconds = 0.4f;
inline constexpr float kPopInSeconds = 0.35f;
inline constexpr float kBurstSeconds = 0.5f;

// Seconds since the parameter's tween began, or nothing when none plays: a trigger's plays
// from each firing, a bool's from its change to true while it stays true.
inline std::optional<float> tweenTime(const Animator::Parameter& p, double now) {
  if (p.tween == nullptr || p.changedAt < 0 || (!p.isTrigger && !p.value)) return std::nullopt;
  return static_cast<float>(now - p.changedAt);
}

inline void addPose(Pose& pose, const Animator::Parameter& p, double now) {
  if (p.changedAt < 0) return;
  const auto t = static_cast<float>(now - p.changedAt);
  if (const std::optional<float> since = tweenTime(p, now)) pose *= p.tween->at(*since);
  // Through Pose's product, which keeps the scale bounded however many parameters an object
  // has.
  switch (p.effect) {
    case Effect::None:
      break;
    case Effect::Pulse:
      if (p.isTrigger && t < kPulseSeconds)
        pose *= {1 + 0.18f * std::sin(std::numbers::pi_v<float> * t / kPulseSeconds), {}, 1};
      break;
    case Effect::Shake:
      if (p.isTrigger && t < kShakeSeconds)
        pose *= {1, {10 * std::sin(t * 45) * (1 - t / kShakeSeconds), 0}, 1};
      break;
    case Effect::PopIn:
      if (p.isTrigger && t < kPopInSeconds) {
        const float u = t / kPopInSeconds;  // ease-out with a small overshoot
        pose *=
            {0.2f + 0.8f * (1 + 2.7f * std::pow(u - 1, 3.f) + 1.7f * std::pow(u - 1, 2.f)), {}, 1};
      }
      break;
    case Effect::Burst:
      if (!p.isTrigger && p.value) {
        const float u = std::min(t / kBurstSeconds, 1.f);
        pose *= {1 + 1.2f * u, {}, 1 - u};
      }
      break;
  }
}

// Whether the parameter's effect or tween still moves at `now`, or is about to (changed this
// instant).
inline bool effectMoves(const Animator::Parameter& p, double now) {
  if (p.changedAt < 0) return false;
  const double t = now - p.changedAt;
  if (const std::optional<float> since = tweenTime(p, now);
      since && stillMoving(*since, p.tween->duration))
    return true;
  switch (p.effect) {
    case Effect::None:
      return false;
    case Effect::Pulse:
      return p.isTrigger && t < kPulseSeconds;
    case Effect::Shake:
      return p.isTrigger && t < kShakeSeconds;
    case Effect::PopIn:
      return p.isTrigger && t < kPopInSeconds;
    case Effect::Burst:
      return !p.isTrigger && p.value && t < kBurstSeconds;
  }
  return false;
}

inline bool pictureMoves(const Image& image, double age) {
  return image.shape == Shape::Spinner || image.moves < 0 || stillMoving(age, image.moves);
}

}  // namespace host::looks
