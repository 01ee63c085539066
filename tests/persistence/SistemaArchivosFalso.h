// An in-memory SistemaArchivos for tests: files are byte vectors, every call is journaled,
// open handles are counted, and any single step can be made to fail once, the way a real
// device fails (no space, I/O error, permission denied, a write cut off part-way).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/persistence/Errores.h"
#include "game/persistence/SistemaArchivos.h"

namespace juegoquiz::prueba {

enum class Paso {
  Existe,
  Leer,
  Crear,
  Escribir,
  EscrituraCorta,  // half of the bytes reach the file, then the device is full
  Volcar,
  Cerrar,
  Renombrar,
  VolcarCarpeta,
  Borrar,
};

class SistemaArchivosFalso : public SistemaArchivos {
 public:
  std::map<std::string, Bytes> archivos;
  std::vector<std::string> diario;  // "create x", "write x 4827", "fsync x", ...
  int abiertos = 0;

  // The next call of `paso` throws ErrorArchivo with `motivo`; later calls succeed again.
  void fallarUnaVez(Paso paso, std::string motivo) { fallos_[paso] = std::move(motivo); }
  // Every call of `paso` fails until told otherwise.
  void fallarSiempre(Paso paso, std::string motivo) {
    fallos_[paso] = motivo;
    siempre_.insert(paso);
  }
  void sanar() {
    fallos_.clear();
    siempre_.clear();
  }

  bool existe(const std::string& ruta) override {
    diario.push_back("stat " + ruta);
    comprobar(Paso::Existe, ruta);
    return archivos.count(ruta) > 0;
  }

  Bytes leerEntero(const std::string& ruta, std::size_t maximo) override {
    diario.push_back("read " + ruta);
    comprobar(Paso::Leer, ruta);
    const auto it = archivos.find(ruta);
    if (it == archivos.end()) throw ErrorArchivo("open " + ruta + ": No such file or directory");
    const std::size_t n = std::min(it->second.size(), maximo + 1);
    return Bytes(it->second.begin(), it->second.begin() + static_cast<std::ptrdiff_t>(n));
  }

  std::unique_ptr<ArchivoEscritura> crearNuevo(const std::string& ruta) override {
    diario.push_back("create " + ruta);
    comprobar(Paso::Crear, ruta);
    archivos[ruta].clear();
    return std::make_unique<Archivo>(*this, ruta);
  }

  void renombrar(const std::string& desde, const std::string& hacia) override {
    diario.push_back("rename " + desde + " " + hacia);
    comprobar(Paso::Renombrar, desde);
    auto it = archivos.find(desde);
    if (it == archivos.end()) throw ErrorArchivo("rename " + desde + ": No such file or directory");
    archivos[hacia] = std::move(it->second);
    archivos.erase(desde);
  }

  void volcarCarpeta(const std::string& carpeta) override {
    diario.push_back("fsync folder " + carpeta);
    comprobar(Paso::VolcarCarpeta, carpeta);
  }

  void borrar(const std::string& ruta) override {
    diario.push_back("remove " + ruta);
    comprobar(Paso::Borrar, ruta);
    archivos.erase(ruta);
  }

 private:
  class Archivo : public ArchivoEscritura {
   public:
    Archivo(SistemaArchivosFalso& fs, std::string ruta) : fs_(fs), ruta_(std::move(ruta)) {
      ++fs_.abiertos;
    }
    ~Archivo() override {
      if (abierto_) --fs_.abiertos;
    }
    void escribir(VistaBytes bytes) override {
      fs_.diario.push_back("write " + ruta_ + " " + std::to_string(bytes.size()));
      auto& contenido = fs_.archivos[ruta_];
      if (fs_.debeFallar(Paso::EscrituraCorta)) {
        contenido.insert(contenido.end(), bytes.begin(), bytes.begin() + bytes.size() / 2);
        fs_.comprobar(Paso::EscrituraCorta, ruta_);
      }
      fs_.comprobar(Paso::Escribir, ruta_);
      contenido.insert(contenido.end(), bytes.begin(), bytes.end());
    }
    void volcar() override {
      fs_.diario.push_back("fsync " + ruta_);
      fs_.comprobar(Paso::Volcar, ruta_);
    }
    void cerrar() override {
      fs_.diario.push_back("close " + ruta_);
      abierto_ = false;
      --fs_.abiertos;
      fs_.comprobar(Paso::Cerrar, ruta_);
    }

   private:
    SistemaArchivosFalso& fs_;
    std::string ruta_;
    bool abierto_ = true;
  };

  bool debeFallar(Paso paso) const { return fallos_.count(paso) > 0; }

  void comprobar(Paso paso, const std::string& ruta) {
    const auto it = fallos_.find(paso);
    if (it == fallos_.end()) return;
    const std::string motivo = it->second;
    if (!siempre_.count(paso)) fallos_.erase(it);
    throw ErrorArchivo(ruta + ": " + motivo);
  }

  std::map<Paso, std::string> fallos_;
  std::set<Paso> siempre_;
};

}  // namespace juegoquiz::prueba
