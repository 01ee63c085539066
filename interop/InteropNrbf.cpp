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

#include "app/common/ExitCodes.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/DatosJson.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"

namespace juegoquiz {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error(path + ": cannot open");
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream f(path, std::ios::binary);
  f << content;
  if (!f.flush()) throw std::runtime_error(path + ": cannot write");
}

// {"file": ..., "record": {...}} entries, by file name.
std::map<std::string, DatosAGuardar> recordsIn(const std::string& path) {
  std::map<std::string, DatosAGuardar> byFile;
  for (const auto& entry : nlohmann::json::parse(readFile(path))) {
    const std::string file = entry.at("file").get<std::string>();
    try {
      byFile[file] = datosDesdeJson(entry.at("record").dump());
    } catch (const ErrorJson& e) {
      throw std::runtime_error(path + ": " + file + ": " + e.what());
    }
  }
  return byFile;
}

std::string firstDifference(const Bytes& want, const Bytes& got) {
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  std::ostringstream s;
  s << "first difference at offset " << i << " (" << want.size() << " bytes wanted, " << got.size()
    << " written)";
  return s.str();
}

std::string differences(const DatosAGuardar& want, const DatosAGuardar& got) {
  const auto a = nlohmann::ordered_json::parse(datosComoJson(want));
  const auto b = nlohmann::ordered_json::parse(datosComoJson(got));
  std::string s;
  for (const auto& [key, value] : a.items())
    if (b.at(key) != value) s += " " + key + ": " + value.dump() + " != " + b.at(key).dump();
  return s;
}

int summary(int checked, int failed) {
  std::cout << (checked - failed) << " passed, " << failed << " failed\n";
  return failed == 0 && checked > 0 ? app::kExitOk : app::kExitFailed;
}

int checkMono(const std::string& folder) {
  int checked = 0, failed = 0;
  for (const auto& [file, expected] : recordsIn(folder + "/records.json")) {
    ++checked;
    const std::string text = readFile(folder + "/" + file);
    const Bytes bytes(text.begin(), text.end());
    bool good = true;
    try {
      const DatosAGuardar decoded = decodificar(bytes);
      if (decoded != expected) {
        std::cout << file << ": decodes to other values:" << differences(expected, decoded) << '\n';
        good = false;
      }
    } catch (const ErrorDecodificacion& e) {
      std::cout << file << ": does not decode: " << e.what() << '\n';
      good = false;
    }
    const Bytes ours = codificar(expected);
    if (ours != bytes) {
      std::cout << file << ": encoded differently: " << firstDifference(bytes, ours) << '\n';
      good = false;
    }
    failed += good ? 0 : 1;
  }
  return summary(checked, failed);
}

std::string randomText(std::mt19937& random) {
  static const char* const pieces[] = {"a", "c",  "i",  "n", "o",  "C",  "O",  " ",   "ñ",
                                       "ü", "日", "本", "😀", "\"", "\\", "\n", "\x01"};
  const int kind = static_cast<int>(random() % 20);
  std::size_t length = random() % 6;
  if (kind == 0) length = 120 + random() % 200;
  if (kind == 1 && random() % 10 == 0) length = 16400;
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += pieces[random() % std::size(pieces)];
  return s;
}

DatosAGuardar randomRecord(std::mt19937& random) {
  const CodigoResultado common[] = {"co", "in", "", std::nullopt};
  std::vector<std::string> own;
  for (auto n = random() % 4; n > 0; --n) own.push_back(randomText(random));
  DatosAGuardar d;
  for (std::size_t i = 0; i < d.CorrectaIncorrecta.size(); ++i) {
    if (i > 0 && random() % 3 == 0) {
      d.CorrectaIncorrecta[i] = d.CorrectaIncorrecta[i - 1];
    } else if (!own.empty() && random() % 8 == 0) {
      d.CorrectaIncorrecta[i] = own[random() % own.size()];
    } else {
      d.CorrectaIncorrecta[i] = common[random() % std::size(common)];
    }
  }
  for (auto& b : d.Banderas) b = random() % 2 == 1;
  d.EstrellasGanadas = static_cast<std::int32_t>(random() % 3 == 0 ? random() : random() % 126);
  d.EstrellasPerdidas = static_cast<std::int32_t>(random() % 3 == 0 ? random() : random() % 126);
  return d;
}

int writeOurs(const std::string& folder, int count, unsigned seed) {
  std::vector<DatosAGuardar> records = {DatosAGuardar::nuevaPartida(), prueba::conSieteCorrecta(),
                                        prueba::todoCompleto(), DatosAGuardar(), prueba::variado()};
  std::mt19937 random(seed);
  for (int i = 0; i < count; ++i) records.push_back(randomRecord(random));
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string name = std::to_string(i);
    name = std::string(name.size() < 3 ? 3 - name.size() : 0, '0') + name + ".dat";
    const Bytes bytes = codificar(records[i]);
    writeFile(folder + "/" + name, std::string(bytes.begin(), bytes.end()));
    list.push_back(
        {{"file", name}, {"record", nlohmann::ordered_json::parse(datosComoJson(records[i]))}});
  }
  writeFile(folder + "/expected.json", list.dump(1) + "\n");
  return app::kExitOk;
}

int compare(const std::string& want, const std::string& got) {
  const auto wanted = recordsIn(want);
  const auto readBack = recordsIn(got);
  int checked = 0, failed = 0;
  for (const auto& [file, expected] : wanted) {
    ++checked;
    const auto it = readBack.find(file);
    if (it == readBack.end()) {
      std::cout << file << ": not read back\n";
      ++failed;
    } else if (it->second != expected) {
      std::cout << file << ": read back as other values:" << differences(expected, it->second)
                << '\n';
      ++failed;
    }
  }
  return summary(checked, failed);
}

}  // namespace
}  // namespace juegoquiz

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  try {
    if (a.size() == 2 && a[0] == "check-mono") return juegoquiz::checkMono(a[1]);
    if (a.size() == 4 && a[0] == "write")
      return juegoquiz::writeOurs(a[1], std::stoi(a[2]), static_cast<unsigned>(std::stoul(a[3])));
    if (a.size() == 3 && a[0] == "compare") return juegoquiz::compare(a[1], a[2]);
  } catch (const std::exception& e) {
    std::cerr << "interop: " << e.what() << '\n';
    return app::kExitFailed;
  }
  std::cerr << "usage: interop_nrbf check-mono DIR | write DIR COUNT SEED | compare WANT GOT\n";
  return app::kExitUsage;
}
