#include "game/persistence/SistemaArchivosPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "game/persistence/Errores.h"

namespace juegoquiz {

namespace {

[[noreturn]] void fallar(const char* paso, const std::string& ruta, int error) {
  throw ErrorArchivo(std::string(paso) + " " + ruta + ": " + std::strerror(error));
}

// Closes on every way out; the result matters only where cerrar() asks for it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now; errno of a failed close.
  int cerrar() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

class ArchivoPosix : public ArchivoEscritura {
 public:
  ArchivoPosix(int fd, std::string ruta) : fd_(fd), ruta_(std::move(ruta)) {}

  void escribir(VistaBytes bytes) override {
    const std::uint8_t* p = bytes.data();
    std::size_t quedan = bytes.size();
    while (quedan > 0) {
      const ssize_t escritos = ::write(fd_.get(), p, quedan);
      if (escritos < 0) {
        if (errno == EINTR) continue;
        fallar("write", ruta_, errno);
      }
      // Nothing written and no error: no progress can follow, so it counts as a full device.
      if (escritos == 0) fallar("write", ruta_, ENOSPC);
      // A short write is not an error by itself: the next write says why, if anything.
      p += escritos;
      quedan -= static_cast<std::size_t>(escritos);
    }
  }

  void volcar() override {
    if (::fsync(fd_.get()) != 0) fallar("fsync", ruta_, errno);
  }

  void cerrar() override {
    // POSIX leaves the descriptor closed even when close reports EINTR, so it is not retried.
    if (const int error = fd_.cerrar()) fallar("close", ruta_, error);
  }

 private:
  Descriptor fd_;
  std::string ruta_;
};

}  // namespace

bool SistemaArchivosPosix::existe(const std::string& ruta) {
  struct stat info;
  if (::stat(ruta.c_str(), &info) == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  fallar("stat", ruta, errno);
}

Bytes SistemaArchivosPosix::leerEntero(const std::string& ruta, std::size_t maximo) {
  Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) fallar("open", ruta, errno);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) fallar("fstat", ruta, errno);
  Bytes bytes;
  // The size is a hint only (the file may change under us); the loop reads to the end.
  const auto tamano = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  bytes.resize(std::min(tamano, maximo) + 1);
  std::size_t leidos = 0;
  while (leidos <= maximo) {
    if (leidos == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maximo + 1));
    const ssize_t n = ::read(fd.get(), bytes.data() + leidos, bytes.size() - leidos);
    if (n < 0) {
      if (errno == EINTR) continue;
      fallar("read", ruta, errno);
    }
    if (n == 0) break;
    leidos += static_cast<std::size_t>(n);
  }
  bytes.resize(leidos);
  return bytes;
}

std::unique_ptr<ArchivoEscritura> SistemaArchivosPosix::crearNuevo(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fallar("create", ruta, errno);
  return std::make_unique<ArchivoPosix>(fd, ruta);
}

void SistemaArchivosPosix::renombrar(const std::string& desde, const std::string& hacia) {
  if (::rename(desde.c_str(), hacia.c_str()) != 0) fallar("rename", desde, errno);
}

void SistemaArchivosPosix::volcarCarpeta(const std::string& carpeta) {
  Descriptor fd(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) fallar("open folder", carpeta, errno);
  if (::fsync(fd.get()) != 0) fallar("fsync folder", carpeta, errno);
}

void SistemaArchivosPosix::borrar(const std::string& ruta) {
  if (::unlink(ruta.c_str()) != 0 && errno != ENOENT) fallar("remove", ruta, errno);
}

SistemaArchivosPosix& sistemaArchivosPosix() {
  static SistemaArchivosPosix sistema;
  return sistema;
}

}  // namespace juegoquiz
