#include "host/scene/ReadLooks.h"

#include <memory>
#include <tuple>

#include "host/Echo.h"
#include "host/scene/Limits.h"

namespace host::scene {

namespace {

// The longest a transition, a tween or a fade may take: past that it is no longer a motion.
constexpr float kMaxMotionSeconds = 60;
constexpr float kMaxLookScale = 4;

Ease readEase(const Json& value, const Key& key, const Reader& at) {
  return at.choice<Ease>(value, key, "easing curve",
                         {{"linear", Ease::Linear},
                          {"inQuad", Ease::InQuad},
                          {"outQuad", Ease::OutQuad},
                          {"inOutQuad", Ease::InOutQuad},
                          {"inCubic", Ease::InCubic},
                          {"outCubic", Ease::OutCubic},
                          {"inOutCubic", Ease::InOutCubic},
                          {"outBack", Ease::OutBack}});
}

Entrance readEntrance(const Json& value, const Key& key, const Reader& at) {
  return at.choice<Entrance>(value, key, "transition",
                             {{"none", Entrance::None},
                              {"fade", Entrance::Fade},
                              {"slideLeft", Entrance::SlideLeft},
                              {"slideRight", Entrance::SlideRight},
                              {"slideTop", Entrance::SlideTop},
                              {"slideBottom", Entrance::SlideBottom},
                              {"scale", Entrance::Scale}});
}

float seconds(const Json& value, const Key& key, const Reader& at) {
  const float s = at.number(value, key, 0, kMaxMotionSeconds);
  if (s <= 0) at.fail(value, key, "must be greater than 0");
  return s;
}

LookState readLookState(const Json& value, const Key& key, const Reader& at) {
  static constexpr KeySet kKeys{{"rgba", "textRgba", "scale"}};
  const auto [rgba, textRgba, scale] = at.object(value, key, kKeys);
  LookState state;
  if (rgba) state.color = at.color(*rgba, key.member("rgba"));
  if (textRgba) state.textColor = at.color(*textRgba, key.member("textRgba"));
  if (scale) {
    state.scale = at.number(*scale, key.member("scale"), 0, kMaxLookScale);
    if (state.scale <= 0) at.fail(*scale, key.member("scale"), "must be greater than 0");
  }
  return state;
}

// A list of object names, each a reference of `slot` at its place in the list.
void readNames(const Json& value, const char* key, Reference::Slot slot, EntryContext& context,
               std::vector<std::string>& names, std::vector<EntryRef>& resolved) {
  const Reader& at = context.at;
  at.array(value, key);
  if (value.size() == 0) at.fail(value, key, "must not be empty");
  names.reserve(value.size());
  std::size_t i = 0;
  for (const Json& name : value) {
    const std::string_view n = at.name(name, Key(key, i));
    names.emplace_back(n);
    context.refer(slot, i, 0, name, n);
    ++i;
  }
  resolved.resize(names.size());
}

// A name of one of the front end's values, which the registry must declare.
std::string valueName(const Json& value, const Key& key, const EntryContext& context) {
  const std::string_view name = context.at.name(value, key);
  if (!context.registry.hasValue(name)) {
    std::string known;
    for (const std::string& v : context.registry.values()) known += (known.empty() ? "" : ", ") + v;
    context.at.fail(
        value, key,
        "no front end gives a value " + echo(name) +
            (known.empty() ? std::string(" (none declares any)") : " (they give " + known + ")"));
  }
  return std::string(name);
}

// "Class.Operation", both of the registry.
std::string operationName(const Json& value, const Key& key, const EntryContext& context) {
  const std::string_view name = context.at.name(value, key);
  const std::size_t dot = name.find('.');
  const ComponentClass* cls =
      dot == std::string_view::npos ? nullptr : context.registry.find(name.substr(0, dot));
  if (cls == nullptr || cls->method(name.substr(dot + 1)) == nullptr)
    context.at.fail(value, key,
                    "expected a component class and one of its operations, as Class.Operation, "
                    "got " +
                        echo(name));
  return std::string(name);
}

DrawIfDoc readDrawIf(const Json& value, EntryContext& context) {
  const Reader& at = context.at;
  static constexpr KeySet kKeys{{"allShown", "noneShown", "label", "atLeast", "atMost",
                                 "reloadedWithin", "reloadedBy", "value", "noValue"}};
  const auto [all, none, label, atLeast, atMost, reloaded, reloadedBy, shownValue, noValue] =
      at.object(value, "drawIf", kKeys);
  DrawIfDoc d;
  if (all)
    readNames(*all, "drawIf.allShown", Reference::Slot::DrawIfAll, context, d.allShown,
              d.resolvedAll);
  if (none)
    readNames(*none, "drawIf.noneShown", Reference::Slot::DrawIfNone, context, d.noneShown,
              d.resolvedNone);
  if (label) {
    const std::string_view name = at.name(*label, "drawIf.label");
    d.label = name;
    context.refer(Reference::Slot::DrawIfLabel, 0, 0, *label, name);
  }
  for (const auto& [bound, key, out] : {std::tuple{atLeast, "drawIf.atLeast", &d.atLeast},
                                        std::tuple{atMost, "drawIf.atMost", &d.atMost}}) {
    if (bound == nullptr) continue;
    if (!label) at.fail(*bound, key, "compares the number of a label: drawIf.label is missing");
    *out = at.number(*bound, key);
  }
  if (reloaded) d.reloadedWithin = seconds(*reloaded, "drawIf.reloadedWithin", at);
  if (reloadedBy) d.reloadedBy = operationName(*reloadedBy, "drawIf.reloadedBy", context);
  if (shownValue) d.value = valueName(*shownValue, "drawIf.value", context);
  if (noValue) d.noValue = valueName(*noValue, "drawIf.noValue", context);
  if (!(all || none || label || reloaded || reloadedBy || shownValue || noValue))
    at.fail(value, "drawIf",
            "names no condition (allShown, noneShown, label, reloadedWithin, reloadedBy, value, "
            "noValue)");
  return d;
}

DrawTextDoc readDrawText(const Json& value, EntryContext& context) {
  const Reader& at = context.at;
  static constexpr KeySet kKeys{{"countShown", "textOf", "value", "format"}};
  const auto [count, textOf, shownValue, format] = at.object(value, "drawText", kKeys);
  DrawTextDoc t;
  if ((count != nullptr) + (textOf != nullptr) + (shownValue != nullptr) != 1)
    at.fail(value, "drawText", "takes one of countShown, textOf and value");
  if (shownValue) {
    t.value = valueName(*shownValue, "drawText.value", context);
    t.format = "{text}";
  } else if (count) {
    readNames(*count, "drawText.countShown", Reference::Slot::DrawTextCount, context, t.countShown,
              t.resolvedCount);
    t.format = "{n}";
  } else {
    const std::string_view name = at.name(*textOf, "drawText.textOf");
    t.textOf = name;
    context.refer(Reference::Slot::DrawTextOf, 0, 0, *textOf, name);
    t.format = "{text}";
  }
  if (format) t.format = at.string(*format, "drawText.format");
  return t;
}

// A look or a transition as an entry gives it under `key`: written out, read by `read`, or the
// name of one the scene shares, found by `named`.
template <class Read, class Named>
auto given(const Json& value, const char* key, const char* plural, const Reader& at, Read read,
           Named named) -> decltype(read(value, Key(key), at)) {
  if (value.isObject()) return read(value, Key(key), at);
  if (!value.isString())
    at.fail(value, key,
            "expected an object or the name of one of the scene's " + std::string(plural) +
                ", got " + std::string(value.typeName()));
  return named(value);
}

}  // namespace

Transition readTransition(const Json& value, const Key& key, const Reader& at) {
  static constexpr KeySet kKeys{{"in", "out", "duration", "ease", "removalFade"}};
  const auto [in, out, duration, curve, removalFade] = at.object(value, key, kKeys);
  Transition t;
  if (in) t.in = readEntrance(*in, key.member("in"), at);
  if (out) t.out = readEntrance(*out, key.member("out"), at);
  if (duration) t.duration = seconds(*duration, key.member("duration"), at);
  if (curve) t.curve = readEase(*curve, key.member("ease"), at);
  if (removalFade)
    t.removalFade = at.number(*removalFade, key.member("removalFade"), 0, kMaxMotionSeconds);
  return t;
}

ButtonLooks readLook(const Json& value, const Key& key, const Reader& at) {
  static constexpr KeySet kKeys{{"hover", "pressed", "chosen"}};
  const auto [hover, pressed, chosen] = at.object(value, key, kKeys);
  ButtonLooks looks;
  if (hover) looks.hover = readLookState(*hover, key.member("hover"), at);
  if (pressed) looks.pressed = readLookState(*pressed, key.member("pressed"), at);
  if (chosen) looks.chosen = readLookState(*chosen, key.member("chosen"), at);
  return looks;
}

Tween readTween(const Json& value, const Key& key, const Reader& at) {
  static constexpr KeySet kKeys{{"x", "y", "scale", "alpha", "duration", "ease"}};
  const auto [x, y, scale, alpha, duration, curve] = at.object(value, key, kKeys);
  Tween tween;
  // Each property as [from, to].
  const auto pair = [&](const Json* v, const char* name, float lo, float hi, float& from,
                        float& to) {
    if (v == nullptr) return;
    const Key k = key.member(name);
    if (!v->isArray() || v->size() != 2) at.fail(*v, k, "expected two numbers [from, to]");
    float* out[] = {&from, &to};
    std::size_t i = 0;
    for (const Json& e : *v) *out[i++] = at.number(e, k, lo, hi);
  };
  pair(x, "x", -kMaxOffset, kMaxOffset, tween.from.shift.x, tween.to.shift.x);
  pair(y, "y", -kMaxOffset, kMaxOffset, tween.from.shift.y, tween.to.shift.y);
  pair(scale, "scale", 0, kMaxLookScale, tween.from.scale, tween.to.scale);
  pair(alpha, "alpha", 0, 1, tween.from.alpha, tween.to.alpha);
  if (duration) tween.duration = seconds(*duration, key.member("duration"), at);
  if (curve) tween.curve = readEase(*curve, key.member("ease"), at);
  return tween;
}

void readVisuals(const VisualMembers& m, EntryContext& context, ObjectDoc& doc) {
  const Reader& at = context.at;
  SharedLooks& shared = context.shared;
  if (m.look && !doc.button) at.fail(*m.look, "look", "only a button has looks: button is missing");
  // Most entries with looks only name a shared look and a shared transition: those that name
  // the same ones share one VisualDoc, which nothing changes once it is read.
  if (!(m.drawIf || m.drawText || m.stack || m.showSound) &&
      (!m.transition || m.transition->isString()) && (!m.look || m.look->isString())) {
    doc.visual = shared.visual(m.look ? &shared.look(*m.look, at) : nullptr,
                               m.transition ? &shared.transition(*m.transition, at) : nullptr);
    return;
  }
  auto visual = std::make_shared<VisualDoc>();
  if (m.transition)
    visual->transition = given(*m.transition, "transition", "transitions", at, readTransition,
                               [&](const Json& name) { return shared.transition(name, at); });
  if (m.look)
    visual->look = given(*m.look, "look", "looks", at, readLook,
                         [&](const Json& name) { return shared.look(name, at); });
  if (m.drawIf) visual->drawIf = readDrawIf(*m.drawIf, context);
  if (m.drawText) {
    if (!doc.label) at.fail(*m.drawText, "drawText", "draws a label's text: label is missing");
    visual->drawText = readDrawText(*m.drawText, context);
  }
  if (m.stack) {
    static constexpr KeySet kStackKeys{{"gap"}};
    const auto [gap] = at.object(*m.stack, "stack", kStackKeys);
    visual->stackGap = gap ? at.number(*gap, "stack.gap", 0, kMaxExtent) : 0;
  }
  if (m.showSound) visual->showSound = at.name(*m.showSound, "showSound");
  doc.visual = std::move(visual);
}

}  // namespace host::scene
