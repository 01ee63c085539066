#include "game/persistence/Decodificador.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/LectorNrbf.h"
#include "game/persistence/Limites.h"
#include "game/persistence/MiembrosGuardados.h"

namespace juegoquiz {

using nrbf::LectorNrbf;
using nrbf::Registro;

namespace {

constexpr std::size_t kSinMiembro = kMiembrosGuardados;

// For messages: the format's name of a record type.
std::string nombreRegistro(std::uint8_t tipo) {
  static constexpr const char* kNombres[] = {"SerializationHeader",
                                             "ClassWithId",
                                             "SystemClassWithMembers",
                                             "ClassWithMembers",
                                             "SystemClassWithMembersAndTypes",
                                             "ClassWithMembersAndTypes",
                                             "BinaryObjectString",
                                             "BinaryArray",
                                             "MemberPrimitiveTyped",
                                             "MemberReference",
                                             "ObjectNull",
                                             "MessageEnd",
                                             "BinaryLibrary",
                                             "ObjectNullMultiple256",
                                             "ObjectNullMultiple",
                                             "ArraySinglePrimitive",
                                             "ArraySingleObject",
                                             "ArraySingleString"};
  if (tipo >= std::size(kNombres)) return "record type " + std::to_string(tipo) + ", which is none";
  const std::string nombre = kNombres[tipo];
  return (nombre[0] == 'O' || nombre[0] == 'A' ? "an " : "a ") + nombre + " record";
}

// The position of `nombre` in the member list; streams written by this game have it at
// `sugerida`, so that is tried first.
std::size_t buscarMiembro(std::string_view nombre, std::size_t sugerida) {
  const auto& miembros = miembrosGuardados();
  if (sugerida < miembros.size() && miembros[sugerida].nombre == nombre) return sugerida;
  for (std::size_t i = 0; i < miembros.size(); ++i)
    if (miembros[i].nombre == nombre) return i;
  return kSinMiembro;
}

// A save file names one library; a few more are let through, but not so many that checking
// each new id against the earlier ones could be made to take quadratic time.
constexpr std::size_t kMaximoBibliotecas = 16;

struct Cabecera {
  std::int32_t idRaiz = 0;
  std::vector<std::int32_t> bibliotecas;
};

Cabecera leerCabecera(LectorNrbf& r) {
  if (r.byte() != static_cast<std::uint8_t>(Registro::Cabecera))
    LectorNrbf::fallarEn(0, "not a serialization header");
  Cabecera cabecera;
  cabecera.idRaiz = r.entero();
  r.entero();  // header id: no reader uses it
  const std::size_t enVersion = r.posicion();
  const std::int32_t mayor = r.entero();
  const std::int32_t menor = r.entero();
  if (mayor != nrbf::kVersionMayor || menor != nrbf::kVersionMenor)
    LectorNrbf::fallarEn(enVersion, "format version " + std::to_string(mayor) + "." +
                                        std::to_string(menor) + ", not 1.0");
  if (cabecera.idRaiz <= 0) LectorNrbf::fallarEn(1, "the header names no root object");
  return cabecera;
}

// Library records up to the root's class record, whose type byte this consumes.
void leerBibliotecas(LectorNrbf& r, Cabecera& cabecera) {
  for (;;) {
    const std::size_t inicio = r.posicion();
    const std::uint8_t tipo = r.byte();
    if (tipo == static_cast<std::uint8_t>(Registro::ClaseConMiembrosYTipos)) return;
    if (tipo != static_cast<std::uint8_t>(Registro::Biblioteca))
      LectorNrbf::fallarEn(
          inicio, "the root is " + nombreRegistro(tipo) + ", not the save record's class record");
    if (cabecera.bibliotecas.size() == kMaximoBibliotecas)
      LectorNrbf::fallarEn(inicio,
                           "more than " + std::to_string(kMaximoBibliotecas) + " library records");
    const std::int32_t id = r.entero();
    if (id <= 0) LectorNrbf::fallarEn(inicio + 1, "library id is not positive");
    if (std::find(cabecera.bibliotecas.begin(), cabecera.bibliotecas.end(), id) !=
        cabecera.bibliotecas.end())
      LectorNrbf::fallarEn(inicio + 1, "library id " + std::to_string(id) + " used twice");
    r.texto();  // any library: see the header comment
    cabecera.bibliotecas.push_back(id);
  }
}

// The class record after its type byte: which list member sits at each stream position.
std::array<std::size_t, kMiembrosGuardados> leerClase(LectorNrbf& r, const Cabecera& cabecera) {
  const std::size_t enId = r.posicion();
  if (r.entero() != cabecera.idRaiz)
    LectorNrbf::fallarEn(enId, "the first object is not the header's root");
  const std::size_t enNombre = r.posicion();
  const std::string_view clase = r.textoSinValidar();
  if (clase != nrbf::kNombreClase)
    LectorNrbf::fallarEn(enNombre, "the root is not a " + std::string(nrbf::kNombreClase));
  const std::size_t enCuenta = r.posicion();
  const std::int32_t cuenta = r.entero();
  if (cuenta != static_cast<std::int32_t>(kMiembrosGuardados))
    LectorNrbf::fallarEn(
        enCuenta, std::to_string(cuenta) + " members, not " + std::to_string(kMiembrosGuardados));

  const auto& miembros = miembrosGuardados();
  std::array<std::size_t, kMiembrosGuardados> enPosicion{};
  std::array<bool, kMiembrosGuardados> visto{};
  for (std::size_t p = 0; p < kMiembrosGuardados; ++p) {
    const std::size_t inicio = r.posicion();
    const std::string_view nombre = r.textoSinValidar();
    const std::size_t i = buscarMiembro(nombre, p);
    if (i == kSinMiembro) LectorNrbf::fallarEn(inicio, "unknown member");
    if (visto[i]) LectorNrbf::fallarEn(inicio, "member " + miembros[i].nombre + " twice");
    visto[i] = true;
    enPosicion[p] = i;
  }
  // Every name was known and none came twice, so all 136 are there.

  const std::size_t enTipos = r.posicion();
  std::array<std::uint8_t, kMiembrosGuardados> tipos{};
  for (auto& t : tipos) t = r.byte();
  for (std::size_t p = 0; p < kMiembrosGuardados; ++p) {
    const auto& m = miembros[enPosicion[p]];
    const auto esperado =
        m.tipo == TipoMiembro::Codigo ? nrbf::TipoBinario::Texto : nrbf::TipoBinario::Primitivo;
    if (tipos[p] != static_cast<std::uint8_t>(esperado))
      LectorNrbf::fallarEn(enTipos + p, "member " + m.nombre + " is declared with type kind " +
                                            std::to_string(tipos[p]));
    if (m.tipo == TipoMiembro::Codigo) continue;
    const auto primitivo = m.tipo == TipoMiembro::Contador ? nrbf::TipoPrimitivo::Entero32
                                                           : nrbf::TipoPrimitivo::Booleano;
    const std::size_t inicio = r.posicion();
    if (r.byte() != static_cast<std::uint8_t>(primitivo))
      LectorNrbf::fallarEn(inicio, "member " + m.nombre + " has another primitive type");
  }
  const std::size_t enBiblioteca = r.posicion();
  const std::int32_t biblioteca = r.entero();
  if (std::find(cabecera.bibliotecas.begin(), cabecera.bibliotecas.end(), biblioteca) ==
      cabecera.bibliotecas.end())
    LectorNrbf::fallarEn(enBiblioteca, "the class names no library of the stream");
  return enPosicion;
}

// String records met so far, by id, so references resolve only backwards. There is at most
// one per question, so a fixed table needs no allocation.
class TextosLeidos {
  // Plain entries, so the table costs nothing to set up; only [0, cuantos_) is read.
  struct Leido {
    std::int32_t id;
    const char* datos;
    std::size_t largo;
  };

 public:
  explicit TextosLeidos(std::int32_t idRaiz) : idRaiz_(idRaiz) {}

  std::string_view nuevo(LectorNrbf& r) {
    const std::size_t enId = r.posicion();
    const std::int32_t id = r.entero();
    if (id <= 0) LectorNrbf::fallarEn(enId, "object id is not positive");
    if (id == idRaiz_ || buscar(id))
      LectorNrbf::fallarEn(enId, "object id " + std::to_string(id) + " used twice");
    const std::string_view texto = r.texto();
    textos_[cuantos_++] = {id, texto.data(), texto.size()};
    return texto;
  }

  std::string_view referido(LectorNrbf& r) {
    const std::size_t enId = r.posicion();
    const std::int32_t id = r.entero();
    const Leido* leido = buscar(id);
    if (!leido)
      LectorNrbf::fallarEn(
          enId, "reference to " + std::to_string(id) + ", which is no earlier string record");
    return {leido->datos, leido->largo};
  }

 private:
  const Leido* buscar(std::int32_t id) const {
    for (std::size_t i = 0; i < cuantos_; ++i)
      if (textos_[i].id == id) return &textos_[i];
    return nullptr;
  }

  std::int32_t idRaiz_;
  std::array<Leido, kPreguntas> textos_;
  std::size_t cuantos_ = 0;
};

// `restante` is what is left of kTextoMaximoCodigos; the text is measured before it is copied,
// so a refused file never costs more memory than the file itself.
void leerCodigo(LectorNrbf& r, TextosLeidos& textos, CodigoResultado& codigo,
                std::size_t& restante) {
  const std::size_t inicio = r.posicion();
  const std::uint8_t tipo = r.byte();
  std::string_view texto;
  switch (static_cast<Registro>(tipo)) {
    case Registro::Nulo:
      codigo.reset();
      return;
    case Registro::Texto:
      texto = textos.nuevo(r);
      break;
    case Registro::Referencia:
      texto = textos.referido(r);
      break;
    default:
      LectorNrbf::fallarEn(inicio, "a code is " + nombreRegistro(tipo) + ", not a string or null");
  }
  if (texto.size() > restante)
    LectorNrbf::fallarEn(inicio, "the codes hold more than " + std::to_string(kTextoMaximoCodigos) +
                                     " bytes of text, more than a save record may");
  restante -= texto.size();
  codigo.emplace(texto);
}

// What to do with each value of the stream, in stream order: one small entry per value, so
// the loop reads them one after another instead of going through the member list.
struct Valor {
  TipoMiembro tipo;
  std::uint8_t miembro;  // position in the member list
  std::uint8_t indice;   // the member's index in DatosAGuardar
};
using PlanDeValores = std::array<Valor, kMiembrosGuardados>;
static_assert(kMiembrosGuardados <= 255);

PlanDeValores planPara(const std::array<std::size_t, kMiembrosGuardados>& enPosicion) {
  const auto& miembros = miembrosGuardados();
  PlanDeValores plan{};
  for (std::size_t p = 0; p < plan.size(); ++p) {
    const auto& m = miembros[enPosicion[p]];
    plan[p] = {m.tipo, static_cast<std::uint8_t>(enPosicion[p]),
               static_cast<std::uint8_t>(m.indice)};
  }
  return plan;
}

}  // namespace

DatosAGuardar decodificar(VistaBytes bytes) {
  LectorNrbf r(bytes);
  if (bytes.empty()) r.fallar("the file is empty");
  if (bytes.size() > kTamanoMaximoGuardado)
    r.fallar("larger than " + std::to_string(kTamanoMaximoGuardado) + " bytes, not a save file");

  Cabecera cabecera = leerCabecera(r);
  leerBibliotecas(r, cabecera);
  const PlanDeValores plan = planPara(leerClase(r, cabecera));

  DatosAGuardar datos;
  TextosLeidos textos(cabecera.idRaiz);
  std::size_t textoRestante = kTextoMaximoCodigos;
  for (const Valor& v : plan) {
    switch (v.tipo) {
      case TipoMiembro::Contador:
        datos.*miembrosGuardados()[v.miembro].contador = r.entero();
        break;
      case TipoMiembro::Codigo:
        leerCodigo(r, textos, datos.CorrectaIncorrecta[v.indice], textoRestante);
        break;
      case TipoMiembro::Bandera:
        datos.Banderas[v.indice] = r.byte() != 0;
        break;
    }
  }
  const std::size_t enFin = r.posicion();
  const std::uint8_t fin = r.byte();
  if (fin != static_cast<std::uint8_t>(Registro::FinMensaje))
    LectorNrbf::fallarEn(enFin, nombreRegistro(fin) + " where MessageEnd belongs");
  if (!r.alFinal()) r.fallar("bytes after MessageEnd");
  return datos;
}

}  // namespace juegoquiz
