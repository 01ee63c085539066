// The C++ side of the interop tests against mono's BinaryFormatter:
//   check-mono DIR         DIR/records.json lists files mono wrote and the values it wrote;
//                          each file must decode to those values, and encoding those values
//                          must give the file's bytes exactly
//   write DIR COUNT SEED   the edge cases and COUNT random records, encoded here, as
//                          DIR/NNN.dat, their values in DIR/expected.json
//   compare WANT GOT       what mono read back (GOT) must be the values written (WANT)
// Prints every difference and a closing count; exits 1 if there was any.
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/Codificador.h"
#include "game/persistence/DatosJson.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"

namespace juegoquiz {
namespace {

std::string leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) throw std::runtime_error(ruta + ": cannot open");
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void escribir(const std::string& ruta, const std::string& contenido) {
  std::ofstream f(ruta, std::ios::binary);
  f << contenido;
  if (!f.flush()) throw std::runtime_error(ruta + ": cannot write");
}

// {"file": ..., "record": {...}} entries, by file name.
std::map<std::string, DatosAGuardar> registros(const std::string& ruta) {
  std::map<std::string, DatosAGuardar> porArchivo;
  for (const auto& entrada : nlohmann::json::parse(leer(ruta))) {
    const std::string archivo = entrada.at("file").get<std::string>();
    try {
      porArchivo[archivo] = datosDesdeJson(entrada.at("record").dump());
    } catch (const ErrorJson& e) {
      throw std::runtime_error(ruta + ": " + archivo + ": " + e.what());
    }
  }
  return porArchivo;
}

std::string primeraDiferencia(const Bytes& quiere, const Bytes& tiene) {
  std::size_t i = 0;
  while (i < quiere.size() && i < tiene.size() && quiere[i] == tiene[i]) ++i;
  std::ostringstream s;
  s << "first difference at offset " << i << " (" << quiere.size() << " bytes wanted, "
    << tiene.size() << " written)";
  return s.str();
}

std::string diferencias(const DatosAGuardar& quiere, const DatosAGuardar& tiene) {
  const auto a = nlohmann::ordered_json::parse(datosComoJson(quiere));
  const auto b = nlohmann::ordered_json::parse(datosComoJson(tiene));
  std::string s;
  for (const auto& [clave, valor] : a.items())
    if (b.at(clave) != valor) s += " " + clave + ": " + valor.dump() + " != " + b.at(clave).dump();
  return s;
}

int cerrar(int revisados, int fallidos) {
  std::cout << (revisados - fallidos) << " passed, " << fallidos << " failed\n";
  return fallidos == 0 && revisados > 0 ? 0 : 1;
}

int comprobarMono(const std::string& carpeta) {
  int revisados = 0, fallidos = 0;
  for (const auto& [archivo, esperado] : registros(carpeta + "/records.json")) {
    ++revisados;
    const std::string texto = leer(carpeta + "/" + archivo);
    const Bytes bytes(texto.begin(), texto.end());
    bool bien = true;
    try {
      const DatosAGuardar leido = decodificar(bytes);
      if (leido != esperado) {
        std::cout << archivo << ": decodes to other values:" << diferencias(esperado, leido)
                  << '\n';
        bien = false;
      }
    } catch (const ErrorDecodificacion& e) {
      std::cout << archivo << ": does not decode: " << e.what() << '\n';
      bien = false;
    }
    const Bytes nuestros = codificar(esperado);
    if (nuestros != bytes) {
      std::cout << archivo << ": encoded differently: " << primeraDiferencia(bytes, nuestros)
                << '\n';
      bien = false;
    }
    fallidos += bien ? 0 : 1;
  }
  return cerrar(revisados, fallidos);
}

std::string textoAlAzar(std::mt19937& azar) {
  static const char* const piezas[] = {"a", "c",  "i",  "n", "o",  "C",  "O",  " ",   "ñ",
                                       "ü", "日", "本", "😀", "\"", "\\", "\n", "\x01"};
  const int clase = static_cast<int>(azar() % 20);
  std::size_t largo = azar() % 6;
  if (clase == 0) largo = 120 + azar() % 200;
  if (clase == 1 && azar() % 10 == 0) largo = 16400;
  std::string s;
  for (std::size_t i = 0; i < largo; ++i) s += piezas[azar() % std::size(piezas)];
  return s;
}

DatosAGuardar registroAlAzar(std::mt19937& azar) {
  const CodigoResultado frecuentes[] = {"co", "in", "", std::nullopt};
  std::vector<std::string> propios;
  for (auto n = azar() % 4; n > 0; --n) propios.push_back(textoAlAzar(azar));
  DatosAGuardar d;
  for (std::size_t i = 0; i < d.CorrectaIncorrecta.size(); ++i) {
    if (i > 0 && azar() % 3 == 0) {
      d.CorrectaIncorrecta[i] = d.CorrectaIncorrecta[i - 1];
    } else if (!propios.empty() && azar() % 8 == 0) {
      d.CorrectaIncorrecta[i] = propios[azar() % propios.size()];
    } else {
      d.CorrectaIncorrecta[i] = frecuentes[azar() % std::size(frecuentes)];
    }
  }
  for (auto& b : d.Banderas) b = azar() % 2 == 1;
  d.EstrellasGanadas = static_cast<std::int32_t>(azar() % 3 == 0 ? azar() : azar() % 126);
  d.EstrellasPerdidas = static_cast<std::int32_t>(azar() % 3 == 0 ? azar() : azar() % 126);
  return d;
}

int escribirNuestros(const std::string& carpeta, int cuantos, unsigned semilla) {
  std::vector<DatosAGuardar> todos = {DatosAGuardar::nuevaPartida(), prueba::conSieteCorrecta(),
                                      prueba::todoCompleto(), DatosAGuardar(), prueba::variado()};
  std::mt19937 azar(semilla);
  for (int i = 0; i < cuantos; ++i) todos.push_back(registroAlAzar(azar));
  nlohmann::ordered_json lista = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < todos.size(); ++i) {
    std::string nombre = std::to_string(i);
    nombre = std::string(nombre.size() < 3 ? 3 - nombre.size() : 0, '0') + nombre + ".dat";
    const Bytes bytes = codificar(todos[i]);
    escribir(carpeta + "/" + nombre, std::string(bytes.begin(), bytes.end()));
    lista.push_back(
        {{"file", nombre}, {"record", nlohmann::ordered_json::parse(datosComoJson(todos[i]))}});
  }
  escribir(carpeta + "/expected.json", lista.dump(1) + "\n");
  return 0;
}

int comparar(const std::string& quiere, const std::string& tiene) {
  const auto esperados = registros(quiere);
  const auto leidos = registros(tiene);
  int revisados = 0, fallidos = 0;
  for (const auto& [archivo, esperado] : esperados) {
    ++revisados;
    const auto it = leidos.find(archivo);
    if (it == leidos.end()) {
      std::cout << archivo << ": not read back\n";
      ++fallidos;
    } else if (it->second != esperado) {
      std::cout << archivo << ": read back as other values:" << diferencias(esperado, it->second)
                << '\n';
      ++fallidos;
    }
  }
  return cerrar(revisados, fallidos);
}

}  // namespace
}  // namespace juegoquiz

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  try {
    if (a.size() == 2 && a[0] == "check-mono") return juegoquiz::comprobarMono(a[1]);
    if (a.size() == 4 && a[0] == "write")
      return juegoquiz::escribirNuestros(a[1], std::stoi(a[2]),
                                         static_cast<unsigned>(std::stoul(a[3])));
    if (a.size() == 3 && a[0] == "compare") return juegoquiz::comparar(a[1], a[2]);
  } catch (const std::exception& e) {
    std::cerr << "interop: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: interop_nrbf check-mono DIR | write DIR COUNT SEED | compare WANT GOT\n";
  return 2;
}
