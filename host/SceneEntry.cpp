/*
 * Reads one element of "objects" or "templates" into an `Entry`, checking what can be judged from
 * that element alone. `readEntry` establishes the path and the name first, then passes each key
 * that is present to its own reader; absent keys keep the defaults of the structs. Parent,
 * rectangle and referenced names are only recorded, to be settled when the lists are complete. The
 * entry keeps pointers and views into the parsed document, so the document has to outlive it.
 */
#include "host/SceneEntry.h"

#include <cmath>
#include <map>

#include "host/SceneBehaviour.h"
#include "host/SceneLimits.h"

namespace host::scene {

namespace {

// Returns x, y, width and height as written, without placing them on the canvas. Shape and count
// are checked before the array is indexed, and the four numbers are read before a range is tested.
// Position and size have separate limits: x and y may be negative, while width and height may be
// zero but not less.
Rect readRect(const Json& value, const Reader& at) {
  if (!value.isArray())
    at.fail(value, "rect", "expected an array [x, y, w, h], got " + std::string(value.typeName()));
  if (value.size() != 4)
    at.fail(value, "rect", "expected 4 numbers [x, y, w, h], got " + std::to_string(value.size()));
  float v[4];
  for (std::size_t i = 0; i < 4; ++i) v[i] = at.number(value[i], Key("rect").at(i));
  if (v[2] < 0) at.fail(value[2], "rect[2]", "width must not be negative");
  if (v[3] < 0) at.fail(value[3], "rect[3]", "height must not be negative");
  // The limit for x and y applies in both directions, hence the absolute value; exactly
  // `kMaxOffset` or `-kMaxOffset` still passes.
  for (std::size_t i = 0; i < 2; ++i)
    if (std::fabs(v[i]) > kMaxOffset)
      at.fail(value[i], Key("rect").at(i),
              "must be from " + dumpNumber(-kMaxOffset) + " to " + dumpNumber(kMaxOffset));
  for (std::size_t i = 2; i < 4; ++i)
    if (v[i] > kMaxExtent)
      at.fail(value[i], Key("rect").at(i), "must be at most " + dumpNumber(kMaxExtent));
  return {v[0], v[1], v[2], v[3]};
}

// Starts from a default `Label` and overwrites only what is written, so an empty "label" object
// still gives the entry a label. That matters later, when a reference of kind Label asks whether
// its target has one.
Label readLabel(const Json& value, const Reader& at) {
  const auto [text, size, rgba, align, bold] =
      at.object(value, "label", {"text", "size", "rgba", "align", "bold"});
  Label label;
  if (text) label.text = at.string(*text, "label.text");
  if (size) {
    label.size = at.number(*size, "label.size");
    // Zero is refused along with negative sizes, whereas an image's radius may be zero.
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

// Works like `readLabel`: a default `Image`, with the keys that are present written over it. The
// names in the shape table are the spellings that a scene document uses.
Image readImage(const Json& value, const Reader& at) {
  const auto [shape, rgba, hit, radius] =
      at.object(value, "image", {"shape", "rgba", "hit", "radius"});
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
                                    {"arrow", Shape::Arrow}});
  if (rgba) image.color = at.color(*rgba, "image.rgba");
  if (hit) image.hit = at.boolean(*hit, "image.hit");
  if (radius) {
    image.radius = at.number(*radius, "image.radius");
    if (image.radius < 0) at.fail(*radius, "image.radius", "must not be negative");
    if (image.radius > kMaxRadius)
      at.fail(*radius, "image.radius", "must be at most " + dumpNumber(kMaxRadius));
  }
  return image;
}

// Takes just the reference list instead of the whole entry, because "target" and "shows" are the
// only things an animator adds outside its own parameters.
std::vector<ParameterDoc> readAnimator(const Json& value, const Reader& at,
                                       std::vector<Reference>& references) {
  const auto [list] = at.object(value, "animator", {"parameters"});
  std::vector<ParameterDoc> parameters;
  // An animator without "parameters" is valid. The caller still stores the empty list, so the
  // object has an animator with nothing in it.
  if (list == nullptr) return parameters;
  at.array(*list, "animator.parameters");
  parameters.reserve(list->size());
  // Where each name was first declared, so a repeat can point at both.
  std::map<std::string_view, std::size_t> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Key key = Key("animator.parameters").at(i);
    const Json& entry = (*list)[i];
    const auto [nameValue, kind, effect, target, shows] =
        at.object(entry, key, {"name", "kind", "effect", "target", "shows"});
    ParameterDoc parameter;
    const Json& nameJson = at.require(entry, nameValue, key.member("name"));
    const std::string_view name = at.name(nameJson, key.member("name"));
    parameter.name = name;
    // `emplace` leaves an existing name untouched, so `it->second` is the place of the first
    // declaration. With "Open" at 0 and 2, the fault is located at the name in parameter 2 and its
    // text points to parameter 0.
    if (auto [it, fresh] = seen.emplace(name, i); !fresh)
      at.fail(nameJson, key.member("name"),
              "duplicate parameter " + echo(name) + ", first at " +
                  element("animator.parameters", it->second));
    // The kind is required and has no default. It has to be read before "shows", whose check
    // depends on `isTrigger`.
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
    // An effect may move another object (a creature inside the screen that carries the
    // animator), and a boolean may switch an object on and off, as an animation clip would.
    if (target) {
      const std::string_view moved = at.name(*target, key.member("target"));
      parameter.target = moved;
      // `parameter.target` holds its own copy of the name, while the reference keeps a view and
      // the JSON value for a located message. The null carrier means that the target needs no
      // particular component.
      references.push_back({Reference::Kind::Object, key.member("target"), target, moved, nullptr});
    }
    if (shows) {
      // A trigger is refused here because it has no lasting value that an object could be shown
      // for.
      if (parameter.isTrigger)
        at.fail(*shows, key.member("shows"), "only a bool parameter can show an object");
      const std::string_view shown = at.name(*shows, key.member("shows"));
      parameter.shows = shown;
      references.push_back({Reference::Kind::Object, key.member("shows"), shows, shown, nullptr});
    }
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

// "audio" may be left out of an entry, but once it is there "clip" is required.
std::string readAudio(const Json& value, const Reader& at) {
  const auto [clip] = at.object(value, "audio", {"clip"});
  return std::string(at.name(at.require(value, clip, "audio.clip"), "audio.clip"));
}

}  // namespace

// The order of the reads decides which fault is reported when an entry has several, since the
// first one ends the load. A problem in "rect", for instance, is reported before one in
// "components", wherever the two stand in the document.
Entry readEntry(const Json& value, const Source& source, std::string_view list, std::size_t index,
                const Registry& registry) {
  Entry entry;
  entry.value = &value;
  // The path, such as objects[4], has to be set before a reader is made, because readers take it
  // for their messages.
  entry.doc.path = element(list, index);
  // The name first, so that every later fault in the entry can name it.
  const Reader unnamed(source, entry.doc.path, nullptr);
  // Has to precede the lookup of "name", which needs an object to search in.
  if (!value.isObject())
    unnamed.fail(value, "", "expected an object, got " + std::string(value.typeName()));
  entry.doc.name = unnamed.name(unnamed.require(value, "name", "name"), "name");

  // From here on messages carry the name too. This reader is given the address of
  // `entry.doc.name`, so it is for use inside this function only; later checks make a new one with
  // `Entry::reader` from the entry where it then lies.
  const Reader at = entry.reader(source);
  const auto [name, parent, rect, shown, label, image, button, animator, audio, components] =
      at.object(value, "",
                {"name", "parent", "rect", "shown", "label", "image", "button", "animator", "audio",
                 "components"});
  // No parent leaves the optional empty, which marks a root. Whether the named parent exists can't
  // be told yet, as it may come later in the list.
  if (parent) {
    entry.parent = at.name(*parent, "parent");
    entry.parentValue = parent;
  }
  // The optional keeps an absent rectangle apart from one written as four zeros: the first fills
  // the parent, the second is an empty area.
  if (rect) {
    entry.rect = readRect(*rect, at);
    entry.rectValue = rect;
  }
  if (shown) entry.doc.shown = at.boolean(*shown, "shown");
  if (label) entry.doc.label = readLabel(*label, at);
  if (image) entry.doc.image = readImage(*image, at);
  // `readButton` and `readComponents` get the whole entry, since they fill `doc` and queue
  // references as well.
  if (button) readButton(*button, at, registry, entry);
  if (animator) entry.doc.animator = readAnimator(*animator, at, entry.references);
  if (audio) entry.doc.audioClip = readAudio(*audio, at);
  if (components) readComponents(*components, at, registry, entry);
  return entry;
}

}  // namespace host::scene
