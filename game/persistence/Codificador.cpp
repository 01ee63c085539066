#include "game/persistence/Codificador.h"

#include <array>
#include <cassert>
#include <string_view>
#include <utility>

#include "game/persistence/Decodificador.h"
#include "game/persistence/Disposicion.h"
#include "game/persistence/Errores.h"
#include "game/persistence/EscritorNrbf.h"
#include "game/persistence/LectorNrbf.h"
#include "game/persistence/Limites.h"
#include "game/persistence/MiembrosGuardados.h"

namespace juegoquiz {

using nrbf::EscritorNrbf;
using nrbf::Registro;

namespace {

void escribirPrefijo(EscritorNrbf& w) {
  w.registro(Registro::Cabecera);
  w.entero(nrbf::kIdRaiz);
  w.entero(nrbf::kIdCabecera);
  w.entero(nrbf::kVersionMayor);
  w.entero(nrbf::kVersionMenor);

  w.registro(Registro::Biblioteca);
  w.entero(nrbf::kIdBiblioteca);
  w.texto(nrbf::kNombreBiblioteca);

  w.registro(Registro::ClaseConMiembrosYTipos);
  w.entero(nrbf::kIdRaiz);
  w.texto(nrbf::kNombreClase);
  const auto& miembros = miembrosGuardados();
  w.entero(static_cast<std::int32_t>(miembros.size()));
  for (const auto& m : miembros) w.texto(m.nombre);
  for (const auto& m : miembros)
    w.byte(static_cast<std::uint8_t>(m.tipo == TipoMiembro::Codigo ? nrbf::TipoBinario::Texto
                                                                   : nrbf::TipoBinario::Primitivo));
  for (const auto& m : miembros) {
    if (m.tipo == TipoMiembro::Contador)
      w.byte(static_cast<std::uint8_t>(nrbf::TipoPrimitivo::Entero32));
    if (m.tipo == TipoMiembro::Bandera)
      w.byte(static_cast<std::uint8_t>(nrbf::TipoPrimitivo::Booleano));
  }
  w.entero(nrbf::kIdBiblioteca);
}

Bytes armarPrefijo() {
  std::size_t maximo = 17 + 5 + EscritorNrbf::maximoTexto(nrbf::kNombreBiblioteca.size()) + 5 +
                       EscritorNrbf::maximoTexto(nrbf::kNombreClase.size()) + 4 + 4;
  for (const auto& m : miembrosGuardados())
    maximo += EscritorNrbf::maximoTexto(m.nombre.size()) + 2;
  Bytes prefijo(maximo);
  EscritorNrbf w(prefijo.data(), prefijo.size());
  escribirPrefijo(w);
  prefijo.resize(static_cast<std::size_t>(w.cursor() - prefijo.data()));
  assert(prefijo.size() == disposicion::kValores);
  return prefijo;
}

// The object-id rule of the format's reference writer, which the files on devices follow:
// every present code takes the next id unless it repeats the code just before it, and a text
// that was written before becomes a reference to its first string record even when it took a
// new id. So "co", "in", "co" are string 3, string 4 and a reference to 3, with id 5 unused.
class TablaTextos {
 public:
  void escribir(EscritorNrbf& w, std::string_view texto) {
    if (hayAnterior_ && anterior_ == texto) {
      referencia(w, idAnterior_);
      return;
    }
    const std::int32_t id = siguiente_++;
    std::int32_t primero = id;
    for (std::size_t i = 0; i < cuantos_; ++i) {
      if (std::string_view(vistos_[i].datos, vistos_[i].largo) == texto) {
        primero = vistos_[i].id;
        break;
      }
    }
    if (primero == id) {
      vistos_[cuantos_++] = {texto.data(), texto.size(), id};
      w.registro(Registro::Texto);
      w.entero(id);
      w.texto(texto);
    } else {
      referencia(w, primero);
    }
    hayAnterior_ = true;
    anterior_ = texto;
    idAnterior_ = primero;
  }

 private:
  static void referencia(EscritorNrbf& w, std::int32_t id) {
    w.registro(Registro::Referencia);
    w.entero(id);
  }

  // At most one distinct text per question, so a fixed table needs no allocation; its
  // entries are plain so that it costs nothing to set up, and only [0, cuantos_) is read.
  struct Visto {
    const char* datos;
    std::size_t largo;
    std::int32_t id;
  };
  std::array<Visto, kPreguntas> vistos_;
  std::size_t cuantos_ = 0;
  bool hayAnterior_ = false;
  std::string_view anterior_;
  std::int32_t idAnterior_ = 0;
  std::int32_t siguiente_ = nrbf::kPrimerIdTexto;
};

// The most the stream of `datos` can take: every present code as a string record.
std::size_t tamanoMaximo(const DatosAGuardar& datos) {
  std::size_t n = prefijoCanonico().size() + 8 + kLogros.size() + 1;
  for (const auto& codigo : datos.CorrectaIncorrecta)
    n += codigo ? 5 + EscritorNrbf::maximoTexto(codigo->size()) : 1;
  return n;
}

}  // namespace

VistaBytes prefijoCanonico() {
  static const Bytes prefijo = armarPrefijo();
  return prefijo;
}

void codificarEn(const DatosAGuardar& datos, Bytes& salida) {
  salida.resize(tamanoMaximo(datos));
  EscritorNrbf w(salida.data(), salida.size());
  w.bytes(prefijoCanonico());
  TablaTextos textos;
  for (const auto& m : miembrosGuardados()) {
    switch (m.tipo) {
      case TipoMiembro::Contador:
        w.entero(datos.*m.contador);
        break;
      case TipoMiembro::Codigo:
        if (const auto& codigo = datos.CorrectaIncorrecta[m.indice]) {
          textos.escribir(w, *codigo);
        } else {
          // Absent codes take no id and leave "the code before" as it was.
          w.registro(Registro::Nulo);
        }
        break;
      case TipoMiembro::Bandera:
        w.byte(datos.Banderas[m.indice] ? 1 : 0);
        break;
    }
  }
  w.registro(Registro::FinMensaje);
  salida.resize(static_cast<std::size_t>(w.cursor() - salida.data()));
}

Bytes codificar(const DatosAGuardar& datos) {
  Bytes salida;
  codificarEn(datos, salida);
  return salida;
}

Bytes codificarLegible(const DatosAGuardar& datos) {
  // The decoder's own limits, checked first so that each refusal names its cause and nothing
  // is allocated for a record that cannot be written.
  std::size_t texto = 0;
  for (const auto& m : miembrosGuardados()) {
    if (m.tipo != TipoMiembro::Codigo) continue;
    const auto& codigo = datos.CorrectaIncorrecta[m.indice];
    if (!codigo) continue;
    if (!nrbf::esUtf8(*codigo)) throw ErrorCodificacion(m.nombre + " is not UTF-8 text");
    texto += codigo->size();
  }
  if (texto > kTextoMaximoCodigos)
    throw ErrorCodificacion("the codes hold " + std::to_string(texto) +
                            " bytes of text, more than the " + std::to_string(kTextoMaximoCodigos) +
                            " a save file may");
  Bytes bytes = codificar(datos);
  // Then the whole rule, whatever it comes to hold: what is written is what loads.
  try {
    if (decodificar(bytes) == datos) return bytes;
  } catch (const ErrorDecodificacion& e) {
    throw ErrorCodificacion(std::string("the stream would not load: ") + e.what());
  }
  throw ErrorCodificacion("the stream would load as another record");
}

}  // namespace juegoquiz
