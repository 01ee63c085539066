// An in-memory SistemaArchivos for tests: names point at nodes the way a real folder's entries
// point at inodes (an open handle writes to its node whatever its name becomes, a rename moves
// the node, a hard link shares it), writers hold a lock until they close, every call is
// journaled, open handles are counted, and any single step can be made to fail once, the way
// a real device fails (no space, I/O error, permission denied, a write cut off part-way).
#pragma once

#include <algorithm>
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
  Existe,  // the type test that tells a file from none
  Leer,
  Crear,
  Escribir,
  EscrituraCorta,  // half of the bytes reach the file, then the device is full
  Volcar,
  Cerrar,
  Renombrar,
  VolcarCarpeta,
  Borrar,
  Listar,
  BorrarSiAbandonado,
  Conservar,
};

enum class TipoNodo { Regular, Fifo, Carpeta };

struct Nodo {
  Bytes bytes;
  TipoNodo tipo = TipoNodo::Regular;
  bool bloqueado = false;  // a writer has it open
};

// The folder's entries by full path, with what tests mostly need: the bytes under a name.
class Entradas {
 public:
  // The bytes of the regular file at `ruta`, made empty when there is none.
  Bytes& operator[](const std::string& ruta) {
    auto& nodo = nodos_[ruta];
    if (!nodo) nodo = std::make_shared<Nodo>();
    return nodo->bytes;
  }
  const Bytes& at(const std::string& ruta) const { return nodos_.at(ruta)->bytes; }
  std::size_t count(const std::string& ruta) const { return nodos_.count(ruta); }
  bool empty() const { return nodos_.empty(); }
  void clear() { nodos_.clear(); }
  void erase(const std::string& ruta) { nodos_.erase(ruta); }

  std::shared_ptr<Nodo> nodo(const std::string& ruta) const {
    const auto it = nodos_.find(ruta);
    return it == nodos_.end() ? nullptr : it->second;
  }
  void poner(const std::string& ruta, std::shared_ptr<Nodo> nodo) {
    nodos_[ruta] = std::move(nodo);
  }
  std::vector<std::string> rutas() const {
    std::vector<std::string> todas;
    for (const auto& [ruta, nodo] : nodos_) todas.push_back(ruta);
    return todas;
  }

 private:
  std::map<std::string, std::shared_ptr<Nodo>> nodos_;
};

class SistemaArchivosFalso : public SistemaArchivos {
 public:
  Entradas archivos;
  std::vector<std::string> diario;  // "create x", "write x 4827", "fsync x", ...
  int abiertos = 0;
  std::uint64_t pid = 1;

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

  // Something other than a regular file at `ruta`.
  void plantar(const std::string& ruta, TipoNodo tipo) {
    auto nodo = std::make_shared<Nodo>();
    nodo->tipo = tipo;
    archivos.poner(ruta, std::move(nodo));
  }
  // The paths that start with `prefijo`.
  std::vector<std::string> conPrefijo(const std::string& prefijo) const {
    std::vector<std::string> rutas;
    for (const auto& r : archivos.rutas())
      if (r.rfind(prefijo, 0) == 0) rutas.push_back(r);
    return rutas;
  }

  TipoEntrada tipo(const std::string& ruta) override {
    diario.push_back("stat " + ruta);
    comprobar(Paso::Existe, ruta);
    const auto nodo = archivos.nodo(ruta);
    if (!nodo) return TipoEntrada::Ninguna;
    return nodo->tipo == TipoNodo::Regular ? TipoEntrada::Regular : TipoEntrada::Otra;
  }

  Bytes leerEntero(const std::string& ruta, std::size_t maximo) override {
    diario.push_back("read " + ruta);
    comprobar(Paso::Leer, ruta);
    const auto nodo = archivos.nodo(ruta);
    if (!nodo) throw ErrorArchivo("open " + ruta + ": No such file or directory");
    if (nodo->tipo != TipoNodo::Regular) throw ErrorArchivo(ruta + " is not a regular file");
    const std::size_t n = std::min(nodo->bytes.size(), maximo + 1);
    return Bytes(nodo->bytes.begin(), nodo->bytes.begin() + static_cast<std::ptrdiff_t>(n));
  }

  std::unique_ptr<ArchivoEscritura> crearExclusivo(const std::string& ruta) override {
    diario.push_back("create " + ruta);
    comprobar(Paso::Crear, ruta);
    if (archivos.nodo(ruta)) return nullptr;
    auto nodo = std::make_shared<Nodo>();
    nodo->bloqueado = true;
    archivos.poner(ruta, nodo);
    return std::make_unique<Archivo>(*this, ruta, std::move(nodo));
  }

  void renombrar(const std::string& desde, const std::string& hacia) override {
    diario.push_back("rename " + desde + " " + hacia);
    comprobar(Paso::Renombrar, desde);
    auto nodo = archivos.nodo(desde);
    if (!nodo) throw ErrorArchivo("rename " + desde + ": No such file or directory");
    if (const auto destino = archivos.nodo(hacia); destino && destino->tipo == TipoNodo::Carpeta)
      throw ErrorArchivo("rename " + desde + ": Is a directory");
    archivos.erase(desde);
    archivos.poner(hacia, std::move(nodo));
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

  std::vector<std::string> listar(const std::string& carpeta) override {
    diario.push_back("list " + carpeta);
    comprobar(Paso::Listar, carpeta);
    std::vector<std::string> nombres;
    for (const auto& ruta : archivos.rutas()) {
      if (ruta.rfind(carpeta + "/", 0) != 0) continue;
      const std::string nombre = ruta.substr(carpeta.size() + 1);
      if (nombre.find('/') == std::string::npos) nombres.push_back(nombre);
    }
    return nombres;
  }

  bool borrarSiAbandonado(const std::string& ruta) override {
    diario.push_back("remove if unused " + ruta);
    comprobar(Paso::BorrarSiAbandonado, ruta);
    const auto nodo = archivos.nodo(ruta);
    if (!nodo || nodo->tipo != TipoNodo::Regular || nodo->bloqueado) return false;
    archivos.erase(ruta);
    return true;
  }

  Conservacion conservar(const std::string& desde, const std::string& hacia) override {
    diario.push_back("link " + desde + " " + hacia);
    comprobar(Paso::Conservar, hacia);
    if (archivos.nodo(hacia)) return Conservacion::Ocupada;
    auto nodo = archivos.nodo(desde);
    if (!nodo) return Conservacion::SinOrigen;
    archivos.poner(hacia, std::move(nodo));
    return Conservacion::Hecha;
  }

  std::uint64_t proceso() override { return pid; }

 private:
  class Archivo : public ArchivoEscritura {
   public:
    Archivo(SistemaArchivosFalso& fs, std::string ruta, std::shared_ptr<Nodo> nodo)
        : fs_(fs), ruta_(std::move(ruta)), nodo_(std::move(nodo)) {
      ++fs_.abiertos;
    }
    ~Archivo() override {
      if (abierto_) soltar();
    }
    void escribir(VistaBytes bytes) override {
      fs_.diario.push_back("write " + ruta_ + " " + std::to_string(bytes.size()));
      auto& contenido = nodo_->bytes;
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
      soltar();
      fs_.comprobar(Paso::Cerrar, ruta_);
    }

   private:
    void soltar() {
      abierto_ = false;
      nodo_->bloqueado = false;
      --fs_.abiertos;
    }

    SistemaArchivosFalso& fs_;
    std::string ruta_;
    std::shared_ptr<Nodo> nodo_;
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
