// The quiz scene used by tests and benchmarks: the controller GameManager with its save
// component, the seven screens, the panels, the band marks, the star labels, the 125 x 6
// per-question objects and the achievements panel, read by the scene loader as the game reads
// its own scene.
//
// Every tick, cross and cover starts hidden, every locked icon shown, and only MenuPrincipal
// among the seven screens is shown, as in the shipped scene. The labels start with a text no
// counter can have, so a test can tell a label never written from one written with 0.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "game/progress/RegistroProgreso.h"
#include "host/Component.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"

namespace testing_support {

inline constexpr std::string_view kEtiquetaSinEscribir = "sin escribir";

// Stands in for the minigame on CanvasMiniJuego: counts the restarts it is asked for.
class MiniJuegoDoble : public host::Component {
 public:
  void ResetearVecesTocado() { ++reinicios; }
  int reinicios = 0;
};

// GameManager, LogrosScript, CargarYGuardar and MiniJuegoDoble.
void declararClasesDelQuiz(host::Registry& registry);

// The scene "JuegoQuiz" described above, as JSON: tests/progress/scenes/quiz.json with the
// 750 per-question objects and the controller's fields for them added; damage it to test the
// loader's checks.
nlohmann::json escenaDelQuizComoJson();
// The same, read and checked by the scene loader.
host::SceneDoc escenaDelQuiz(const host::Registry& registry);

// One registry of the quiz's classes and the scene read once against it, shared by every test
// of a program: reading the scene takes longer than most tests. Tests may add classes of
// their own to the registry; the scene's references to the classes stay valid.
host::Registry& clasesDelQuiz();
const host::SceneDoc& escenaDelQuizLeida();

// A fresh folder under the system's temporary folder, removed with everything in it.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

// Completed saves of the process so far (the save component's class-level count).
int guardadosDelProceso();

// A host on the quiz scene, with a data folder of its own, after its first frame; the process
// state is reset on the way in and out.
struct EscenaCargada {
  CarpetaTemporal carpeta;
  host::RecordingServices services;
  std::unique_ptr<host::Host> host;

  EscenaCargada();
  ~EscenaCargada();
  // `cambiar` edits the record, then a reload brings the scene onto it, as a start-up finds it.
  template <class F>
  void recargarCon(F cambiar) {
    cambiar(juegoquiz::registro());
    host->loadScene("JuegoQuiz");
    host->runFrame(1.0 / 60);
  }
};

}  // namespace testing_support
