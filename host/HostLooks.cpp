// Looks of objects that carry them (host/Visuals.h): transitions in and out, the fade before
// a removal, button looks, drawing conditions, computed texts, and the pointer that hover and
// pressed looks follow. The game never sees any of it: shown flags, texts, hit-tests and
// dumps stay what the game set.
#include <algorithm>

#include "host/Host.h"
#include "host/Visuals.h"

namespace host {

namespace {

// A computed text is at most as long as any text a scene may hold (host/scene/Limits.h): a
// format that repeats a long text many times must not make each frame lay out megabytes.
constexpr std::size_t kMaxDrawnText = 4096;

// The number a label's text starts with ("12", " 3 veces", "-1.5"), if it starts with one.
std::optional<float> leadingNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && *first == ' ') ++first;
  // By hand: the browser build's standard library has no floating-point from_chars, and strtof
  // would read the decimal point of the current locale.
  const bool negative = first != last && *first == '-';
  if (negative) ++first;
  const char* const digits = first;
  double value = 0;
  for (; first != last && *first >= '0' && *first <= '9'; ++first)
    value = value * 10 + (*first - '0');
  if (first == digits) return std::nullopt;
  if (first != last && *first == '.') {
    double scale = 0.1;
    for (++first; first != last && *first >= '0' && *first <= '9'; ++first, scale /= 10)
      value += (*first - '0') * scale;
  }
  return static_cast<float>(negative ? -value : value);
}

bool ownFlagSet(const ObjectRef& ref) {
  const SceneObject* o = ref.get();
  return o != nullptr && o->shownSelf();
}

}  // namespace

// ---- Showing and hiding ----

void Host::shownNow(SceneObject& object) {
  Visuals& v = *object.visuals_;
  v.hiddenAt = kNever;  // shown again: no afterimage of it any more
  v.enteredAt = settling() ? kNever : time_;
  // A scene starts still, but not silent: what the scene data shows as it is built plays
  // nothing, what the game shows from the first start-ups on does (a panel that a start-up
  // opens right after a reload). Not counted among the plays that dumps report: the game did
  // not ask for it.
  if (loading_) return;
  if (!v.doc->showSound.empty() && services_.audio)
    services_.audio->play(object.name(), v.doc->showSound);
}

void Host::hiding(SceneObject& object) {
  Visuals& v = *object.visuals_;
  v.chosenAt = kNever;
  if (!settling() && object.shownInHierarchy()) v.hiddenAt = time_;
}

void Host::chose(SceneObject& button) {
  Visuals* v = button.visuals_.get();
  if (v == nullptr || !v->doc->look || !v->doc->look->chosen) return;
  // The last pressed of a group of siblings (the answers of a question) keeps the look.
  if (SceneObject* parent = button.parent())
    for (const auto& sibling : parent->children())
      if (sibling->visuals_) sibling->visuals_->chosenAt = kNever;
  v->chosenAt = time_;
}

void Host::pointerMove(Vec2 point) {
  pointer_ = point;
}

void Host::pointerDown(Vec2 point) {
  pointer_ = point;
  SceneObject* receiver = tapReceiver(point);
  pressed_ = receiver && receiver->button() ? receiver->ref() : ObjectRef();
}

void Host::pointerUp(Vec2 point) {
  pointer_ = point;
  pressed_ = {};
}

// ---- Drawing ----

std::optional<Pose> Host::visualPose(const SceneObject& object, const Visuals& v,
                                     const DrawContext& context) const {
  const VisualDoc& d = *v.doc;
  Pose pose;
  if (d.drawIf && !drawConditionsHold(v)) return std::nullopt;
  if (const auto& t = d.transition) {
    if (!object.shownSelf()) {
      // The afterimage of an object just hidden, going out.
      const double since = time_ - v.hiddenAt;
      if (t->out == Entrance::None || !stillMoving(since, t->duration)) return std::nullopt;
      const float u = ease(t->curve, static_cast<float>(since / t->duration));
      pose *= Transition::pose(t->out, 1 - u, object.rect());
    } else if (const double since = time_ - v.enteredAt;
               t->in != Entrance::None && stillMoving(since, t->duration)) {
      const float u = ease(t->curve, static_cast<float>(since / t->duration));
      pose *= Transition::pose(t->in, u, object.rect());
    }
    if (t->removalFade > 0 && v.removalDue) {
      const double left = *v.removalDue - time_;
      if (left < t->removalFade)
        pose.alpha *= std::clamp(static_cast<float>(left / t->removalFade), 0.f, 1.f);
    }
  } else if (!object.shownSelf()) {
    return std::nullopt;
  }
  if (const LookState* look = lookOf(object, v, context)) pose *= {look->scale, {}, 1};
  return pose;
}

const LookState* Host::lookOf(const SceneObject& object, const Visuals& v,
                              const DrawContext& context) const {
  if (!v.doc->look) return nullptr;
  const ButtonLooks& looks = *v.doc->look;
  const bool hovered = context.hovered == &object;
  if (hovered && context.pressed && looks.pressed) return &*looks.pressed;
  // Chosen until it is hidden: shown again since, it is no longer.
  if (looks.chosen && v.chosenAt != kNever && object.shownAt() <= v.chosenAt) return &*looks.chosen;
  if (hovered && looks.hover) return &*looks.hover;
  return nullptr;
}

bool Host::drawConditionsHold(const Visuals& v) const {
  const DrawIfDoc& d = *v.doc->drawIf;
  if (!std::all_of(v.allShown.begin(), v.allShown.end(), ownFlagSet)) return false;
  if (std::any_of(v.noneShown.begin(), v.noneShown.end(), ownFlagSet)) return false;
  if (!d.label.empty()) {
    const SceneObject* o = v.numberLabel.get();
    const std::optional<float> n = o && o->label() ? leadingNumber(o->label()->text) : std::nullopt;
    if (!n || (d.atLeast && *n < *d.atLeast) || (d.atMost && *n > *d.atMost)) return false;
  }
  if (d.reloadedWithin && (!reloadedAt_ || time_ - *reloadedAt_ > *d.reloadedWithin)) return false;
  if (!d.reloadedBy.empty() && (!reloadedAt_ || reloadedBy_ != d.reloadedBy)) return false;
  if (!d.value.empty() && value(d.value).empty()) return false;
  if (!d.noValue.empty() && !value(d.noValue).empty()) return false;
  return true;
}

bool Host::drawnByConditions(const SceneObject& object) const {
  const Visuals* v = object.visuals_.get();
  return v == nullptr || !v->doc->drawIf || drawConditionsHold(*v);
}

const std::string* Host::drawnText(const SceneObject& object, const Visuals& v) const {
  const DrawTextDoc* t = v.doc->drawText ? &*v.doc->drawText : nullptr;
  if (t == nullptr) return object.label() ? &object.label()->text : nullptr;
  v.text.clear();
  const std::string_view format = t->format;
  for (std::size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{n}") == 0) {
      const auto n = std::count_if(v.countShown.begin(), v.countShown.end(), ownFlagSet);
      v.text += std::to_string(n);
      i += 3;
    } else if (format.compare(i, 6, "{text}") == 0) {
      if (!t->value.empty()) {
        v.text += value(t->value);
      } else if (const SceneObject* other = v.textOf.get(); other && other->label()) {
        v.text += other->label()->text;
      }
      i += 6;
    } else {
      v.text += format[i++];
    }
    if (v.text.size() >= kMaxDrawnText) break;
  }
  if (v.text.size() > kMaxDrawnText) {
    std::size_t cut = kMaxDrawnText;  // not inside a character
    while (cut > 0 && (static_cast<unsigned char>(v.text[cut]) & 0xC0) == 0x80) --cut;
    v.text.resize(cut);
  }
  return &v.text;
}

// A stack: the children drawn now (shown, or going out as an afterimage) one below another from
// the container's top, in the order they were shown, each `gap` below the one before. Only
// their drawing moves; hit-tests see them where scene data puts them.
void Host::appendChildren(const SceneObject& object, DrawList& out, Placement placement,
                          float alpha, const DrawContext& context) const {
  const auto& children = object.children();
  const auto drawn = [&](const SceneObject& child) {
    if (child.shownSelf()) return true;
    const Visuals* v = child.visuals_.get();
    const auto& t = v ? v->doc->transition : std::nullopt;
    return t && t->out != Entrance::None && stillMoving(time_ - v->hiddenAt, t->duration);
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
    top += r.h + *object.visuals_->doc->stackGap;
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    Placement at = placement;
    at.shift.y = boundedShift(at.shift.y + placement.scale * lift[i]);
    appendDrawItems(*children[i], out, at, alpha, context);
  }
}

bool Host::visualsMove(const SceneObject& object) const {
  // Called only for an object whose parent is shown in the hierarchy.
  const Visuals& v = *object.visuals_;
  const VisualDoc& d = *v.doc;
  // A text shown for a while after a reload goes when its time is up, with nothing else moving.
  if (d.drawIf && d.drawIf->reloadedWithin && reloadedAt_ &&
      time_ - *reloadedAt_ <= *d.drawIf->reloadedWithin &&
      (d.drawIf->reloadedBy.empty() || d.drawIf->reloadedBy == reloadedBy_))
    return true;
  const auto& t = d.transition;
  if (!t) return false;
  if (!object.shownSelf())
    return t->out != Entrance::None && stillMoving(time_ - v.hiddenAt, t->duration);
  if (t->in != Entrance::None && stillMoving(time_ - v.enteredAt, t->duration)) return true;
  return t->removalFade > 0 && v.removalDue && time_ >= *v.removalDue - t->removalFade;
}

}  // namespace host
