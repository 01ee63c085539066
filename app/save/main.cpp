// juegoquiz-save: reads, writes and checks datos.dat with the game's own codec, so what it
// says about a file is what the game would do with it.
//   decode FILE      the save record as one JSON object (members in file order, absent: null)
//   encode JSON OUT  the bytes the game would write for the record in JSON (a file, or - for
//                    standard input), written over OUT as the game writes: whole or not at
//                    all, through a temporary file of its own; an OUT that is not a regular
//                    file is refused and left as it is
//   check FILE       exit 0 if the game would load FILE, 1 with the reason if not
// Exit codes (app/common/ExitCodes.h): 0 done, 1 a file or record that does not load or
// cannot be written, 2 a usage error.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ExitCodes.h"
#include "app/common/StandardOutput.h"
#include "app/platform/DataFolderLock.h"
#include "app/platform/files/PosixFileSystem.h"
#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/DatosJson.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"
#include "host/Echo.h"
#include "host/files/Paths.h"
#include "host/files/WholeFiles.h"

namespace juegoquiz {
namespace {

// A reason the tool stops, already worded for the user.
class ToolError : public std::runtime_error {
 public:
  explicit ToolError(const std::string& reason, int code = app::kExitFailed)
      : std::runtime_error(reason), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// The JSON of a record whose codes fill what a save file may hold, written with every byte
// escaped as \u00XX, is six times that; anything larger is no record, and an endless input
// (a device, a pipe that never ends) must not be read for ever.
constexpr std::size_t kMaxJsonBytes = 6 * kTamanoMaximoGuardado + 1024 * 1024;

// File-system failures name their path themselves; a stream that does not decode says only
// where in the file, so the file is put in front.
DatosAGuardar load(const std::string& file) {
  std::optional<Bytes> bytes;
  try {
    bytes = leerArchivoGuardado(platform::posixFileSystem(), file);
  } catch (const ErrorArchivo& e) {
    throw ToolError(e.what());
  }
  if (!bytes) throw ToolError(citarRuta(file) + ": no such file");
  try {
    return decodificar(*bytes);
  } catch (const ErrorDecodificacion& e) {
    throw ToolError(citarRuta(file) + ": " + e.what());
  }
}

std::string readText(const std::string& source) {
  const std::string shown = source == "-" ? "standard input" : citarRuta(source);
  int fd = STDIN_FILENO;
  if (source != "-") {
    fd = ::open(source.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw ToolError(shown + ": cannot open: " + std::strerror(errno));
  }
  std::string text;
  char block[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      if (fd != STDIN_FILENO) ::close(fd);
      throw ToolError(shown + ": cannot read: " + std::strerror(error));
    }
    if (n == 0) break;
    text.append(block, static_cast<std::size_t>(n));
    if (text.size() > kMaxJsonBytes) {
      if (fd != STDIN_FILENO) ::close(fd);
      throw ToolError(shown + ": more than " + std::to_string(kMaxJsonBytes) +
                      " bytes, larger than any save record in JSON");
    }
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return text;
}

int decode(const std::string& file) {
  std::cout << datosComoJson(load(file), host::json::JsonStyle::Indented) << '\n';
  return app::kExitOk;
}

int encode(const std::string& source, const std::string& out) {
  const std::string text = readText(source);
  const std::string shown = source == "-" ? "standard input" : citarRuta(source);
  DatosAGuardar record;
  try {
    record = datosDesdeJson(text);
  } catch (const ErrorJson& e) {
    throw ToolError(shown + ": " + e.what());
  }
  // A game playing on OUT's folder would save its own record over this one, or lose what it
  // has won since it loaded: not while it runs.
  const platform::DataFolderLock inUse = platform::DataFolderLock::probe(host::folderOf(out));
  if (inUse.state() == platform::DataFolderLock::State::InUse)
    throw ToolError(inUse.message() + "; close it before writing " + citarRuta(out),
                    app::kExitInUse);
  // The game's own rules for what may be written and how: a record that would not load back
  // is refused before OUT is touched, and OUT is replaced as the game replaces datos.dat.
  try {
    host::replaceWhole(platform::posixFileSystem(), out, codificarLegible(record));
  } catch (const ErrorCodificacion& e) {
    throw ToolError(shown + ": " + e.what());
  } catch (const ErrorArchivo& e) {
    throw ToolError(e.what());
  }
  return app::kExitOk;
}

int check(const std::string& file) {
  load(file);
  std::cout << citarRuta(file) << ": loads\n";
  return app::kExitOk;
}

// Arguments CLI11 did not take, gathered rather than quoted raw in its own message.
std::vector<std::string> leftovers(CLI::App& app) {
  std::vector<std::string> all = app.remaining();
  for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    const auto theirs = sub->remaining();
    all.insert(all.end(), theirs.begin(), theirs.end());
  }
  return all;
}

int usageError(const std::string& reason) {
  std::cerr << "juegoquiz-save: " << reason << "\nRun with --help for more information.\n";
  return app::kExitUsage;
}

}  // namespace
}  // namespace juegoquiz

namespace {

int run(int argc, char** argv) {
  CLI::App app{"Reads, writes and checks datos.dat, the juegoquiz save file."};
  app.require_subcommand(1);
  app.allow_extras();
  std::string file, source, out;

  auto* decode = app.add_subcommand("decode", "Print the save record in FILE as one JSON object");
  decode->add_option("FILE", file, "A save file")->required();
  auto* encode =
      app.add_subcommand("encode", "Write the save file the game would write for a JSON record");
  encode->add_option("JSON", source, "The record as JSON: a file, or - for standard input")
      ->required();
  const CLI::Validator named(
      [](std::string& value) {
        return value.empty() ? std::string("the name is empty") : std::string();
      },
      "", "non-empty");
  encode->add_option("OUT", out, "The save file to write")->required()->check(named);
  auto* check = app.add_subcommand("check", "Exit 0 if the game would load FILE, 1 if not");
  check->add_option("FILE", file, "A save file")->required();
  for (auto* sub : {decode, encode, check}) sub->allow_extras();

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);  // --help: printed, done
  } catch (const CLI::ParseError& e) {
    // An unknown word is the likelier fault than the missing subcommand it leads to.
    if (const auto extra = juegoquiz::leftovers(app); !extra.empty())
      return juegoquiz::usageError("unexpected argument " + host::echo(extra.front()));
    // CLI11's other messages name only this tool's own options and subcommands.
    return juegoquiz::usageError(e.what());
  }
  if (const auto extra = juegoquiz::leftovers(app); !extra.empty())
    return juegoquiz::usageError("unexpected argument " + host::echo(extra.front()));

  try {
    if (*decode) return juegoquiz::decode(file);
    if (*encode) return juegoquiz::encode(source, out);
    return juegoquiz::check(file);
  } catch (const juegoquiz::ToolError& e) {
    std::cerr << "juegoquiz-save: " << e.what() << '\n';
    return e.code();
  }
}

}  // namespace

int main(int argc, char** argv) {
  return app::finishOutput("juegoquiz-save", run(argc, argv));
}
