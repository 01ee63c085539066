// A folder of the test's own on the real file system, made inside the working directory (the
// build folder when CTest runs the test) and removed with everything in it when the test ends,
// whether it passed or not.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "game/persistence/Bytes.h"

namespace juegoquiz::prueba {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& etiqueta = "scratch") {
    std::string plantilla =
        (std::filesystem::current_path() / ("persistence-" + etiqueta + "-XXXXXX")).string();
    if (!::mkdtemp(plantilla.data())) throw std::runtime_error("cannot make " + plantilla);
    ruta_ = plantilla;
  }
  ~ScratchFolder() {
    std::error_code ignorado;
    // Permissions a test took away would stop the removal.
    std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignorado);
    std::filesystem::remove_all(ruta_, ignorado);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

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
  std::string ruta_;
};

inline std::string comoTexto(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace juegoquiz::prueba
