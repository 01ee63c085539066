// A scratch folder of the test's own (tests/support/ScratchFolder.h) as the save tests use it:
// paths as strings, and files put in and read back whole.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "game/persistence/Bytes.h"
#include "tests/support/ScratchFolder.h"

namespace juegoquiz::prueba {

class ScratchFiles {
 public:
  explicit ScratchFiles(const std::string& etiqueta = "scratch")
      : carpeta_(etiqueta), ruta_(carpeta_.path().string()) {}

  const std::string& ruta() const { return ruta_; }
  std::string en(const std::string& nombre) const { return ruta_ + "/" + nombre; }

  void poner(const std::string& nombre, const std::string& contenido) const {
    std::ofstream(en(nombre), std::ios::binary) << contenido;
  }
  void poner(const std::string& nombre, const Bytes& contenido) const {
    poner(nombre, std::string(contenido.begin(), contenido.end()));
  }
  std::string leer(const std::string& nombre) const { return leerRuta(en(nombre)); }
  static std::string leerRuta(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

 private:
  testing_support::ScratchFolder carpeta_;
  std::string ruta_;
};

inline std::string comoTexto(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace juegoquiz::prueba
