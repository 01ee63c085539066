#include "host/scene/ReadElements.h"

#include <map>

#include "host/scene/Limits.h"
#include "host/scene/ReadLooks.h"

namespace host::scene {

namespace {

// An effect may move another object (a creature inside the screen that carries the
// animator), and a boolean may switch an object on and off, as an animation clip would.
// `seen` holds where each name was first declared, so that a repeat can point at both.
ParameterDoc readParameter(const Json& entry, const Key& key, std::size_t index,
                           std::map<std::string_view, std::size_t>& seen, EntryContext& context) {
  const Reader& at = context.at;
  static constexpr KeySet kParameterKeys{{"name", "kind", "effect", "target", "shows", "tween"}};
  const auto [nameValue, kind, effect, target, shows, tween] =
      at.object(entry, key, kParameterKeys);
  ParameterDoc parameter;
  const Json& nameJson = at.require(entry, nameValue, key.member("name"));
  const std::string_view name = at.name(nameJson, key.member("name"));
  if (auto [it, fresh] = seen.emplace(name, index); !fresh)
    at.fail(nameJson, key.member("name"),
            "duplicate parameter " + echo(name) + ", first at " +
                element("animator.parameters", it->second));
  parameter.name = name;
  parameter.isTrigger =
      at.choice<bool>(at.require(entry, kind, key.member("kind")), key.member("kind"),
                      "parameter kind", {{"trigger", true}, {"bool", false}});
  if (effect)
    parameter.effect = at.choice<Effect>(*effect, key.member("effect"), "effect",
                                         {{"none", Effect::None},
                                          {"pulse", Effect::Pulse},
                                          {"burst", Effect::Burst},
                                          {"popin", Effect::PopIn},
                                          {"shake", Effect::Shake}});
  if (target) {
    const std::string_view moved = at.name(*target, key.member("target"));
    parameter.target = moved;
    context.refer(Reference::Slot::Target, index, 0, *target, moved);
  }
  if (shows) {
    if (parameter.isTrigger)
      at.fail(*shows, key.member("shows"), "only a bool parameter can show an object");
    const std::string_view shown = at.name(*shows, key.member("shows"));
    parameter.shows = shown;
    context.refer(Reference::Slot::Shows, index, 0, *shows, shown);
  }
  if (tween) parameter.tween = readTween(*tween, key.member("tween"), at);
  return parameter;
}

}  // namespace

Label readLabel(const Json& value, const Reader& at) {
  static constexpr KeySet kLabelKeys{{"text", "size", "rgba", "align", "bold"}};
  const auto [text, size, rgba, align, bold] = at.object(value, "label", kLabelKeys);
  Label label;
  if (text) label.text = at.string(*text, "label.text");
  if (size) {
    label.size = at.number(*size, "label.size");
    if (label.size <= 0) at.fail(*size, "label.size", "must be greater than 0");
    if (label.size > kMaxFontSize)
      at.fail(*size, "label.size", "must be at most " + dumpNumber(kMaxFontSize));
  }
  if (rgba) label.color = at.color(*rgba, "label.rgba");
  if (align)
    label.align = at.choice<Align>(
        *align, "label.align", "alignment",
        {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
  if (bold) label.bold = at.boolean(*bold, "label.bold");
  return label;
}

Image readImage(const Json& value, const Reader& at) {
  static constexpr KeySet kImageKeys{{"shape", "rgba", "hit", "radius", "moves"}};
  const auto [shape, rgba, hit, radius, moves] = at.object(value, "image", kImageKeys);
  Image image;
  if (shape)
    image.shape = at.choice<Shape>(*shape, "image.shape", "shape",
                                   {{"rect", Shape::Rect},
                                    {"roundrect", Shape::RoundRect},
                                    {"circle", Shape::Circle},
                                    {"ring", Shape::Ring},
                                    {"tick", Shape::Tick},
                                    {"cross", Shape::Cross},
                                    {"star", Shape::Star},
                                    {"lock", Shape::Lock},
                                    {"trophy", Shape::Trophy},
                                    {"creature", Shape::Creature},
                                    {"spinner", Shape::Spinner},
                                    {"bulb", Shape::Bulb},
                                    {"arrow", Shape::Arrow},
                                    {"burst", Shape::Burst},
                                    {"confetti", Shape::Confetti},
                                    {"creature_worried", Shape::CreatureWorried},
                                    {"creature_bursting", Shape::CreatureBursting},
                                    {"globe", Shape::Globe},
                                    {"flask", Shape::Flask},
                                    {"film_reel", Shape::FilmReel},
                                    {"book", Shape::Book},
                                    {"music_note", Shape::MusicNote},
                                    {"speaker", Shape::Speaker},
                                    {"speaker_muted", Shape::SpeakerMuted},
                                    {"badge_tick", Shape::BadgeTick},
                                    {"badge_cross", Shape::BadgeCross},
                                    {"scrim", Shape::Scrim},
                                    {"shadow", Shape::Shadow}});
  if (rgba) image.color = at.color(*rgba, "image.rgba");
  if (hit) image.hit = at.boolean(*hit, "image.hit");
  if (radius) {
    image.radius = at.number(*radius, "image.radius");
    if (image.radius < 0) at.fail(*radius, "image.radius", "must not be negative");
    if (image.radius > kMaxRadius)
      at.fail(*radius, "image.radius", "must be at most " + dumpNumber(kMaxRadius));
  }
  if (moves) image.moves = at.number(*moves, "image.moves");
  return image;
}

std::vector<ParameterDoc> readAnimator(const Json& value, EntryContext& context) {
  const Reader& at = context.at;
  static constexpr KeySet kAnimatorKeys{{"parameters"}};
  const auto [list] = at.object(value, "animator", kAnimatorKeys);
  std::vector<ParameterDoc> parameters;
  if (list == nullptr) return parameters;
  at.array(*list, "animator.parameters");
  parameters.reserve(list->size());
  std::map<std::string_view, std::size_t> seen;
  std::size_t i = 0;
  for (const Json& parameter : *list) {
    parameters.push_back(readParameter(parameter, Key("animator.parameters", i), i, seen, context));
    ++i;
  }
  return parameters;
}

AudioDoc readAudio(const Json& value, const Reader& at) {
  static constexpr KeySet kAudioKeys{{"clip", "loop"}};
  const auto [clip, loop] = at.object(value, "audio", kAudioKeys);
  AudioDoc doc;
  doc.clip = std::string(at.name(at.require(value, clip, "audio.clip"), "audio.clip"));
  if (loop) doc.loops = at.boolean(*loop, "audio.loop");
  return doc;
}

}  // namespace host::scene
