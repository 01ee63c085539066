// Tests of the quiz run through the host as the game runs it, on the scene of QuizScene.h.
// Saves go to a data folder of the test's own, so tests read real datos.dat files and can
// start a second "process" on them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/achievements/LogrosScript.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "tests/support/QuizScene.h"

namespace testing_support {

// The progress record as the driver's dump shows it (game/progress/RegistroComoJson.h), as a
// JSON value that tests compare and edit.
nlohmann::ordered_json registroJson();

class QuizTest : public ::testing::Test {
 protected:
  QuizTest();
  ~QuizTest() override;

  // A new process: process-wide state back to its start values, a new host on this test's
  // data folder, the first scene load, and the frame that runs the start-ups.
  void arrancar();
  // The record as `cambiar` leaves it, then a scene reload and its start-up frame: how a test
  // starts a scene on a record without going through the save file.
  void recargarCon(const std::function<void(juegoquiz::RegistroProgreso&)>& cambiar);
  void frames(int n);
  // A public operation of GameManager invoked as a bound control would, in one frame.
  void llamar(std::string_view operacion, std::optional<std::string> argumento = std::nullopt);
  void llamarLogros(std::string_view operacion);

  host::SceneObject& objeto(std::string_view nombre) const;
  bool existe(std::string_view nombre) const { return host->find(nombre) != nullptr; }
  // The object's own shown flag, whatever its parents.
  bool activo(std::string_view nombre) const { return objeto(nombre).shownSelf(); }
  std::string texto(std::string_view etiqueta) const;
  // Every object's own shown flag by name (names are unique in this scene).
  std::map<std::string, bool> activos() const;
  // The names whose own shown flag differs between two snapshots.
  // The JSON patch from `antes` to `despues`, "[]" when they agree: short failure messages
  // for records of 150 members.
  static std::string diferencias(const nlohmann::ordered_json& antes,
                                 const nlohmann::ordered_json& despues);
  static std::set<std::string> cambiados(const std::map<std::string, bool>& antes,
                                         const std::map<std::string, bool>& despues);
  juegoquiz::GameManager& gm() const;
  juegoquiz::LogrosScript& logros() const;
  // Completed saves since the test began, across restarts of the process.
  int guardados() const { return guardadosAntes_ + guardadosDelProceso() - base_; }
  std::filesystem::path archivo() const { return carpeta.ruta() / "datos.dat"; }

  host::Registry& registry;
  host::SceneDoc escena;  // this test's copy, which it may change before arrancar()
  CarpetaTemporal carpeta;
  host::RecordingServices services;
  std::unique_ptr<host::Host> host;

 private:
  int guardadosAntes_ = 0;
  int base_ = 0;
};

}  // namespace testing_support
