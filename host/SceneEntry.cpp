#include "host/SceneEntry.h"

#include <map>

#include "host/SceneBehaviour.h"

namespace host::scene {

namespace {

Rect readRect(const Json& value, const Reader& at) {
  if (!value.is_array())
    at.fail("rect", "expected an array [x, y, w, h], got " + std::string(value.type_name()));
  if (value.size() != 4)
    at.fail("rect", "expected 4 numbers [x, y, w, h], got " + std::to_string(value.size()));
  float v[4];
  for (std::size_t i = 0; i < 4; ++i) v[i] = at.number(value[i], element("rect", i));
  if (v[2] < 0) at.fail("rect[2]", "width must not be negative");
  if (v[3] < 0) at.fail("rect[3]", "height must not be negative");
  return {v[0], v[1], v[2], v[3]};
}

Label readLabel(const Json& value, const Reader& at) {
  at.object(value, "label", {"text", "size", "rgba", "align", "bold"});
  Label label;
  if (const Json* v = Reader::find(value, "text")) label.text = at.string(*v, "label.text");
  if (const Json* v = Reader::find(value, "size")) {
    label.size = at.number(*v, "label.size");
    if (label.size <= 0) at.fail("label.size", "must be greater than 0");
  }
  if (const Json* v = Reader::find(value, "rgba")) label.color = at.color(*v, "label.rgba");
  if (const Json* v = Reader::find(value, "align"))
    label.align = at.choice<Align>(
        *v, "label.align", "alignment",
        {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
  if (const Json* v = Reader::find(value, "bold")) label.bold = at.boolean(*v, "label.bold");
  return label;
}

Image readImage(const Json& value, const Reader& at) {
  at.object(value, "image", {"shape", "rgba", "hit", "radius"});
  Image image;
  if (const Json* v = Reader::find(value, "shape"))
    image.shape = at.choice<Shape>(*v, "image.shape", "shape",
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
                                    {"arrow", Shape::Arrow}});
  if (const Json* v = Reader::find(value, "rgba")) image.color = at.color(*v, "image.rgba");
  if (const Json* v = Reader::find(value, "hit")) image.hit = at.boolean(*v, "image.hit");
  if (const Json* v = Reader::find(value, "radius")) {
    image.radius = at.number(*v, "image.radius");
    if (image.radius < 0) at.fail("image.radius", "must not be negative");
  }
  return image;
}

std::vector<ParameterDoc> readAnimator(const Json& value, const Reader& at,
                                       std::vector<Reference>& references) {
  at.object(value, "animator", {"parameters"});
  std::vector<ParameterDoc> parameters;
  const Json* list = Reader::find(value, "parameters");
  if (list == nullptr) return parameters;
  at.array(*list, "animator.parameters");
  // Where each name was first declared, so a repeat can point at both.
  std::map<std::string, std::size_t, std::less<>> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string key = element("animator.parameters", i);
    const Json& p = at.object((*list)[i], key, {"name", "kind", "effect", "target", "shows"});
    ParameterDoc parameter;
    parameter.name = at.nonEmpty(at.require(p, "name", key + ".name"), key + ".name");
    if (auto [it, fresh] = seen.emplace(parameter.name, i); !fresh)
      at.fail(key + ".name", "duplicate parameter " + quote(parameter.name) + ", first at " +
                                 element("animator.parameters", it->second));
    parameter.isTrigger = at.choice<bool>(at.require(p, "kind", key + ".kind"), key + ".kind",
                                          "parameter kind", {{"trigger", true}, {"bool", false}});
    if (const Json* v = Reader::find(p, "effect"))
      parameter.effect = at.choice<Effect>(*v, key + ".effect", "effect",
                                           {{"none", Effect::None},
                                            {"pulse", Effect::Pulse},
                                            {"burst", Effect::Burst},
                                            {"popin", Effect::PopIn},
                                            {"shake", Effect::Shake}});
    // An effect may move another object (a creature inside the screen that carries the
    // animator), and a boolean may switch an object on and off, as an animation clip would.
    if (const Json* v = Reader::find(p, "target")) {
      parameter.target = at.nonEmpty(*v, key + ".target");
      references.push_back({Reference::Kind::Object, key + ".target", parameter.target, nullptr});
    }
    if (const Json* v = Reader::find(p, "shows")) {
      if (parameter.isTrigger) at.fail(key + ".shows", "only a bool parameter can show an object");
      parameter.shows = at.nonEmpty(*v, key + ".shows");
      references.push_back({Reference::Kind::Object, key + ".shows", parameter.shows, nullptr});
    }
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

std::string readAudio(const Json& value, const Reader& at) {
  at.object(value, "audio", {"clip"});
  return at.nonEmpty(at.require(value, "clip", "audio.clip"), "audio.clip");
}

}  // namespace

Entry readEntry(const Json& value, const std::string& file, std::string_view list,
                std::size_t index, const Registry& registry) {
  Entry entry;
  entry.doc.path = element(list, index);
  // The name first, so that every later fault in the entry can name it.
  const Reader unnamed(file, entry.doc.path, std::nullopt);
  if (!value.is_object())
    unnamed.fail("", "expected an object, got " + std::string(value.type_name()));
  entry.doc.name = unnamed.nonEmpty(unnamed.require(value, "name", "name"), "name");

  const Reader at = entry.reader(file);
  at.object(value, "",
            {"name", "parent", "rect", "shown", "label", "image", "button", "animator", "audio",
             "components"});
  if (const Json* v = Reader::find(value, "parent")) entry.parent = at.nonEmpty(*v, "parent");
  if (const Json* v = Reader::find(value, "rect")) entry.rect = readRect(*v, at);
  if (const Json* v = Reader::find(value, "shown")) entry.doc.shown = at.boolean(*v, "shown");
  if (const Json* v = Reader::find(value, "label")) entry.doc.label = readLabel(*v, at);
  if (const Json* v = Reader::find(value, "image")) entry.doc.image = readImage(*v, at);
  if (const Json* v = Reader::find(value, "button")) readButton(*v, at, registry, entry);
  if (const Json* v = Reader::find(value, "animator"))
    entry.doc.animator = readAnimator(*v, at, entry.references);
  if (const Json* v = Reader::find(value, "audio")) entry.doc.audioClip = readAudio(*v, at);
  if (const Json* v = Reader::find(value, "components")) readComponents(*v, at, registry, entry);
  return entry;
}

}  // namespace host::scene
