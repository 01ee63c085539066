// The one place the game reads JSON: through the host's reader, so that its rules (and the
// module it lives in) are met here only.
#include "game/persistence/DatosJson.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "game/persistence/Errores.h"
#include "game/persistence/MiembrosGuardados.h"
#include "host/Echo.h"
#include "host/json/Json.h"

namespace juegoquiz {

void escribirMiembros(host::json::JsonWriter& json, const DatosAGuardar& datos) {
  for (const auto& m : miembrosGuardados()) {
    json.key(m.nombre);
    switch (m.tipo) {
      case TipoMiembro::Contador:
        json.integer(datos.*m.contador);
        break;
      case TipoMiembro::Codigo:
        if (const auto& c = datos.CorrectaIncorrecta[m.indice])
          json.string(*c);
        else
          json.null();
        break;
      case TipoMiembro::Bandera:
        json.boolean(datos.Banderas[m.indice]);
        break;
    }
  }
}

std::string datosComoJson(const DatosAGuardar& datos, host::json::JsonStyle estilo) {
  host::json::JsonWriter json(estilo);
  json.openObject();
  escribirMiembros(json, datos);
  json.closeObject();
  return json.take();
}

namespace {

using Value = host::json::Json;

// Keys and values come from the user's JSON, so both are quoted escaped and cut.
[[noreturn]] void fallar(std::string_view miembro, const std::string& motivo) {
  throw ErrorJson(host::echo(miembro) + ": " + motivo);
}

// The shortest decimal that reads back as `x`, with ".0" when it would look like an integer,
// as JSON writers print a fraction. printf and strtod both use the locale's decimal point, so
// the round trip is checked in it and the point made JSON's afterwards.
std::string decimal(double x) {
  char texto[32];
  for (int digitos = 1; digitos <= 17; ++digitos) {
    std::snprintf(texto, sizeof texto, "%.*g", digitos, x);
    if (std::strtod(texto, nullptr) == x) break;
  }
  std::string s = texto;
  if (const char punto = *std::localeconv()->decimal_point; punto != '.')
    std::replace(s.begin(), s.end(), punto, '.');
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// A value as the message shows it: a text escaped and cut; numbers, flags and null as read
// (short, and nothing of the input's own bytes); arrays and objects by kind.
std::string citar(const Value& v) {
  switch (v.type()) {
    case host::json::JsonType::String:
      return "the text " + host::echo(v.text());
    case host::json::JsonType::Null:
      return "null";
    case host::json::JsonType::Boolean:
      return v.boolean() ? "true" : "false";
    case host::json::JsonType::Unsigned:
      return std::to_string(v.unsignedInteger());
    case host::json::JsonType::Integer:
      return std::to_string(v.integer());
    case host::json::JsonType::Float:
      return decimal(v.number());
    case host::json::JsonType::Array:
      return "an array";
    case host::json::JsonType::Object:
      break;
  }
  return "an object";
}

std::int32_t entero(const Value& v, std::string_view miembro) {
  if (!v.isInteger()) fallar(miembro, "expected an integer, found " + citar(v));
  constexpr auto minimo = std::numeric_limits<std::int32_t>::min();
  constexpr auto maximo = std::numeric_limits<std::int32_t>::max();
  const bool cabe = v.isUnsigned() ? v.unsignedInteger() <= static_cast<std::uint64_t>(maximo)
                                   : v.integer() >= minimo && v.integer() <= maximo;
  if (!cabe) fallar(miembro, citar(v) + " does not fit a 32-bit signed integer");
  return static_cast<std::int32_t>(v.integer());
}

host::json::JsonDocument leer(std::string_view texto) {
  try {
    host::json::JsonOptions opciones;
    opciones.nulInStrings = true;
    return host::json::parseJson(texto, opciones);
  } catch (const host::json::JsonError& e) {
    // The reader's message quotes the input escaped and cut; line and column say where.
    const host::json::TextPosition en = host::json::locate(texto, e.offset());
    throw ErrorJson("not JSON: line " + std::to_string(en.line) + ", column " +
                    std::to_string(en.column) + ": " + e.what());
  }
}

// The position of each member's name in the list, for one look-up per key of the input: a
// text of a hundred megabytes may hold millions of keys.
const std::unordered_map<std::string_view, std::size_t>& posiciones() {
  static const auto mapa = [] {
    std::unordered_map<std::string_view, std::size_t> m;
    const auto& miembros = miembrosGuardados();
    for (std::size_t i = 0; i < miembros.size(); ++i) m.emplace(miembros[i].nombre, i);
    return m;
  }();
  return mapa;
}

void leerMiembro(const MiembroGuardado& m, const Value& v, DatosAGuardar& datos) {
  switch (m.tipo) {
    case TipoMiembro::Contador:
      datos.*m.contador = entero(v, m.nombre);
      break;
    case TipoMiembro::Codigo:
      if (v.isString())
        datos.CorrectaIncorrecta[m.indice] = std::string(v.text());
      else if (!v.isNull())
        fallar(m.nombre, "expected a string or null, found " + citar(v));
      break;
    case TipoMiembro::Bandera:
      if (!v.isBoolean()) fallar(m.nombre, "expected true or false, found " + citar(v));
      datos.Banderas[m.indice] = v.boolean();
      break;
  }
}

}  // namespace

DatosAGuardar datosDesdeJson(std::string_view texto) {
  const host::json::JsonDocument documento = leer(texto);
  const Value& json = documento.root();
  if (!json.isObject())
    throw ErrorJson("the record must be a JSON object, found " + std::string(json.typeName()));
  // Each key once (the reader refuses a repeat), so each member has at most one value.
  std::array<const Value*, kMiembrosGuardados> valores{};
  const Value* desconocido = nullptr;
  for (const Value& miembro : json) {
    const auto it = posiciones().find(miembro.key());
    if (it != posiciones().end())
      valores[it->second] = &miembro;
    else if (!desconocido)
      desconocido = &miembro;
  }
  // A member missing is named before a key that is none: the likelier slip.
  DatosAGuardar datos;
  const auto& miembros = miembrosGuardados();
  for (std::size_t i = 0; i < miembros.size(); ++i) {
    if (!valores[i]) fallar(miembros[i].nombre, "missing");
    leerMiembro(miembros[i], *valores[i], datos);
  }
  if (desconocido) fallar(desconocido->key(), "not a member of the save record");
  return datos;
}

}  // namespace juegoquiz
