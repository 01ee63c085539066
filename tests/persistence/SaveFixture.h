// The save component on an in-memory file system, for the tests of loading and saving: a fresh
// process before and after each test, datos.dat in a folder of its own, and the log the
// component reports to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/CargarYGuardar.h"
#include "game/progress/RegistroProgreso.h"
#include "tests/persistence/TestLog.h"
#include "tests/support/FakeFileSystem.h"

namespace juegoquiz::prueba {

inline const std::string kCarpeta = "/datos";
inline const std::string kRuta = kCarpeta + "/datos.dat";

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override { reiniciarProceso(); }
  void TearDown() override { reiniciarProceso(); }

  void cargar() { CargarYGuardar::cargarDesde(kRuta, fs, &log); }
  void guardar() { CargarYGuardar::guardarEn(kRuta, fs, &log); }
  // Temporary files of datos.dat still in the folder.
  std::vector<std::string> temporales() const { return fs.withPrefix(kRuta + ".tmp"); }

  testing_support::FakeFileSystem fs;
  LogDePrueba log;
};

}  // namespace juegoquiz::prueba
