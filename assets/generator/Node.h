// A small builder for one object of the scene JSON (see docs/scene-format.md), and the
// button bindings the scene's objects carry.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "host/Geometry.h"
#include "host/json/JsonTree.h"

namespace scenegen {

using json = host::json::JsonTree;

// The scene's colours are the host's: red, green, blue and alpha from 0 to 1.
using Color = host::Color;

// As scene data writes a colour: [r, g, b, a].
inline json rgba(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
// Towards white (amount > 0) or black (amount < 0), keeping the alpha.
inline Color shaded(const Color& c, float amount) {
  const auto towards = [&](float v) {
    return amount > 0 ? v + (1 - v) * amount : v * (1 + amount);
  };
  return {towards(c.r), towards(c.g), towards(c.b), c.a};
}

// How long a screen or a panel takes to come and go, and the curve it follows.
inline constexpr float kScreenSeconds = 0.2f;

// A rectangle relative to the parent's, for places that several objects share.
struct Rect {
  float x, y, w, h;
};

class Node {
 public:
  Node(std::string name, std::string parent, std::initializer_list<float> rect) {
    j_["name"] = std::move(name);
    if (!parent.empty()) j_["parent"] = std::move(parent);
    if (rect.size() == 4) j_["rect"] = rect;
  }
  Node(std::string name, std::string parent, Rect r)
      : Node(std::move(name), std::move(parent), {r.x, r.y, r.w, r.h}) {}
  // Where it stands in the wide arrangement, relative to its parent's wide rectangle; without
  // it, where its rect puts it in that rectangle.
  Node& wide(Rect r) {
    j_["wideRect"] = {r.x, r.y, r.w, r.h};
    return *this;
  }
  Node& hidden() {
    j_["shown"] = false;
    return *this;
  }
  Node& image(const char* shape, Color c, bool hit = true, float radius = 0) {
    j_["image"] = {{"shape", shape}, {"rgba", rgba(c)}, {"hit", hit}, {"radius", radius}};
    return *this;
  }
  // A picture that moves by itself for `seconds` after it is shown.
  Node& moving(float seconds) {
    j_["image"]["moves"] = seconds;
    return *this;
  }
  Node& label(const std::string& text, float size, Color c, const char* align = "center",
              bool bold = false) {
    j_["label"] = {
        {"text", text}, {"size", size}, {"rgba", rgba(c)}, {"align", align}, {"bold", bold}};
    return *this;
  }
  Node& button(json calls, bool back = false) {
    j_["button"] = {{"calls", std::move(calls)}, {"back", back}};
    return *this;
  }
  Node& component(const char* cls, json fields = json::object()) {
    j_["components"].push_back({{"class", cls}, {"fields", std::move(fields)}});
    return *this;
  }
  // How the object comes in when shown and goes when hidden (drawing only).
  Node& transition(const char* in, const char* out, float seconds = kScreenSeconds,
                   const char* ease = "outCubic") {
    j_["transition"] = {{"in", in}, {"out", out}, {"duration", seconds}, {"ease", ease}};
    return *this;
  }
  // Seconds over which the object fades before its removal falls due.
  Node& removalFade(float seconds) {
    j_["transition"]["removalFade"] = seconds;
    return *this;
  }
  // A button that lightens under the pointer and sinks a little while pressed, from its own
  // colour.
  Node& feel(Color face) {
    j_["look"]["hover"] = {{"rgba", rgba(shaded(face, 0.14f))}};
    j_["look"]["pressed"] = {{"rgba", rgba(shaded(face, -0.18f))}, {"scale", 0.96}};
    return *this;
  }
  // The look it keeps once tapped, until hidden: the answers' green or red.
  Node& chosen(Color face) {
    j_["look"]["chosen"] = {{"rgba", rgba(face)}, {"textRgba", json{1, 1, 1, 1}}};
    return *this;
  }
  // A text computed when drawing (a count, another label's text); the label's own text stays
  // the game's.
  Node& drawText(json how) {
    j_["drawText"] = std::move(how);
    return *this;
  }
  // Drawn, and reached by taps, only while every condition holds.
  Node& drawIf(json conditions) {
    j_["drawIf"] = std::move(conditions);
    return *this;
  }
  Node& stack(float gap) {
    j_["stack"] = {{"gap", gap}};
    return *this;
  }
  Node& showSound(const char* clip) {
    j_["showSound"] = clip;
    return *this;
  }
  Node& animator(json parameters) {
    j_["animator"] = {{"parameters", std::move(parameters)}};
    return *this;
  }
  Node& audio(const char* clip) {
    j_["audio"] = {{"clip", clip}};
    return *this;
  }
  // A clip that plays round and round while the object is shown.
  Node& loopingAudio(const char* clip) {
    j_["audio"] = {{"clip", clip}, {"loop", true}};
    return *this;
  }
  const json& document() const { return j_; }

 private:
  json j_;
};

// A binding that calls a component's public operation, with or without its argument.
inline json call(const std::string& object, const char* cls, std::string_view operation) {
  return {{"object", object}, {"component", cls}, {"operation", std::string(operation)}};
}
inline json call(const std::string& object, const char* cls, std::string_view operation,
                 const std::string& argument) {
  return {{"object", object},
          {"component", cls},
          {"operation", std::string(operation)},
          {"argument", argument}};
}
// A binding that asks the front end for something (input/FrontEndLink.h).
inline json request(std::string_view name) {
  return {{"request", std::string(name)}};
}
// A binding that shows or hides an object itself.
inline json setActive(const std::string& object, bool value) {
  return {{"object", object}, {"setActive", value}};
}

}  // namespace scenegen
