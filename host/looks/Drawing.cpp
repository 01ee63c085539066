// The draw list: what is shown, in drawing order, with animator effects and tweens and every
// object's looks applied (transitions, the fade before a removal, button looks, drawing
// conditions, computed texts, stacks), within what a frame may draw.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/Echo.h"
#include "host/looks/Effects.h"
#include "host/looks/ObjectLooks.h"
#include "host/looks/Server.h"
#include "host/scene/FrameBudget.h"

namespace host::looks {

void Server::buildDrawList(const Roots& roots, const Frame& frame, DrawList& out) const {
  out.items.clear();
  out.time = now();
  out.canvas = frame.canvas;
  for (const auto& root : roots) appendDrawItems(*root, out, {}, 1, frame);
  // What a frame may draw (host/scene/Limits.h): items beyond it are left out, the others
  // keep their order. A scene that shows too much at load is refused; this is for one that
  // shows more later.
  scene::FrameBudget budget(out.canvas);
  const std::size_t listed = out.items.size();
  std::erase_if(out.items, [&](const DrawItem& item) { return !budget.take(item.rect); });
  if (out.items.size() != listed) logOverBudget(listed, out.items.size(), frame);
}

void Server::logOverBudget(std::size_t listed, std::size_t drawn, const Frame& frame) const {
  if (overBudgetLoggedAt_ == loads_) return;
  overBudgetLoggedAt_ = loads_;
  if (services_->log)
    services_->log->write(
        "draw list: " + std::to_string(listed - drawn) + " of " + std::to_string(listed) +
        " items left out of a frame of scene " + echo(frame.scene) + ": a frame draws at most " +
        std::to_string(scene::kMaxDrawnItems) + " items, covering at most " +
        std::to_string(std::lround(scene::kMaxDrawnCanvases)) + " times the canvas and " +
        std::to_string(std::lround(scene::kMaxDrawnArea)) +
        " square units (said once a scene load)");
}

// ---- An object's looks ----

std::optional<Pose> Server::visualPose(const SceneObject& object, const ObjectLooks& v,
                                       const Frame& frame) const {
  const VisualDoc& d = *v.doc;
  const double time = now();
  Pose pose;
  if (d.drawIf && !drawConditionsHold(v)) return std::nullopt;
  if (const auto& t = d.transition) {
    // Less motion: what would move comes in and goes out by its fade alone.
    const auto entrance = [this](Entrance e) {
      return lessMotion_ && e != Entrance::None ? Entrance::Fade : e;
    };
    if (!object.shownSelf()) {
      // The afterimage of an object just hidden, going out.
      const double since = time - v.hiddenAt;
      if (t->out == Entrance::None || !stillMoving(since, t->duration)) return std::nullopt;
      const float u = ease(t->curve, static_cast<float>(since / t->duration));
      pose *= Transition::pose(entrance(t->out), 1 - u, object.rect());
    } else if (const double since = time - v.enteredAt;
               t->in != Entrance::None && stillMoving(since, t->duration)) {
      const float u = ease(t->curve, static_cast<float>(since / t->duration));
      pose *= Transition::pose(entrance(t->in), u, object.rect());
    }
    if (t->removalFade > 0 && v.removalDue) {
      const double left = *v.removalDue - time;
      if (left < t->removalFade)
        pose.alpha *= std::clamp(static_cast<float>(left / t->removalFade), 0.f, 1.f);
    }
  } else if (!object.shownSelf()) {
    return std::nullopt;
  }
  if (const LookState* look = lookOf(object, v, frame)) pose *= {look->scale, {}, 1};
  return pose;
}

const LookState* Server::lookOf(const SceneObject& object, const ObjectLooks& v,
                                const Frame& frame) const {
  if (!v.doc->look) return nullptr;
  const ButtonLooks& looks = *v.doc->look;
  const bool hovered = frame.hovered == &object;
  if (hovered && frame.pressed && looks.pressed) return &*looks.pressed;
  // Chosen until it is hidden: shown again since, it is no longer.
  if (looks.chosen && v.chosenAt != kNever && object.shownAt() <= v.chosenAt) return &*looks.chosen;
  if (hovered && looks.hover) return &*looks.hover;
  return nullptr;
}

// ---- The walk ----

// The two steps below are used only here, once per object of every frame's draw list: inline,
// so that splitting the walk in steps costs it nothing (a call each was 5 % of the list).

// The poses that animator parameters add to `object`: its own animator's, save those that
// move another object, and those of the animators that move it. True when there is any.
inline bool Server::addAnimatorPoses(const SceneObject& object, Pose& pose) const {
  const double time = now();
  bool animated = false;
  if (const Animator* a = object.animator()) {
    for (const auto& [name, p] : a->parameters()) {
      if (!p.movesAnother) {
        addPose(pose, p, time);
        animated = true;
      }
    }
  }
  for (const auto& [owner, name] : object.animatedBy()) {
    // An animator whose object is gone moves nothing any more.
    const SceneObject* animatorObject = owner.get();
    const Animator* animator = animatorObject ? animatorObject->animator() : nullptr;
    if (animator == nullptr) continue;
    auto it = animator->parameters().find(name);
    if (it != animator->parameters().end()) {
      addPose(pose, it->second, time);
      animated = true;
    }
  }
  return animated;
}

// `placement` carries the ancestors' effects: a point p is drawn at p * scale + shift.
void Server::appendDrawItems(const SceneObject& object, DrawList& out, Placement placement,
                             float alpha, const Frame& frame) const {
  const ObjectLooks* v = looksOf(object);
  if (!object.shownSelf() && v == nullptr) return;
  Pose pose;
  bool animated = false;
  const LookState* look = nullptr;
  if (v != nullptr) {
    const std::optional<Pose> drawn = visualPose(object, *v, frame);
    if (!drawn) return;
    pose = *drawn;
    animated = !pose.identity();
    look = lookOf(object, *v, frame);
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
  appendOwnItems(object, out, placement, alpha, look, frame);
  if (v && v->doc->stackGap)
    appendChildren(object, out, placement, alpha, frame);
  else
    for (const auto& child : object.children())
      appendDrawItems(*child, out, placement, alpha, frame);
}

// The object's image and label, placed, faded by `alpha` and coloured by `look` if any.
inline void Server::appendOwnItems(const SceneObject& object, DrawList& out,
                                   const Placement& placement, float alpha, const LookState* look,
                                   const Frame& frame) const {
  const double time = now();
  const Rect& o = object.rect();
  const Rect r{o.x * placement.scale + placement.shift.x, o.y * placement.scale + placement.shift.y,
               o.w * placement.scale, o.h * placement.scale};
  const bool isFocused = frame.focus == &object;
  // What an image and a text of the object have alike.
  const auto start = [&](DrawItem::Kind kind, const Color& color) {
    DrawItem item;
    item.kind = kind;
    item.object = &object;
    item.rect = r;
    item.color = color;
    item.color.a *= alpha;
    item.age = static_cast<float>(time - object.shownAt());
    return item;
  };
  if (const Image* img = object.image()) {
    DrawItem item = start(DrawItem::Kind::Image, look && look->color ? *look->color : img->color);
    item.shape = img->shape;
    item.radius = img->radius * placement.scale;
    if (img->shape == Shape::Spinner)
      item.rotation = static_cast<float>(std::fmod(time * 5.0, 2 * std::numbers::pi));
    item.moving = pictureMoves(*img, item.age);
    item.focused = isFocused;
    out.items.push_back(item);
  }
  const Label* label = object.label();
  if (label == nullptr) return;
  const ObjectLooks* v = looksOf(object);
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

// A stack: the children drawn now (shown, or going out as an afterimage) one below another from
// the container's top, in the order they were shown, each `gap` below the one before. Only
// their drawing moves; hit-tests see them where scene data puts them.
void Server::appendChildren(const SceneObject& object, DrawList& out, Placement placement,
                            float alpha, const Frame& frame) const {
  const double time = now();
  const auto& children = object.children();
  const auto drawn = [&](const SceneObject& child) {
    if (child.shownSelf()) return true;
    const ObjectLooks* v = looksOf(child);
    const auto& t = v ? v->doc->transition : std::nullopt;
    return t && t->out != Entrance::None && stillMoving(time - v->hiddenAt, t->duration);
  };
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < children.size(); ++i)
    if (drawn(*children[i])) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return children[a]->shownAt() < children[b]->shownAt();
  });
  std::vector<float> lift(children.size(), 0);
  float top = object.rect().y;
  for (const std::size_t i : order) {
    const Rect& r = children[i]->rect();
    lift[i] = top - r.y;
    top += r.h + *looksOf(object)->doc->stackGap;
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    Placement at = placement;
    at.shift.y = boundedShift(at.shift.y + placement.scale * lift[i]);
    appendDrawItems(*children[i], out, at, alpha, frame);
  }
}

}  // namespace host::looks
