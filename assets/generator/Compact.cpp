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

// The generator works in floats, as the game reads colours and rects; written as doubles they
// come out as 0.09000000357627869. A number that is exactly a float is written as the float's
// shortest decimal instead (a whole one as an integer), which reads back as the same float.
void shortenFloats(nlohmann::json& j) {
  if (j.is_structured()) {
    for (auto& child : j) shortenFloats(child);
    return;
  }
  if (!j.is_number_float()) return;
  const double d = j.get<double>();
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
void dropDefaults(nlohmann::json& j) {
  using nlohmann::json;
  if (j.is_array()) {
    for (auto& child : j) dropDefaults(child);
    return;
  }
  if (!j.is_object()) return;
  const auto drop = [](json& part, const char* key, const json& value) {
    const auto it = part.find(key);
    if (it != part.end() && *it == value) part.erase(it);
  };
  // Floats are written shortened: compared as the float the game reads.
  const auto dropFloat = [](json& part, const char* key, float value) {
    const auto it = part.find(key);
    if (it != part.end() && it->is_number() && static_cast<float>(it->get<double>()) == value)
      part.erase(it);
  };
  if (j.contains("name")) {  // an object or a template's entry
    drop(j, "shown", true);
    // The values from the host's own defaults; the names of the default shape and alignment
    // as the format writes them.
    const auto rgba = [](const host::Color& c) { return json::array({c.r, c.g, c.b, c.a}); };
    if (auto it = j.find("label"); it != j.end() && it->is_object()) {
      const host::Label label;
      drop(*it, "text", label.text);
      drop(*it, "size", label.size);
      drop(*it, "rgba", rgba(label.color));
      if (label.align == host::Align::Center) drop(*it, "align", "center");
      drop(*it, "bold", label.bold);
    }
    if (auto it = j.find("image"); it != j.end() && it->is_object()) {
      const host::Image image;
      if (image.shape == host::Shape::Rect) drop(*it, "shape", "rect");
      drop(*it, "rgba", rgba(image.color));
      drop(*it, "hit", image.hit);
      drop(*it, "radius", image.radius);
    }
    if (auto it = j.find("button"); it != j.end() && it->is_object()) drop(*it, "back", false);
    if (auto it = j.find("transition"); it != j.end() && it->is_object()) {
      const host::Transition transition;
      if (transition.in == host::Entrance::None) drop(*it, "in", "none");
      if (transition.out == host::Entrance::None) drop(*it, "out", "none");
      dropFloat(*it, "duration", transition.duration);
      if (transition.curve == host::Ease::OutCubic) drop(*it, "ease", "outCubic");
      dropFloat(*it, "removalFade", transition.removalFade);
    }
  }
  for (auto& [key, child] : j.items()) dropDefaults(child);
}

// "in fade, out fade", "in scale, duration 0.22, ease outBack": a transition named by what it
// holds, which tells it apart from every other.
std::string transitionName(const nlohmann::json& transition) {
  std::string name;
  for (const char* key : {"in", "out", "duration", "ease", "removalFade"}) {
    const auto it = transition.find(key);
    if (it == transition.end()) continue;
    name += (name.empty() ? "" : ", ") + std::string(key) + " " +
            (it->is_string() ? it->get<std::string>() : it->dump());
  }
  return name.empty() ? "none" : name;
}

// Every value of `key` that two or more entries carry goes into the top-level table
// `tableKey`, and those entries give its name instead. A look is named after the first entry
// that has it ("BotonJugar": the look of BotonJugar), a transition after what it holds.
template <class Name>
void share(nlohmann::json& document, const char* key, const char* tableKey, Name name) {
  std::map<std::string, int> uses;  // by the value's text
  for (const char* list : {"objects", "templates"})
    for (const auto& entry : document.value(list, nlohmann::json::array()))
      if (entry.contains(key)) ++uses[entry[key].dump()];
  nlohmann::json table = nlohmann::json::object();
  std::map<std::string, std::string> names;
  for (const char* list : {"objects", "templates"}) {
    if (!document.contains(list)) continue;
    for (auto& entry : document[list]) {
      if (!entry.contains(key)) continue;
      const std::string text = entry[key].dump();
      if (uses[text] < 2) continue;
      auto [it, first] = names.try_emplace(text, name(entry));
      if (first) {
        if (table.contains(it->second))
          throw std::runtime_error(std::string(tableKey) + ": two records named " + it->second);
        table[it->second] = entry[key];
      }
      entry[key] = it->second;
    }
  }
  if (!table.empty()) document[tableKey] = std::move(table);
}

}  // namespace

void compact(nlohmann::json& document) {
  shortenFloats(document);
  dropDefaults(document);
  share(document, "look", "looks",
        [](const nlohmann::json& entry) { return entry["name"].get<std::string>(); });
  share(document, "transition", "transitions",
        [](const nlohmann::json& entry) { return transitionName(entry["transition"]); });
}

}  // namespace scenegen
