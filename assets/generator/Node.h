// A small builder for one object of the scene JSON (see docs/scene-format.md).
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace escena {

using nlohmann::json;

struct Color {
  float r, g, b, a = 1;
  json rgba() const { return {r, g, b, a}; }
};

class Nodo {
 public:
  Nodo(std::string nombre, std::string padre, std::initializer_list<float> rect) {
    j_["name"] = std::move(nombre);
    if (!padre.empty()) j_["parent"] = std::move(padre);
    if (rect.size() == 4) j_["rect"] = rect;
  }
  Nodo& oculto() {
    j_["shown"] = false;
    return *this;
  }
  Nodo& imagen(const char* forma, Color c, bool toques = true, float radio = 0) {
    j_["image"] = {{"shape", forma}, {"rgba", c.rgba()}, {"hit", toques}, {"radius", radio}};
    return *this;
  }
  Nodo& texto(const std::string& t, float tam, Color c, const char* alinear = "center",
              bool negrita = false) {
    j_["label"] = {
        {"text", t}, {"size", tam}, {"rgba", c.rgba()}, {"align", alinear}, {"bold", negrita}};
    return *this;
  }
  Nodo& boton(json llamadas, bool atras = false) {
    j_["button"] = {{"calls", std::move(llamadas)}, {"back", atras}};
    return *this;
  }
  Nodo& componente(const char* clase, json campos = json::object()) {
    j_["components"].push_back({{"class", clase}, {"fields", std::move(campos)}});
    return *this;
  }
  Nodo& animador(json parametros) {
    j_["animator"] = {{"parameters", std::move(parametros)}};
    return *this;
  }
  Nodo& audio(const char* clip) {
    j_["audio"] = {{"clip", clip}};
    return *this;
  }
  const json& json_() const { return j_; }

 private:
  json j_;
};

inline json llamar(const std::string& objeto, const char* clase, std::string_view op) {
  return {{"object", objeto}, {"component", clase}, {"operation", std::string(op)}};
}
inline json llamar(const std::string& objeto, const char* clase, std::string_view op,
                   const std::string& argumento) {
  return {{"object", objeto},
          {"component", clase},
          {"operation", std::string(op)},
          {"argument", argumento}};
}
inline json activar(const std::string& objeto, bool valor) {
  return {{"object", objeto}, {"setActive", valor}};
}

}  // namespace escena
