// Two writers replacing one datos.dat at once (two games on one folder, or the game and the
// save tool), their steps through the file-system seam interleaved in every order with up to
// three switches between them: after every single step a reader finds the previous file or
// one writer's file, whole, never a mix or a part; both saves succeed, and nothing is left.
//
// Each writer runs on a thread of its own only so that it can be stopped between two steps;
// the turns let exactly one thread run at a time, so the fake is never used by two at once.
#include <gtest/gtest.h>
#include <sched.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "game/persistence/Codificador.h"
#include "host/files/WholeFiles.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/support/FakeFileSystem.h"

namespace juegoquiz {
namespace {

const std::string kRuta = "/datos/datos.dat";

class Turnos {
 public:
  // A writer, before each step: waits until the schedule gives it the turn.
  void antesDelPaso(int quien) {
    std::unique_lock<std::mutex> l(m_);
    esperando_[quien] = true;
    cv_.notify_all();
    cv_.wait(l, [&] { return turno_ == quien; });
    turno_ = -1;
    esperando_[quien] = false;
  }
  void termino(int quien) {
    std::lock_guard<std::mutex> l(m_);
    terminado_[quien] = true;
    cv_.notify_all();
  }
  // The schedule: `quien` takes one step and comes back to its next one (or ends). False when
  // it had ended already.
  bool paso(int quien) {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [&] { return esperando_[quien] || terminado_[quien]; });
    if (terminado_[quien]) return false;
    turno_ = quien;
    cv_.notify_all();
    cv_.wait(l, [&] { return turno_ == -1 && (esperando_[quien] || terminado_[quien]); });
    return true;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  int turno_ = -1;
  bool esperando_[2] = {false, false};
  bool terminado_[2] = {false, false};
};

// One writer's view of the shared file system: its own process id, and a turn before every
// call, the calls on its open file included.
class Proceso : public host::FileSystem {
 public:
  Proceso(testing_support::FakeFileSystem& fs, Turnos& turnos, int quien)
      : fs_(fs), turnos_(turnos), quien_(quien) {}

  host::EntryType type(const std::string& r) override { return turno(), fs_.type(r); }
  host::FileBytes readWhole(const std::string& r, std::size_t m) override {
    return turno(), fs_.readWhole(r, m);
  }
  std::unique_ptr<host::WritableFile> createExclusive(const std::string& r) override {
    turno();
    auto archivo = fs_.createExclusive(r);
    return archivo ? std::make_unique<Archivo>(*this, std::move(archivo)) : nullptr;
  }
  void rename(const std::string& d, const std::string& h) override { turno(), fs_.rename(d, h); }
  void syncFolder(const std::string& c) override { turno(), fs_.syncFolder(c); }
  void remove(const std::string& r) override { turno(), fs_.remove(r); }
  std::vector<std::string> list(const std::string& c) override { return turno(), fs_.list(c); }
  bool removeIfAbandoned(const std::string& r) override {
    return turno(), fs_.removeIfAbandoned(r);
  }
  host::KeepResult keepAs(const std::string& d, const std::string& h) override {
    return turno(), fs_.keepAs(d, h);
  }
  std::uint64_t processId() override { return 1000 + static_cast<std::uint64_t>(quien_); }

 private:
  class Archivo : public host::WritableFile {
   public:
    Archivo(Proceso& p, std::unique_ptr<host::WritableFile> a) : p_(p), a_(std::move(a)) {}
    void write(host::FileBytesView b) override { p_.turno(), a_->write(b); }
    void sync() override { p_.turno(), a_->sync(); }
    void close() override { p_.turno(), a_->close(); }

   private:
    Proceso& p_;
    std::unique_ptr<host::WritableFile> a_;
  };

  void turno() { turnos_.antesDelPaso(quien_); }

  testing_support::FakeFileSystem& fs_;
  Turnos& turnos_;
  int quien_;
};

// One schedule: `primero` takes `a` steps, the other `b`, `primero` `c`, then the other runs to
// its end and `primero` to its own. Returns false once it has reported a failure.
struct Orden {
  int primero, a, b, c;
};

bool correr(const Orden& orden, const Bytes& previo, const Bytes (&suyo)[2], int* pasosDados) {
  testing_support::FakeFileSystem fs;
  fs.files[kRuta] = previo;
  Turnos turnos;
  std::exception_ptr fallo[2];
  std::thread escritores[2];
  for (int w = 0; w < 2; ++w) {
    escritores[w] = std::thread([&, w] {
      Proceso proceso(fs, turnos, w);
      try {
        host::replaceWhole(proceso, kRuta, suyo[w]);
      } catch (...) {
        fallo[w] = std::current_exception();
      }
      turnos.termino(w);
    });
  }

  bool entero = true;
  const auto leer = [&] {
    const auto nodo = fs.files.node(kRuta);
    if (nodo && (nodo->bytes == previo || nodo->bytes == suyo[0] || nodo->bytes == suyo[1])) return;
    if (entero)
      ADD_FAILURE() << "a reader found " << (nodo ? std::to_string(nodo->bytes.size()) : "no")
                    << " bytes, no whole file";
    entero = false;
  };
  const auto pasos = [&](int quien, int n) {
    for (int i = 0; i < n && turnos.paso(quien); ++i) {
      ++pasosDados[quien];
      leer();
    }
  };
  const int segundo = 1 - orden.primero;
  pasos(orden.primero, orden.a);
  pasos(segundo, orden.b);
  pasos(orden.primero, orden.c);
  pasos(segundo, 1 << 20);
  pasos(orden.primero, 1 << 20);
  for (auto& t : escritores) t.join();

  for (int w = 0; w < 2; ++w) {
    if (!fallo[w]) continue;
    try {
      std::rethrow_exception(fallo[w]);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "writer " << w << " failed: " << e.what();
    }
  }
  const Bytes& fin = fs.files.at(kRuta);
  EXPECT_TRUE(fin == suyo[0] || fin == suyo[1]);
  EXPECT_EQ(fs.withPrefix(kRuta + ".tmp"), std::vector<std::string>{});
  EXPECT_EQ(fs.openFiles, 0);
  return !::testing::Test::HasFailure();
}

TEST(TwoWriters, NoReaderEverSeesAPartFileAndBothSavesGoThrough) {
  const Bytes previo = codificar(prueba::todoCompleto());
  const Bytes suyo[2] = {codificar(prueba::conSieteCorrecta()), codificar(prueba::variado())};
  ASSERT_NE(suyo[0].size(), suyo[1].size());
  // How many steps a writer takes alone; with the other's file to look at during its clean-up
  // it may take one more, so every split point up to that is tried.
  int solo[2] = {0, 0};
  ASSERT_TRUE(correr({0, 1 << 20, 0, 0}, previo, suyo, solo));
  const int kPasos = solo[0] + 1;
  ASSERT_GE(kPasos, 6);

  // The turns hand one core's worth of work from thread to thread; on one core that costs
  // far less than waking another. The mask is the test's own and is put back.
  cpu_set_t antes;
  const bool fijado = ::sched_getaffinity(0, sizeof antes, &antes) == 0;
  if (fijado) {
    cpu_set_t uno;
    CPU_ZERO(&uno);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &antes)) {
        CPU_SET(cpu, &uno);
        break;
      }
    }
    ::sched_setaffinity(0, sizeof uno, &uno);
  }
  struct Devolver {
    bool fijado;
    cpu_set_t mascara;
    ~Devolver() {
      if (fijado) ::sched_setaffinity(0, sizeof mascara, &mascara);
    }
  } devolver{fijado, antes};

  int ordenes = 0;
  for (const int primero : {0, 1}) {
    for (int a = 0; a <= kPasos; ++a) {
      for (int b = 0; b <= kPasos; ++b) {
        for (int c = 0; c <= kPasos - a; ++c) {
          const Orden orden{primero, a, b, c};
          SCOPED_TRACE(std::to_string(primero) + " takes " + std::to_string(a) + ", then " +
                       std::to_string(b) + ", then " + std::to_string(c));
          int dados[2] = {0, 0};
          if (!correr(orden, previo, suyo, dados)) return;  // one schedule's report is enough
          ++ordenes;
        }
      }
    }
  }
  EXPECT_GT(ordenes, 2 * kPasos * kPasos);
}

}  // namespace
}  // namespace juegoquiz
