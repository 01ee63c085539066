#include "game/persistence/Codificador.h"

#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/EscritorNrbf.h"
#include "game/persistence/MiembrosGuardados.h"

namespace juegoquiz {

using nrbf::EscritorNrbf;
using nrbf::Registro;

namespace {

Bytes armarPrefijo() {
  Bytes prefijo;
  EscritorNrbf w(prefijo);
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
  return prefijo;
}

// The object-id rule of the format's reference writer, which the files on devices follow:
// every present code takes the next id unless it repeats the code just before it, and a text
// that was written before becomes a reference to its first string record even when it took a
// new id. So "co", "in", "co" are string 3, string 4 and a reference to 3, with id 5 unused.
class TablaTextos {
 public:
  void escribir(EscritorNrbf& w, const std::string& texto) {
    if (anterior_ && *anterior_ == texto) {
      referencia(w, idAnterior_);
      return;
    }
    const std::int32_t id = siguiente_++;
    std::int32_t primero = id;
    for (const auto& [visto, suId] : vistos_) {
      if (visto == texto) {
        primero = suId;
        break;
      }
    }
    if (primero == id) {
      vistos_.emplace_back(texto, id);
      w.registro(Registro::Texto);
      w.entero(id);
      w.texto(texto);
    } else {
      referencia(w, primero);
    }
    anterior_ = &texto;
    idAnterior_ = primero;
  }

 private:
  static void referencia(EscritorNrbf& w, std::int32_t id) {
    w.registro(Registro::Referencia);
    w.entero(id);
  }

  std::vector<std::pair<std::string_view, std::int32_t>> vistos_;
  const std::string* anterior_ = nullptr;
  std::int32_t idAnterior_ = 0;
  std::int32_t siguiente_ = nrbf::kPrimerIdTexto;
};

}  // namespace

VistaBytes prefijoCanonico() {
  static const Bytes prefijo = armarPrefijo();
  return prefijo;
}

void codificarEn(const DatosAGuardar& datos, Bytes& salida) {
  salida.clear();
  const VistaBytes prefijo = prefijoCanonico();
  salida.reserve(prefijo.size() + 8 + 5 * kPreguntas + kBanderasLogro.size() + 16);
  EscritorNrbf w(salida);
  w.bytes(prefijo);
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
}

Bytes codificar(const DatosAGuardar& datos) {
  Bytes salida;
  codificarEn(datos, salida);
  return salida;
}

}  // namespace juegoquiz
