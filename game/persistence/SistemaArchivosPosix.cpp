#include "game/persistence/SistemaArchivosPosix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
  throw ErrorArchivo(std::string(paso) + " " + citarRuta(ruta) + ": " + std::strerror(error));
}

[[noreturn]] void noRegular(const std::string& ruta) {
  throw ErrorArchivo(citarRuta(ruta) + " is not a regular file");
}

// Closes on every way out; the result matters only where cerrar() asks for it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& otro) noexcept : fd_(otro.soltar()) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now; errno of a failed close.
  int cerrar() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }
  // Hands the descriptor on, unclosed.
  int soltar() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Opens the regular file at `ruta` for reading. Something else there is refused before any open
// where a stat can tell (opening some devices does something by itself); what changes between
// the stat and the open is opened without waiting (a FIFO with no writer, a terminal, a device
// would otherwise block the open or the read for ever) and refused by the fstat. A link to a
// regular file is followed, as a player may keep the save elsewhere. ENOENT is the caller's.
Descriptor abrirRegular(const std::string& ruta) {
  struct stat info;
  if (::stat(ruta.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) noRegular(ruta);
  Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) fallar("open", ruta, errno);
  if (::fstat(fd.get(), &info) != 0) fallar("fstat", ruta, errno);
  if (!S_ISREG(info.st_mode)) noRegular(ruta);
  return fd;
}

void escribirTodo(int fd, const std::string& ruta, const std::uint8_t* p, std::size_t quedan) {
  while (quedan > 0) {
    const ssize_t escritos = ::write(fd, p, quedan);
    if (escritos < 0) {
      if (errno == EINTR) continue;
      fallar("write", ruta, errno);
    }
    // Nothing written and no error: no progress can follow, so it counts as a full device.
    if (escritos == 0) fallar("write", ruta, ENOSPC);
    // A short write is not an error by itself: the next write says why, if anything.
    p += escritos;
    quedan -= static_cast<std::size_t>(escritos);
  }
}

// Whether the name still names the file behind `fd`: a clean-up may have removed it between
// the moment it was made and the moment it was locked.
bool sigueEnSuSitio(int fd, const std::string& ruta) {
  struct stat abierto, enRuta;
  if (::fstat(fd, &abierto) != 0 || ::lstat(ruta.c_str(), &enRuta) != 0) return false;
  return abierto.st_dev == enRuta.st_dev && abierto.st_ino == enRuta.st_ino;
}

constexpr int kCreacion = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

class ArchivoPosix : public ArchivoEscritura {
 public:
  ArchivoPosix(int fd, std::string ruta) : fd_(fd), ruta_(std::move(ruta)) {}

  void escribir(VistaBytes bytes) override {
    escribirTodo(fd_.get(), ruta_, bytes.data(), bytes.size());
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

Conservacion copiarArchivo(const std::string& desde, const std::string& hacia) {
  struct stat hay;
  if (::stat(desde.c_str(), &hay) != 0 && errno == ENOENT) return Conservacion::SinOrigen;
  Descriptor origen = abrirRegular(desde);
  Descriptor destino(::open(hacia.c_str(), kCreacion, 0666));
  if (destino.get() < 0) {
    if (errno == EEXIST) return Conservacion::Ocupada;
    fallar("create", hacia, errno);
  }
  try {
    std::uint8_t bloque[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(origen.get(), bloque, sizeof bloque);
      if (n < 0) {
        if (errno == EINTR) continue;
        fallar("read", desde, errno);
      }
      if (n == 0) break;
      escribirTodo(destino.get(), hacia, bloque, static_cast<std::size_t>(n));
    }
    if (::fsync(destino.get()) != 0) fallar("fsync", hacia, errno);
    if (const int error = destino.cerrar()) fallar("close", hacia, error);
  } catch (...) {
    ::unlink(hacia.c_str());
    throw;
  }
  return Conservacion::Hecha;
}

TipoEntrada SistemaArchivosPosix::tipo(const std::string& ruta) {
  struct stat info;
  if (::stat(ruta.c_str(), &info) == 0)
    return S_ISREG(info.st_mode) ? TipoEntrada::Regular : TipoEntrada::Otra;
  if (errno == ENOENT || errno == ENOTDIR) return TipoEntrada::Ninguna;
  fallar("stat", ruta, errno);
}

Bytes SistemaArchivosPosix::leerEntero(const std::string& ruta, std::size_t maximo) {
  Descriptor fd = abrirRegular(ruta);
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

std::unique_ptr<ArchivoEscritura> SistemaArchivosPosix::crearExclusivo(const std::string& ruta) {
  // O_EXCL with O_NOFOLLOW: a file, a FIFO or a link planted at the name is EEXIST, never
  // opened, truncated or written through.
  const int creado = ::open(ruta.c_str(), kCreacion, 0666);
  if (creado < 0) {
    if (errno == EEXIST) return nullptr;
    fallar("create", ruta, errno);
  }
  Descriptor fd(creado);
  // A clean-up in another process may have opened the new file before this lock: it then
  // holds the lock (and removes the file), or has removed it already.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return nullptr;
    // A file system without locks: the file is written all the same, and no clean-up can
    // lock it either, so none removes it.
  }
  if (!sigueEnSuSitio(fd.get(), ruta)) return nullptr;
  return std::make_unique<ArchivoPosix>(fd.soltar(), ruta);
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

std::vector<std::string> SistemaArchivosPosix::listar(const std::string& carpeta) {
  DIR* dir = ::opendir(carpeta.c_str());
  if (!dir) fallar("open folder", carpeta, errno);
  const std::unique_ptr<DIR, int (*)(DIR*)> cerrar(dir, ::closedir);
  std::vector<std::string> nombres;
  for (;;) {
    errno = 0;
    const dirent* entrada = ::readdir(dir);
    if (!entrada) {
      if (errno != 0) fallar("read folder", carpeta, errno);
      return nombres;
    }
    nombres.emplace_back(entrada->d_name);
  }
}

bool SistemaArchivosPosix::borrarSiAbandonado(const std::string& ruta) {
  // Only a regular file is a writer's left-over: anything else is not opened at all. O_NOFOLLOW
  // and O_NONBLOCK cover what may take its place before the open.
  struct stat antes;
  if (::lstat(ruta.c_str(), &antes) != 0 || !S_ISREG(antes.st_mode)) return false;
  Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ELOOP) return false;
    fallar("open", ruta, errno);
  }
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) fallar("fstat", ruta, errno);
  if (!S_ISREG(info.st_mode)) return false;
  // A live writer holds its lock from creation to its close, after the rename: a file this
  // lock can be taken on is one whose writer has gone. Without locks, nothing is removed.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // Still the same file under that name (its writer never makes the name again).
  if (!sigueEnSuSitio(fd.get(), ruta)) return false;
  if (::unlink(ruta.c_str()) != 0) {
    if (errno == ENOENT) return false;
    fallar("remove", ruta, errno);
  }
  return true;
}

Conservacion SistemaArchivosPosix::conservar(const std::string& desde, const std::string& hacia) {
  if (::link(desde.c_str(), hacia.c_str()) == 0) return Conservacion::Hecha;
  switch (errno) {
    case EEXIST:
      return Conservacion::Ocupada;
    case ENOENT:
      // Either the file went away or the folder did; the copy tells them apart.
    case EPERM:  // no hard links on this file system, or protected_hardlinks
    case EOPNOTSUPP:
    case EXDEV:
    case EMLINK:
    case ENOSYS:
      return copiarArchivo(desde, hacia);
    default:
      fallar("link", hacia, errno);
  }
}

std::uint64_t SistemaArchivosPosix::proceso() {
  return static_cast<std::uint64_t>(::getpid());
}

SistemaArchivosPosix& sistemaArchivosPosix() {
  static SistemaArchivosPosix sistema;
  return sistema;
}

}  // namespace juegoquiz
