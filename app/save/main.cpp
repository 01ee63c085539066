// juegoquiz-save: reads, writes and checks datos.dat with the game's own codec, so what it
// says about a file is what the game would do with it.
//   decode FILE      the save record as one JSON object (members in file order, absent: null)
//   encode JSON OUT  the bytes the game would write for the record in JSON (a file or -),
//                    written over OUT as the game writes: whole or not at all
//   check FILE       exit 0 if the game would load FILE, 1 with the reason if not
// Exit codes: 0 done, 1 a file or record that does not load, 2 a usage error.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "app/save/DatosJson.h"
#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"
#include "game/persistence/SistemaArchivosPosix.h"

namespace juegoquiz {
namespace {

// A reason the tool stops, already worded for the user.
class Fallo : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// File-system failures name their path themselves; a stream that does not decode says only
// where in the file, so the file is put in front.
DatosAGuardar cargar(const std::string& archivo) {
  std::optional<Bytes> bytes;
  try {
    bytes = leerArchivoGuardado(sistemaArchivosPosix(), archivo);
  } catch (const ErrorArchivo& e) {
    throw Fallo(e.what());
  }
  if (!bytes) throw Fallo(archivo + ": no such file");
  try {
    return decodificar(*bytes);
  } catch (const ErrorDecodificacion& e) {
    throw Fallo(archivo + ": " + e.what());
  }
}

std::string leerTexto(const std::string& origen) {
  if (origen == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  std::ifstream f(origen, std::ios::binary);
  if (!f) throw Fallo(origen + ": cannot open");
  std::ostringstream texto;
  texto << f.rdbuf();
  if (f.bad()) throw Fallo(origen + ": cannot read");
  return texto.str();
}

int decode(const std::string& archivo) {
  std::cout << datosAJson(cargar(archivo)).dump(2) << '\n';
  return 0;
}

int encode(const std::string& origen, const std::string& salida) {
  const std::string texto = leerTexto(origen);
  DatosAGuardar datos;
  try {
    datos = datosDesdeJson(leerJsonDeRegistro(texto));
  } catch (const ErrorJson& e) {
    throw Fallo((origen == "-" ? "standard input" : origen) + ": " + e.what());
  }
  try {
    reemplazarArchivo(sistemaArchivosPosix(), salida, codificar(datos));
  } catch (const ErrorArchivo& e) {
    throw Fallo(e.what());
  }
  return 0;
}

int check(const std::string& archivo) {
  cargar(archivo);
  std::cout << archivo << ": loads\n";
  return 0;
}

}  // namespace
}  // namespace juegoquiz

int main(int argc, char** argv) {
  CLI::App app{"Reads, writes and checks datos.dat, the juegoquiz save file."};
  app.require_subcommand(1);
  std::string archivo, origen, salida;

  auto* decode = app.add_subcommand("decode", "Print the save record in FILE as one JSON object");
  decode->add_option("FILE", archivo, "A save file")->required();
  auto* encode =
      app.add_subcommand("encode", "Write the save file the game would write for a JSON record");
  encode->add_option("JSON", origen, "The record as JSON: a file, or - for standard input")
      ->required();
  encode->add_option("OUT", salida, "The save file to write")->required();
  auto* check = app.add_subcommand("check", "Exit 0 if the game would load FILE, 1 if not");
  check->add_option("FILE", archivo, "A save file")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  try {
    if (*decode) return juegoquiz::decode(archivo);
    if (*encode) return juegoquiz::encode(origen, salida);
    return juegoquiz::check(archivo);
  } catch (const juegoquiz::Fallo& e) {
    std::cerr << "juegoquiz-save: " << e.what() << '\n';
  }
  return 1;
}
