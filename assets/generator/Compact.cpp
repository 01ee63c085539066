#include "assets/generator/Compact.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "host/Elements.h"
#include "host/Motion.h"

namespace scenegen {

namespace {

using host::json::JsonTree;

// Each element of an array or member of an object.
template <class Visit>
void forEachChild(JsonTree& j, Visit visit) {
  if (j.isArray())
    for (JsonTree& child : j.elements()) visit(child);
  else if (j.isObject())
    for (auto& [key, child] : j.members()) visit(child);
}

// The generator works in floats, as the game reads colours and rects; written as doubles they
// come out as 0.09000000357627869. A number that is exactly a float is written as the float's
// shortest decimal instead (a whole one as an integer), which reads back as the same float.
void shortenFloats(JsonTree& j) {
  if (j.isArray() || j.isObject()) {
    forEachChild(j, shortenFloats);
    return;
  }
  if (!j.isFloat()) return;
  const double d = j.number();
  const float f = static_cast<float>(d);
  if (static_cast<double>(f) != d) return;
  if (f > -16777216.0f && f < 16777216.0f &&
      f == static_cast<float>(static_cast<std::int32_t>(f))) {
    j = static_cast<std::int32_t>(f);
    return;
  }
  // The fewest significant digits that read back as the same float (snprintf: the browser
  // build's library has no floating-point to_chars).
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(text, nullptr) == f) break;
  }
  j = std::strtod(text, nullptr);  // the generator keeps the "C" locale
}

// Keys that say what the scene format's defaults say (docs/scene-format.md) are left out: the
// same scene in fewer bytes, to download and to parse at every start.
void dropDefaults(JsonTree& j) {
  if (j.isArray()) {
    for (JsonTree& child : j.elements()) dropDefaults(child);
    return;
  }
  if (!j.isObject()) return;
  const auto drop = [](JsonTree& part, const char* key, const JsonTree& value) {
    if (const JsonTree* it = part.find(key); it != nullptr && *it == value) part.erase(key);
  };
  // Floats are written shortened: compared as the float the game reads.
  const auto dropFloat = [](JsonTree& part, const char* key, float value) {
    if (const JsonTree* it = part.find(key);
        it != nullptr && it->isNumber() && static_cast<float>(it->number()) == value)
      part.erase(key);
  };
  if (j.contains("name")) {  // an object or a template's entry
    drop(j, "shown", true);
    // The values from the host's own defaults; the names of the default shape and alignment
    // as the format writes them.
    const auto rgba = [](const host::Color& c) { return JsonTree::array({c.r, c.g, c.b, c.a}); };
    if (JsonTree* it = j.find("label"); it != nullptr && it->isObject()) {
      const host::Label label;
      drop(*it, "text", label.text);
      drop(*it, "size", label.size);
      drop(*it, "rgba", rgba(label.color));
      if (label.align == host::Align::Center) drop(*it, "align", "center");
      drop(*it, "bold", label.bold);
    }
    if (JsonTree* it = j.find("image"); it != nullptr && it->isObject()) {
      const host::Image image;
      if (image.shape == host::Shape::Rect) drop(*it, "shape", "rect");
      drop(*it, "rgba", rgba(image.color));
      drop(*it, "hit", image.hit);
      drop(*it, "radius", image.radius);
    }
    if (JsonTree* it = j.find("button"); it != nullptr && it->isObject()) drop(*it, "back", false);
    if (JsonTree* it = j.find("transition"); it != nullptr && it->isObject()) {
      const host::Transition transition;
      if (transition.in == host::Entrance::None) drop(*it, "in", "none");
      if (transition.out == host::Entrance::None) drop(*it, "out", "none");
      dropFloat(*it, "duration", transition.duration);
      if (transition.curve == host::Ease::OutCubic) drop(*it, "ease", "outCubic");
      dropFloat(*it, "removalFade", transition.removalFade);
    }
  }
  for (auto& [key, child] : j.members()) dropDefaults(child);
}

// "in fade, out fade", "in scale, duration 0.22, ease outBack": a transition named by what it
// holds, which tells it apart from every other.
std::string transitionName(const JsonTree& transition) {
  std::string name;
  for (const char* key : {"in", "out", "duration", "ease", "removalFade"}) {
    const JsonTree* it = transition.find(key);
    if (it == nullptr) continue;
    name += (name.empty() ? "" : ", ") + std::string(key) + " " +
            (it->isString() ? it->string() : it->dump());
  }
  return name.empty() ? "none" : name;
}

// Every value of `key` that two or more entries carry goes into the top-level table
// `tableKey`, and those entries give its name instead. A look is named after the first entry
// that has it ("BotonJugar": the look of BotonJugar), a transition after what it holds.
template <class Name>
void share(JsonTree& document, const char* key, const char* tableKey, Name name) {
  std::map<std::string, int> uses;  // by the value's text
  for (const char* list : {"objects", "templates"})
    if (const JsonTree* entries = document.find(list); entries != nullptr && entries->isArray())
      for (const JsonTree& entry : entries->elements())
        if (const JsonTree* value = entry.find(key)) ++uses[value->dump()];
  JsonTree table = JsonTree::object();
  std::map<std::string, std::string> names;
  for (const char* list : {"objects", "templates"}) {
    JsonTree* entries = document.find(list);
    if (entries == nullptr) continue;
    for (JsonTree& entry : entries->elements()) {
      JsonTree* value = entry.find(key);
      if (value == nullptr) continue;
      const std::string text = value->dump();
      if (uses[text] < 2) continue;
      auto [it, first] = names.try_emplace(text, name(entry));
      if (first) {
        if (table.contains(it->second))
          throw std::runtime_error(std::string(tableKey) + ": two records named " + it->second);
        table[it->second] = *value;
      }
      *value = it->second;
    }
  }
  if (!table.empty()) document[tableKey] = std::move(table);
}

}  // namespace

void compact(JsonTree& document) {
  shortenFloats(document);
  dropDefaults(document);
  share(document, "look", "looks",
        [](const JsonTree& entry) { return entry.find("name")->string(); });
  share(document, "transition", "transitions",
        [](const JsonTree& entry) { return transitionName(*entry.find("transition")); });
}

}  // namespace scenegen
