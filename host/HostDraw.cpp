// The draw list: what is shown, in drawing order, with animator effects and tweens and every
// object's looks (host/HostLooks.cpp) applied, so that a front end only draws. Effects are
// pure functions of the recorded parameter changes, what was shown when, and the game time,
// so the same frame always draws the same.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/Echo.h"
#include "host/Host.h"
#include "host/Visuals.h"
#include "host/scene/FrameBudget.h"

namespace host {

namespace {

// How long each effect moves, in seconds of game time; after that its pose holds still.
constexpr float kPulseSeconds = 0.25f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kPopInSeconds = 0.35f;
constexpr float kBurstSeconds = 0.5f;

// Seconds since the parameter's tween began, or nothing when none plays: a trigger's plays
// from each firing, a bool's from its change to true while it stays true.
std::optional<float> tweenTime(const Animator::Parameter& p, double now) {
  if (p.tween == nullptr || p.changedAt < 0 || (!p.isTrigger && !p.value)) return std::nullopt;
  return static_cast<float>(now - p.changedAt);
}

void addPose(Pose& pose, const Animator::Parameter& p, double now) {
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
bool effectMoves(const Animator::Parameter& p, double now) {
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

bool pictureMoves(const Image& image, double age) {
  return image.shape == Shape::Spinner || image.moves < 0 || stillMoving(age, image.moves);
}

}  // namespace

bool Host::animating() const {
  // Every animator, shown or not, is asked: one may move another object than its own, and a
  // few frames too many cost nothing. `shownAbove`: the parent is shown in the hierarchy.
  const auto moves = [this](const auto& self, const SceneObject& object, bool shownAbove) -> bool {
    if (const Animator* a = object.animator())
      for (const auto& [name, p] : a->parameters())
        if (effectMoves(p, time_)) return true;
    const bool shown = shownAbove && object.shownSelf();
    if (shownAbove && object.visuals_ && visualsMove(object)) return true;
    if (const Image* img = object.image();
        shown && img && pictureMoves(*img, time_ - object.shownAt()))
      return true;
    for (const auto& child : object.children())
      if (self(self, *child, shown)) return true;
    return false;
  };
  for (const auto& root : roots_)
    if (moves(moves, *root, true)) return true;
  return false;
}

void Host::buildDrawList(DrawList& out) const {
  out.items.clear();
  out.time = time_;
  out.canvas = canvas();
  DrawContext context;
  context.focus = focused();
  if (pointer_) {
    const SceneObject* hovered = tapReceiver(*pointer_);
    if (hovered && hovered->button()) {
      context.hovered = hovered;
      context.pressed = pressed_.get() == hovered;
    }
  }
  for (const auto& root : roots_) appendDrawItems(*root, out, {}, 1, context);
  // What a frame may draw (host/scene/Limits.h): items beyond it are left out, the others
  // keep their order. A scene that shows too much at load is refused; this is for one that
  // shows more later.
  scene::FrameBudget budget(out.canvas);
  const std::size_t listed = out.items.size();
  std::erase_if(out.items, [&](const DrawItem& item) { return !budget.take(item.rect); });
  if (out.items.size() == listed || overBudgetLoggedAt_ == loads_) return;
  overBudgetLoggedAt_ = loads_;
  if (services_.log)
    services_.log->write(
        "draw list: " + std::to_string(listed - out.items.size()) + " of " +
        std::to_string(listed) + " items left out of a frame of scene " +
        echo(current_ ? current_->name : std::string()) + ": a frame draws at most " +
        std::to_string(scene::kMaxDrawnItems) + " items, covering at most " +
        std::to_string(std::lround(scene::kMaxDrawnCanvases)) + " times the canvas and " +
        std::to_string(std::lround(scene::kMaxDrawnArea)) +
        " square units (said once a scene load)");
}

// The two steps below are used only here, once per object of every frame's draw list: inline,
// so that splitting the walk in steps costs it nothing (a call each was 5 % of the list).

// The poses that animator parameters add to `object`: its own animator's, save those that
// move another object, and those of the animators that move it. True when there is any.
inline bool Host::addAnimatorPoses(const SceneObject& object, Pose& pose) const {
  bool animated = false;
  if (const Animator* a = object.animator()) {
    for (const auto& [name, p] : a->parameters()) {
      if (!p.movesAnother) {
        addPose(pose, p, time_);
        animated = true;
      }
    }
  }
  for (const auto& [owner, name] : object.animatedBy_) {
    // An animator whose object is gone moves nothing any more.
    const SceneObject* animatorObject = owner.get();
    const Animator* animator = animatorObject ? animatorObject->animator() : nullptr;
    if (animator == nullptr) continue;
    auto it = animator->parameters().find(name);
    if (it != animator->parameters().end()) {
      addPose(pose, it->second, time_);
      animated = true;
    }
  }
  return animated;
}

// `placement` carries the ancestors' effects: a point p is drawn at p * scale + shift.
void Host::appendDrawItems(const SceneObject& object, DrawList& out, Placement placement,
                           float alpha, const DrawContext& context) const {
  const Visuals* v = object.visuals_.get();
  if (!object.shownSelf() && v == nullptr) return;
  Pose pose;
  bool animated = false;
  const LookState* look = nullptr;
  if (v != nullptr) {
    const std::optional<Pose> drawn = visualPose(object, *v, context);
    if (!drawn) return;
    pose = *drawn;
    animated = !pose.identity();
    look = lookOf(object, *v, context);
  }
  if (addAnimatorPoses(object, pose)) animated = true;
  if (animated) {
    // This object's pose about its own centre c, then the ancestors' placement:
    // p -> (c + k (p - c) + d) * s + t, within the bounds of a pose (host/Motion.h), which
    // nested poses would otherwise multiply past the float range.
    const Vec2 c = object.rect().centre();
    placement.shift.x =
        boundedShift(placement.shift.x + placement.scale * ((1 - pose.scale) * c.x + pose.shift.x));
    placement.shift.y =
        boundedShift(placement.shift.y + placement.scale * ((1 - pose.scale) * c.y + pose.shift.y));
    placement.scale = boundedScale(placement.scale * pose.scale);
    alpha *= pose.alpha;
  }
  appendOwnItems(object, out, placement, alpha, look, context);
  if (v && v->doc->stackGap)
    appendChildren(object, out, placement, alpha, context);
  else
    for (const auto& child : object.children())
      appendDrawItems(*child, out, placement, alpha, context);
}

// The object's image and label, placed, faded by `alpha` and coloured by `look` if any.
inline void Host::appendOwnItems(const SceneObject& object, DrawList& out,
                                 const Placement& placement, float alpha, const LookState* look,
                                 const DrawContext& context) const {
  const Rect& o = object.rect();
  const Rect r{o.x * placement.scale + placement.shift.x, o.y * placement.scale + placement.shift.y,
               o.w * placement.scale, o.h * placement.scale};
  const bool isFocused = context.focus == &object;
  // What an image and a text of the object have alike.
  const auto start = [&](DrawItem::Kind kind, const Color& color) {
    DrawItem item;
    item.kind = kind;
    item.object = &object;
    item.rect = r;
    item.color = color;
    item.color.a *= alpha;
    item.age = static_cast<float>(time_ - object.shownAt());
    return item;
  };
  if (const Image* img = object.image()) {
    DrawItem item = start(DrawItem::Kind::Image, look && look->color ? *look->color : img->color);
    item.shape = img->shape;
    item.radius = img->radius * placement.scale;
    if (img->shape == Shape::Spinner)
      item.rotation = static_cast<float>(std::fmod(time_ * 5.0, 2 * std::numbers::pi));
    item.moving = pictureMoves(*img, item.age);
    item.focused = isFocused;
    out.items.push_back(item);
  }
  const Label* label = object.label();
  if (label == nullptr) return;
  const Visuals* v = object.visuals_.get();
  const std::string* text = v ? drawnText(object, *v) : &label->text;
  if (text->empty()) return;
  DrawItem item =
      start(DrawItem::Kind::Text, look && look->textColor ? *look->textColor : label->color);
  item.text = text;
  item.textSize = label->size * placement.scale;
  item.align = label->align;
  item.bold = label->bold;
  item.focused = isFocused && !object.image();
  out.items.push_back(item);
}

}  // namespace host
