// A small JSON writer for the flat objects the game shows of itself (the save record, the
// progress record of the driver's dump): members of scalars, one after another, compact or
// with each member on a line of its own. Text is escaped as the front ends' JSON library
// writes it (quote, backslash and control characters; UTF-8 as it is), so what the game
// writes and what a program prints around it read alike byte for byte. Bytes that are not
// UTF-8 become U+FFFD: the output is always valid JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace juegoquiz {

enum class EstiloJson {
  Compacto,  // {"a":1,"b":null}
  Sangrado,  // one member a line, two spaces in, "key": value
};

class EscritorJson {
 public:
  explicit EscritorJson(EstiloJson estilo = EstiloJson::Compacto) : estilo_(estilo) {}

  void abrirObjeto();
  void cerrarObjeto();

  // A member of the open object: its key, then one of the values below.
  EscritorJson& clave(std::string_view nombre);
  void entero(std::int64_t valor);
  void booleano(bool valor);
  void nulo();
  void texto(std::string_view valor);

  const std::string& resultado() const { return salida_; }
  std::string soltar() { return std::move(salida_); }

 private:
  void cadena(std::string_view valor);

  EstiloJson estilo_;
  std::string salida_;
  bool primero_ = true;  // no member yet in the open object
};

}  // namespace juegoquiz
