// Every button a player can tap, on each screen of the game, clicked in the real window: the
// SDL2 window on an X server of the test's own, the game's own loop (program::playInWindow) on
// the embedded scene and a real data folder, and the click pushed into SDL's event queue at the
// window point where the button is drawn, so that it goes through the window's pump, its event
// mapping and the letterbox as a player's click does. Then what the click did is held against
// what pressing the button by name does on the same screen (a second game, without a window),
// and against what the player must see and keep.
//
// It exists because the sound button once passed every test and did nothing on screen: the
// tests called its parts, never the button. A control that shows one thing and does another,
// does nothing, or cannot be reached by a tap fails here.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend/Window.h"
#include "app/juegoquiz/SettingsFile.h"
#include "app/juegoquiz/WindowedGame.h"
#include "app/platform/DataFolderLock.h"
#include "app/platform/Settings.h"
#include "app/platform/files/PosixFileSystem.h"
#include "draw/Letterbox.h"
#include "game/Ajustes.h"
#include "game/Juego.h"
#include "game/progress/RegistroComoJson.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/SceneLoader.h"
#include "input/FrontEndLink.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"
#include "tests/window/OwnXServer.h"

// SDL reaches the system's D-Bus once, and libdbus keeps what it set up until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

namespace fs = std::filesystem;
using window_tests::keepLoadedLibrariesLoaded;
using window_tests::OwnXServer;
using Names = std::vector<std::string>;

// ---- The game ----

// The embedded scene, read once: reading it is most of what a game's start costs, and every
// game here starts from the same scene.
struct Game {
  host::Registry registry;
  host::SceneDoc scene;
};

const Game& game() {
  static const std::unique_ptr<Game> g = [] {
    auto made = std::make_unique<Game>();
    juegoquiz::declararClases(made->registry);
    input::declareFrontEndLink(made->registry);
    made->scene = host::parseScene(juegoquiz::kEscenaEnJson, "JuegoQuiz", made->registry);
    return made;
  }();
  return *g;
}

const host::ObjectDoc* findDoc(const std::vector<host::ObjectDoc>& list, std::string_view name) {
  for (const host::ObjectDoc& o : list) {
    if (o.name == name) return &o;
    if (const host::ObjectDoc* inside = findDoc(o.children, name)) return inside;
  }
  return nullptr;
}

// The answer of question 1 that is right (or a wrong one), as the scene's bindings say:
// GameManager.Respuesta("1co") for the right one, "1in" for the others.
std::string answerOfQuestion1(bool right) {
  for (int k = 1; k <= 4; ++k) {
    const std::string name = "Pregunta1Respuesta" + std::to_string(k);
    const host::ObjectDoc* doc = findDoc(game().scene.objects, name);
    if (!doc || !doc->button) continue;
    for (const host::BindingDoc& b : *doc->button)
      if (b.argument && b.argument->ends_with(right ? "co" : "in")) return name;
  }
  return "(no such answer of question 1)";
}

// What a player sees and keeps, as far as the window's game and the one without a window can
// both say.
struct Seen {
  Names drawn;  // each draw item's object, with its text, in drawing order
  std::string record;
  std::map<std::string, std::string, std::less<>> values;
  Names urls;
  Names folders;  // asked to be opened (the window), or asked for (the game without one)
  std::map<std::string, int, std::less<>> sounds;
  // Only the window has these.
  std::string settings;  // ajustes.ini as it is on disk; empty when there is none
  bool muted = false;    // the window's audio sink
};

// What is drawn of what the game shows: an object just hidden is drawn a moment longer as it
// fades (an afterimage), and is left out, so that the picture is the game's as soon as the game
// has done what it does, however long its looks take to catch up.
Names drawnItems(const host::DrawList& list) {
  Names out;
  out.reserve(list.items.size());
  for (const host::DrawItem& item : list.items) {
    if (!item.object || !item.object->shownInHierarchy()) continue;
    std::string line = item.object->name();
    if (item.kind == host::DrawItem::Kind::Text && item.text) line += " \"" + *item.text + "\"";
    out.push_back(std::move(line));
  }
  return out;
}

bool isInside(const host::SceneObject& object, const host::SceneObject& ancestor) {
  for (const host::SceneObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// Whether `object` or something inside it is in the draw list.
bool drawnIn(const host::DrawList& list, const host::SceneObject& object) {
  return std::any_of(list.items.begin(), list.items.end(), [&](const host::DrawItem& item) {
    return item.object && isInside(*item.object, object);
  });
}

bool covers(const host::Rect& outer, const host::Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- The screens ----

enum class Save {
  Fresh,     // no save yet: a first start
  LostStar,  // question 1 answered wrong: one star lost, the minigame has one to give back
};

// Stand for question 1's answers in a path, looked up in the scene when the game is played,
// and for the data folder among the texts a screen shows.
constexpr const char* kRightAnswer = "(the right answer of question 1)";
constexpr const char* kWrongAnswer = "(a wrong answer of question 1)";
constexpr const char* kDataFolder = "(the data folder)";

struct Screen {
  std::string name;
  Save save = Save::Fresh;
  Names path;     // pressed by name, one a frame from the first frame
  Names buttons;  // what a tap can reach there, in tree order
  // 0: the screen is ready once nothing moves. Else it is ready this many seconds after the
  // last press: while the hint is asked for, a spinner turns until it is revealed.
  double readyAfter = 0;
  Names shows = {};  // texts drawn there, besides
};

Names repeated(const std::string& name, int times) {
  return Names(static_cast<std::size_t>(times), name);
}

Names operator+(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The taps that make the minigame's creature burst (MiniJuegoScript starts its count there).
constexpr int kTapsToBurst = 50;

// The screens, by where the player is. Each place is a case of its own, and each of its
// screens' buttons a row of it: a case is a process under CTest, which reads the scene and opens
// a window first (about a second under the sanitizers), so the screens of a place share one.
struct Place {
  std::string name;
  std::vector<Screen> screens;
};
using testing_support::PrintTo;

std::vector<Place> places() {
  const Names menu = {
      "MenuTituloSecreto", "BotonJugar",     "BotonLogros", "BotonRecuperarEstrellas",
      "BotonMasJuegos",    "BotonTuPartida", "BotonSonido"};
  const Names level = {"BotonJugar", "BotonDificultadPrincipiante"};
  Names board;
  for (int n = 1; n <= 25; ++n) board.push_back("Pregunta" + std::to_string(n));
  board.push_back("DificultadPrincipianteVolver");
  const Names answers = {"Pregunta1Respuesta1", "Pregunta1Respuesta2", "Pregunta1Respuesta3",
                         "Pregunta1Respuesta4"};
  const Names question = level + Names{"Pregunta1"};
  const Names hint = question + Names{"Pregunta1Pista"};
  const Names minigame = {"BotonRecuperarEstrellas"};
  // clang-format off
  return {
      {"TheMenu", {
          {"Menu", Save::Fresh, {}, menu}}},
      {"TheMenusPanels", {
          {"Achievements", Save::Fresh, {"BotonLogros"}, {"ListaLogrosCerrar"}},
          {"MoreGames", Save::Fresh, {"BotonMasJuegos"},
           {"BotonQ1_Brisquel", "BotonQ2_Ondravik", "BotonQ3_Fenmora", "BotonQ4_Gastrelle",
            "BotonQ5_Ylvatto", "PanelMasJuegosCerrar"}},
          // On the desktop: where the save lives, and a way to open that folder.
          {"SavePanel", Save::Fresh, {"BotonTuPartida"},
           {"BotonAbrirCarpeta", "BotonPrivacidad", "BotonBorrarPartida", "PanelTuPartidaCerrar"}, 0,
           {"Se guarda en:", kDataFolder, "Abrir la carpeta"}},
          {"EraseConfirmation", Save::Fresh, {"BotonTuPartida", "BotonBorrarPartida"},
           {"PanelConfirmarBorrarAceptar", "PanelConfirmarBorrarCancelar"}},
          {"NothingToRecover", Save::Fresh, minigame, {"PanelNoHayEstrellasParaRecuperarAceptar"}},
          {"CompletedGame", Save::Fresh,
           repeated("MenuTituloSecreto", juegoquiz::kActivacionesDesbloqueo),
           {"PanelJuegoCompletadoAceptar"}}}},
      {"TheLevelSelector", {
          {"LevelSelector", Save::Fresh, {"BotonJugar"},
           {"BotonDificultadPrincipiante", "BotonDificultadNormal", "BotonDificultadDificil",
            "BotonDificultadMuyDificil", "BotonDificultadFanatico", "SelectorVolver"}},
          {"NotEnoughStars", Save::Fresh, {"BotonJugar", "BotonDificultadNormal"},
           {"PanelFaltanEstrellasAceptar"}}}},
      {"TheFirstLevelsBoard", {
          {"LevelBoard", Save::Fresh, level, board}}},
      {"TheFirstQuestion", {
          {"Question", Save::Fresh, question, answers + Names{"Pregunta1Volver", "Pregunta1Pista"}},
          // The result card, over the answers, and its way on.
          {"AnsweredRight", Save::Fresh, question + Names{kRightAnswer},
           {"Pantalla1BloqueadaCorrectoSiguiente", "Pregunta1Volver", "Pregunta1Pista"}, 0,
           {"¡Correcto!", "Siguiente ›"}},
          {"AnsweredWrong", Save::Fresh, question + Names{kWrongAnswer},
           {"Pantalla1BloqueadaIncorrectoSiguiente", "Pregunta1Volver", "Pregunta1Pista"}, 0,
           {"Siguiente ›"}}}},
      {"TheFirstQuestionsHint", {
          {"HintWaiting", Save::Fresh, hint, {"BotonCerrar1"}, 0.4},
          {"HintRevealed", Save::Fresh, hint,
           answers + Names{"BotonVolver1", "BotonRecuperarMonedas1"}}}},
      {"TheMinigame", {
          {"MinigameCounting", Save::LostStar, minigame,
           {"CriaturaFiguras", "BotonVolverMiniJuego"}},
          {"MinigameBurst", Save::LostStar, minigame + repeated("CriaturaFiguras", kTapsToBurst),
           {"CriaturaFiguras", "BotonCerrarMiniJuego", "BotonVolverMiniJuego"}}}},
  };
  // clang-format on
}

Names pathOf(const Screen& screen) {
  Names path = screen.path;
  for (std::string& name : path) {
    if (name == kRightAnswer) name = answerOfQuestion1(true);
    if (name == kWrongAnswer) name = answerOfQuestion1(false);
  }
  return path;
}

// Buttons whose one click is not the whole of what they do, each for a reason of the game's.
struct Unusual {
  std::string screen;
  std::string button;
  int clicks = 1;
  // Nothing seen or kept changes, but this object's sound plays again.
  std::string heardOnly;
};

Unusual unusualFor(const std::string& screen, const std::string& button) {
  static const std::vector<Unusual> list = {
      // The hidden full unlock: the menu's title, tapped kActivacionesDesbloqueo times.
      {"Menu", "MenuTituloSecreto", juegoquiz::kActivacionesDesbloqueo, ""},
      // Past the burst the creature only bursts again, to be heard (MiniJuegoScript::TocarGrub).
      {"MinigameBurst", "CriaturaFiguras", 1, "CanvasMiniJuego"},
  };
  for (const Unusual& u : list)
    if (u.screen == screen && u.button == button) return u;
  return {screen, button, 1, ""};
}

// ---- Time ----

// The game moves by the wall clock. While the test only waits for it, frames come a tenth of a
// second apart, the longest frame the window's clock gives (host::FrameClock), as on a slow
// machine: the game goes as fast, in a sixth of the frames.
constexpr double kRestingFrame = 0.1;
constexpr double kPressFrame = 1.0 / 60;
// Longer than anything the game moves or waits for after a click (the hint's reveal: 1 s).
constexpr double kMostSettling = 3;

// Idle: nothing moves and nothing is due, so that the window would wait for the player.
bool still(const host::Host& g) {
  return !g.nextWork() && !g.animating();
}

// Ready for the player's tap: nothing moves. (Work may still be due: the sound of the last
// press is let go a second later.) `fully`: idle.
bool ready(const host::Host& g, bool fully) {
  return fully ? still(g) : !g.animating();
}

// ---- The same game without a window: the oracle ----

// The screen reached by the same presses, then the button pressed by name (Host::press, as
// the driver's `press` does). Its front end answers the sound switch as the driver does and
// only notes the other requests.
class Headless {
 public:
  explicit Headless(const std::string& folder) {
    services_.dataFolder.folder = folder;
    services_.files = &platform::posixFileSystem();
    services_.frontEnd.answer = [this](std::string_view request) {
      if (request == input::kSwitchSound)
        host_->setValue(input::kMuted, host_->value(input::kMuted).empty() ? "1" : "");
    };
    host_ = std::make_unique<host::Host>(game().registry, services_.services());
    host_->setValue(input::kSaveFolder, platform::shownPath(folder));
    host_->addScene(game().scene);
    host_->loadScene(game().scene.name);
  }

  void press(const std::string& name) {
    host::SceneObject* button = nullptr;
    host_->forEach([&](host::SceneObject& o) {
      if (!button && o.name() == name && o.button() && o.shownInHierarchy()) button = &o;
    });
    if (button)
      host_->press(*button);
    else
      ADD_FAILURE() << "without a window: " << name << " is not a shown button";
    frame(kPressFrame);
  }
  // After the presses: at least one frame more (the start-ups of what they showed, and a scene
  // load they asked for), and then until ready for a tap.
  void untilReady(double after) {
    frame(kRestingFrame);
    if (after > 0)
      waitFor(after - kRestingFrame);
    else
      settle(false);
  }
  void waitFor(double seconds) {
    const double until = host_->time() + seconds;
    while (host_->time() + 1e-9 < until) frame(kRestingFrame);
  }
  void settle(bool fully = true) {
    const double until = host_->time() + kMostSettling;
    while (!ready(*host_, fully) && host_->time() < until) frame(kRestingFrame);
  }

  Seen seen() const {
    Seen s;
    s.drawn = drawnItems(list_);
    s.record = juegoquiz::registroComoJson();
    s.values = host_->values();
    s.urls = services_.urls.opened;
    for (const std::string& r : services_.frontEnd.requests)
      if (r == input::kOpenSaveFolder) s.folders.push_back(r);
    s.sounds = host_->audioCounts();
    return s;
  }

 private:
  void frame(double length) {
    host_->runFrame(length);
    host_->buildDrawList(list_);
  }

  host::RecordingServices services_;
  std::unique_ptr<host::Host> host_;
  host::DrawList list_;
};

// ---- The window ----

enum class Pointer { Mouse, Finger };

const char* nameOf(Pointer p) {
  return p == Pointer::Mouse ? "a mouse click" : "a finger's tap";
}

// What the window opens, kept instead of opened.
class KeptOpener : public program::WindowOpener {
 public:
  void open(std::string_view url) override { urls.emplace_back(url); }
  void openFolder(const std::string& path) override { folders.push_back(path); }
  Names urls;
  Names folders;
};

// One game in the window, played through the probe by steps, each until it says it is done.
// Every frame the window is woken for the next one (a resting window waits for an event), and
// it is closed after the last step.
class WindowGame {
 public:
  enum class Then { Wait, Next, NextFrame };  // Next: the next step in this same frame
  using Step = std::function<Then(const program::WindowProbe&)>;

  WindowGame(frontend::Window& window, std::string folder, Names path)
      : window_(window), folder_(std::move(folder)), path_(std::move(path)) {}

  void add(Step step) { steps_.push_back(std::move(step)); }

  // Plays until the last step; false (after a failure) when the game did not run to it.
  bool play() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    program::WindowRun run;
    run.presses = path_;
    run.window = &window_;
    run.opener = &opener;
    run.probe = [this](const program::WindowProbe& p) { onFrame(p); };
    const int code = program::playInWindow(game().registry, game().scene, folder_, run);
    // The loop ends with the frame that asked it to, and leaves the quit in the queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(next_, steps_.size()) << "the game in the window stopped before its last step";
    return code == 0 && next_ == steps_.size();
  }

  // ---- Steps ----
  // The screen is there: every press made, and then ready for a tap (`fully`: idle).
  // `after`: instead, that many seconds after the last press.
  Step untilReady(double after, bool fully) {
    return [this, after, fully](const program::WindowProbe& p) {
      // The window presses one a frame from its first frame: the last in frame path_.size().
      if (frames_ <= static_cast<long>(path_.size())) return Then::Wait;
      if (!from_) from_ = p.game.time();
      if (after > 0 ? p.game.time() < *from_ + after : !ready(p.game, fully)) return Then::Wait;
      from_.reset();
      return Then::Next;
    };
  }
  Step untilSettled() {
    return [this](const program::WindowProbe& p) {
      if (!from_) from_ = p.game.time();
      if (!still(p.game) && p.game.time() < *from_ + kMostSettling) return Then::Wait;
      from_.reset();
      return Then::Next;
    };
  }
  Step look(Seen& into) {
    return [this, &into](const program::WindowProbe& p) {
      into = seen(p);
      return Then::Next;
    };
  }
  Step inspect(std::function<void(const program::WindowProbe&)> fn) {
    return [fn = std::move(fn)](const program::WindowProbe& p) {
      fn(p);
      return Then::Next;
    };
  }
  // A click (or a finger's tap) at the centre of `name`'s rectangle, pushed as SDL events at the
  // window point where the letterbox draws it. The next step sees the frame that ran it.
  Step click(const std::string& name, Pointer pointer) {
    return [this, name, pointer](const program::WindowProbe& p) {
      const host::SceneObject* target = p.game.find(name);
      if (!target) {
        ADD_FAILURE() << "no object " << name << " to click";
        return Then::Next;
      }
      tapAt(p, target->rect().centre(), pointer);
      return Then::NextFrame;
    };
  }

  Seen seen(const program::WindowProbe& p) const {
    Seen s;
    s.drawn = drawnItems(p.drawn);
    s.record = juegoquiz::registroComoJson();
    s.values = p.game.values();
    s.urls = opener.urls;
    s.folders = opener.folders;
    s.sounds = p.game.audioCounts();
    s.settings = readFile(program::settingsPath(folder_));
    s.muted = p.window.audio().muted();
    return s;
  }

  KeptOpener opener;

 private:
  // Far beyond what any screen here takes: the game is stuck, and the test would be.
  static constexpr long kMostFrames = 1200;

  void onFrame(const program::WindowProbe& p) {
    if (++frames_ > kMostFrames && next_ < steps_.size()) {
      ADD_FAILURE() << "the game in the window never got past step " << next_ + 1;
      next_ = steps_.size() + 1;
    }
    Then then = Then::Next;
    while (next_ < steps_.size()) {
      then = steps_[next_](p);
      if (then == Then::Wait) break;
      ++next_;
      if (then == Then::NextFrame) break;
    }
    // Waiting for the game, past the presses: the next frame a resting frame later.
    if (then == Then::Wait && frames_ > static_cast<long>(path_.size()))
      SDL_Delay(static_cast<Uint32>(kRestingFrame * 1000 * 0.9));
    SDL_Event e{};
    e.type = next_ >= steps_.size() ? SDL_QUIT : SDL_USEREVENT;
    SDL_PushEvent(&e);
  }

  void tapAt(const program::WindowProbe& p, host::Vec2 canvasPoint, Pointer pointer) {
    // The letterbox the window draws with: the canvas scaled into the output's pixels, with
    // bars; window points are output pixels scaled back on a dense screen.
    const host::Vec2 out = p.window.outputSize();
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(p.window.sdlWindow(), &ww, &wh);
    const draw::Letterbox box =
        draw::Letterbox::fit(p.drawn.canvas, static_cast<int>(out.x), static_cast<int>(out.y));
    const host::Vec2 px = box.toOutput(canvasPoint);
    const Uint32 id = SDL_GetWindowID(p.window.sdlWindow());
    SDL_Event e{};
    if (pointer == Pointer::Mouse) {
      const int x = static_cast<int>(px.x * static_cast<float>(ww) / out.x);
      const int y = static_cast<int>(px.y * static_cast<float>(wh) / out.y);
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
      SDL_PushEvent(&e);
      e = {};
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e.type = type;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
      }
    } else {
      // Finger positions are fractions of the window.
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 1;
      e.tfinger.x = px.x / out.x;
      e.tfinger.y = px.y / out.y;
      e.tfinger.pressure = 1;
      e.tfinger.windowID = id;
      for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        e.type = type;
        SDL_PushEvent(&e);
      }
    }
  }

  frontend::Window& window_;
  std::string folder_;
  Names path_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  long frames_ = 0;
  std::optional<double> from_;
};

// ---- The checks ----

// A shown button that a tap at its centre cannot reach fails, with one exception: what takes
// the tap lies on a veil laid over it on purpose. A veil is an object drawn above the button
// that covers all of it and holds a control of its own that a tap can reach: a panel's dimmed
// backdrop over the screen, the card laid over a question's answers once one is chosen. A
// plain picture over a button is no veil, however large. A button is shown when it, or
// something inside it, is drawn, and no opaque picture drawn after it covers it whole (a
// screen over the one it came from).
void everyShownButtonIsReachable(const host::Host& g, const host::DrawList& list) {
  const std::vector<host::SceneObject*> reachable = g.focusableButtons();
  const auto holdsReachable = [&](const host::SceneObject& v) {
    return std::any_of(reachable.begin(), reachable.end(),
                       [&](const host::SceneObject* b) { return isInside(*b, v); });
  };
  // Where an object's items (its own and those inside it) begin and end in drawing order.
  const auto itemsOf = [&](const host::SceneObject& o) {
    std::pair<std::ptrdiff_t, std::ptrdiff_t> span{-1, -1};
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      if (!list.items[i].object || !isInside(*list.items[i].object, o)) continue;
      if (span.first < 0) span.first = static_cast<std::ptrdiff_t>(i);
      span.second = static_cast<std::ptrdiff_t>(i);
    }
    return span;
  };
  g.forEach([&](host::SceneObject& button) {
    if (!button.button()) return;
    const auto [first, last] = itemsOf(button);
    if (first < 0) return;
    bool visible = false;
    for (std::ptrdiff_t i = first; i <= last; ++i) {
      const host::DrawItem& item = list.items[static_cast<std::size_t>(i)];
      visible = visible || (isInside(*item.object, button) && item.color.a > 0.01f);
    }
    if (!visible) return;
    for (std::size_t i = static_cast<std::size_t>(last) + 1; i < list.items.size(); ++i) {
      const host::DrawItem& item = list.items[i];
      if (item.kind == host::DrawItem::Kind::Image && item.color.a >= 0.99f &&
          covers(item.rect, button.rect()))
        return;  // under an opaque picture: not shown
    }
    const host::Vec2 centre = button.rect().centre();
    const host::SceneObject* receiver = g.tapReceiver(centre);
    if (receiver == &button) return;
    const host::SceneObject* hit = g.hitTest(centre);
    for (const host::SceneObject* v = hit; v; v = v->parent())
      if (covers(v->rect(), button.rect()) && itemsOf(*v).first > last && holdsReachable(*v))
        return;
    ADD_FAILURE() << button.name() << " is shown, but a tap at its centre reaches "
                  << (receiver ? receiver->name() : std::string("nothing")) << " (it hits "
                  << (hit ? hit->name() : std::string("nothing"))
                  << "), and no veil laid over it on purpose holds that";
  });
}

Names focusableNames(const host::Host& g) {
  Names names;
  for (const host::SceneObject* b : g.focusableButtons()) names.push_back(b->name());
  return names;
}

// What a player sees or keeps changed between `before` and `after` (sounds aside: every
// button's click sound plays whatever the button does).
bool playerSeesAChange(const Seen& before, const Seen& after) {
  return before.drawn != after.drawn || before.record != after.record ||
         before.values != after.values || before.urls != after.urls ||
         before.folders != after.folders || before.settings != after.settings ||
         before.muted != after.muted;
}

// Draw lists are long; a failure names the first place they part.
std::string firstDifference(const Names& a, const Names& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const auto at = [&](const Names& n) { return i < n.size() ? n[i] : std::string("(the end)"); };
  return "item " + std::to_string(i) + " is " + at(a) + " after the click, " + at(b) +
         " after pressing by name";
}

// The record is long; a failure names the members that differ.
std::string recordDifference(const std::string& clicked, const std::string& byName) {
  const auto a = nlohmann::json::parse(clicked, nullptr, false);
  const auto b = nlohmann::json::parse(byName, nullptr, false);
  if (!a.is_object() || !b.is_object()) return clicked + " / " + byName;
  std::string out;
  for (const auto& [key, value] : b.items())
    if (!a.contains(key) || a[key] != value)
      out += key + ": " + (a.contains(key) ? a[key].dump() : "(none)") + " after the click, " +
             value.dump() + " after pressing by name; ";
  return out;
}

bool drawnObject(const Names& drawn, const std::string& name) {
  return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& line) {
    return line == name || line.starts_with(name + " \"");
  });
}

// "Object/SetActive(true)" (shown) or "Object/SetActive(false)" (hidden).
bool setsActive(const host::Binding& binding, bool shown) {
  return binding.request.empty() && binding.componentClass.empty() &&
         binding.operation == "SetActive" && binding.argument == (shown ? "true" : "false");
}

int soundsOf(const Seen& s, const std::string& object) {
  const auto it = s.sounds.find(object);
  return it == s.sounds.end() ? 0 : it->second;
}

// ---- The test ----

class EveryButton : public ::testing::TestWithParam<Place> {
 protected:
  static void SetUpTestSuite() {
    xServer_ = std::make_unique<OwnXServer>();
    skipped_ = xServer_->start();
    if (!skipped_.empty()) return;
    window_tests::sdlOnOwnXServer(*xServer_);
    frontend::WindowOptions options;
    // Not the canvas's shape: the letterbox has bars, and canvas units are not pixels.
    options.place = frontend::PixelBox{40, 60, 300, 460};
    options.log = [](std::string_view line) { windowLines_.emplace_back(line); };
    window_ = frontend::openWindow(options);
    if (!window_) {
      skipped_ = "no window: " + (windowLines_.empty() ? std::string("?") : windowLines_[0]);
      return;
    }
    keepLoadedLibrariesLoaded();
    game();
  }
  static void TearDownTestSuite() {
    window_.reset();
    xServer_.reset();
  }
  void SetUp() override {
    if (!skipped_.empty()) GTEST_SKIP() << "no X server for the window: " << skipped_;
  }

  // A fresh data folder holding what `save` says, at the same path for every game of a case,
  // so that both games show the same folder.
  void freshFolder(Save save) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (save == Save::LostStar) fs::copy_file(lostStarSave(), folder_ / "datos.dat");
    // Where the window already is, and the sound on: the file changes only when the game
    // changes it.
    const frontend::PixelBox box = window_->place();
    platform::Settings settings;
    settings.window = platform::WindowBox{box.x, box.y, box.w, box.h};
    settings.muted = false;
    std::ofstream(program::settingsPath(folder_.string())) << platform::formatSettings(settings);
    juegoquiz::reiniciarProceso();  // a new game: a new process
  }

  // datos.dat after question 1 was answered wrong, made once by the game itself.
  fs::path lostStarSave() {
    const fs::path saved = scratch_ / "lost-star" / "datos.dat";
    if (fs::exists(saved)) return saved;
    fs::create_directories(saved.parent_path());
    juegoquiz::reiniciarProceso();
    Headless g(saved.parent_path().string());
    for (const std::string& name :
         Names{"BotonJugar", "BotonDificultadPrincipiante", "Pregunta1", answerOfQuestion1(false)})
      g.press(name);
    g.settle();
    EXPECT_NE(g.seen().record.find("\"EstrellasPerdidas\":1"), std::string::npos)
        << g.seen().record;
    return saved;
  }

  // The screen reached without a window, then the button pressed by name.
  Seen pressedByName(const Screen& screen, const Unusual& how) {
    freshFolder(screen.save);
    Headless g(folder_.string());
    for (const std::string& name : pathOf(screen)) g.press(name);
    g.untilReady(screen.readyAfter);
    for (int i = 0; i < how.clicks; ++i) {
      g.press(how.button);
      g.settle();
    }
    return g.seen();
  }

  void clickInTheWindow(const Screen& screen, const std::string& name, Pointer pointer,
                        const Seen& byName, bool checkTheScreen);
  void soundSwitchesAndIsRemembered(const Screen& screen);

  static inline std::unique_ptr<OwnXServer> xServer_;
  static inline std::unique_ptr<frontend::Window> window_;
  static inline std::string skipped_;
  static inline Names windowLines_;
  testing_support::ScratchFolder scratch_;
  fs::path folder_ = scratch_ / "datos";
};

void EveryButton::clickInTheWindow(const Screen& screen, const std::string& name, Pointer pointer,
                                   const Seen& byName, bool checkTheScreen) {
  const Unusual how = unusualFor(screen.name, name);
  freshFolder(screen.save);
  WindowGame play(*window_, folder_.string(), pathOf(screen));
  Seen before, after;
  Names stillDrawn;
  // The screen's own checks need its picture still; a click needs only the game ready.
  play.add(play.untilReady(screen.readyAfter, checkTheScreen));
  play.add(play.inspect([&](const program::WindowProbe& p) {
    const Names reachable = focusableNames(p.game);
    if (checkTheScreen) {
      EXPECT_EQ(reachable, screen.buttons) << "the buttons a tap can reach on " << screen.name;
      everyShownButtonIsReachable(p.game, p.drawn);
      for (const std::string& text : screen.shows) {
        const std::string shown =
            text == kDataFolder ? platform::shownPath(folder_.string()) : text;
        EXPECT_TRUE(std::any_of(
            p.drawn.items.begin(), p.drawn.items.end(),
            [&](const host::DrawItem& item) { return item.text && *item.text == shown; }))
            << "\"" << shown << "\" is not drawn on " << screen.name;
      }
    }
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), name), reachable.end())
        << "a tap cannot reach " << name << " here";
  }));
  play.add(play.look(before));
  for (int i = 0; i < how.clicks; ++i) {
    play.add(play.click(name, pointer));
    // (c) In the frame that ran the click, what its bindings show is drawn. (It may go again
    // later, by the game's own doing: the hint's spinner once the hint is revealed.)
    if (i == 0)
      play.add(play.inspect([&](const program::WindowProbe& p) {
        const host::SceneObject* b = p.game.find(name);
        if (!b || !b->button()) return;
        for (const host::Binding& binding : b->button()->bindings) {
          const host::SceneObject* target = binding.target.get();
          if (setsActive(binding, true) && !(target && drawnIn(p.drawn, *target)))
            ADD_FAILURE() << binding.describe() << ": not drawn in the frame of the click";
        }
      }));
    play.add(play.untilSettled());
  }
  // (c) Once the game has settled, what its bindings hide is not drawn.
  play.add(play.inspect([&](const program::WindowProbe& p) {
    const host::SceneObject* b = p.game.find(name);
    if (!b || !b->button()) return;
    for (const host::Binding& binding : b->button()->bindings) {
      const host::SceneObject* target = binding.target.get();
      if (setsActive(binding, false) && target && drawnIn(p.drawn, *target))
        stillDrawn.push_back(binding.describe());
    }
  }));
  play.add(play.look(after));
  if (!play.play()) return;
  after.settings = readFile(program::settingsPath(folder_.string()));  // as the window left it

  // (a) The click does what pressing the button by name does.
  EXPECT_TRUE(after.drawn == byName.drawn) << firstDifference(after.drawn, byName.drawn);
  EXPECT_TRUE(after.record == byName.record) << recordDifference(after.record, byName.record);
  EXPECT_EQ(after.values, byName.values) << "the front end's values";
  EXPECT_EQ(after.urls, byName.urls) << "the addresses opened";
  EXPECT_EQ(after.folders.size(), byName.folders.size())
      << "folders opened by the window, against folders asked for by the game without one";
  EXPECT_EQ(after.sounds, byName.sounds) << "the sounds played";

  // (b) It changes something the player sees or keeps.
  if (how.heardOnly.empty()) {
    EXPECT_TRUE(playerSeesAChange(before, after))
        << "the click changed nothing a player sees or keeps";
  } else {
    EXPECT_FALSE(playerSeesAChange(before, after)) << "more than heard now: see unusualFor";
    EXPECT_GT(soundsOf(after, how.heardOnly), soundsOf(before, how.heardOnly))
        << how.heardOnly << " is not heard again";
  }

  // (c) The rest of what its bindings promise.
  EXPECT_TRUE(stillDrawn.empty()) << "still drawn once settled: "
                                  << ::testing::PrintToString(stillDrawn);
  const host::ObjectDoc* doc = findDoc(game().scene.objects, name);
  ASSERT_TRUE(doc && doc->button) << name;
  for (const host::BindingDoc& binding : *doc->button) {
    if (binding.request.empty()) continue;
    if (binding.request == input::kSwitchSound) {
      EXPECT_NE(before.values.contains(input::kMuted), after.values.contains(input::kMuted))
          << "request(switchSound): the scene is not told the sound switched";
      EXPECT_NE(before.muted, after.muted) << "request(switchSound): the sound did not switch";
    } else if (binding.request == input::kOpenSaveFolder) {
      EXPECT_EQ(after.folders, Names{folder_.string()})
          << "request(openSaveFolder): the data folder should be opened";
    } else {
      ADD_FAILURE() << "request(" << binding.request << "): the window answers no such request, "
                    << "yet a tap reaches the control that makes it";
    }
  }
}

// The sound button once switched nothing: what the player sees, hears and keeps, twice over,
// the second time in a new game that starts from what the first one kept.
void EveryButton::soundSwitchesAndIsRemembered(const Screen& screen) {
  const auto icons = [](const Seen& s) {
    return std::string(drawnObject(s.drawn, "IconoSonido") ? "IconoSonido " : "") +
           (drawnObject(s.drawn, "IconoSilencio") ? "IconoSilencio" : "");
  };
  freshFolder(screen.save);
  for (const bool off : {true, false}) {
    SCOPED_TRACE(off ? "the first click: the sound goes off"
                     : "the second click, in the next game: the sound comes back");
    juegoquiz::reiniciarProceso();
    WindowGame play(*window_, folder_.string(), pathOf(screen));
    Seen before, after;
    play.add(play.untilReady(screen.readyAfter, false));
    play.add(play.look(before));
    play.add(play.click("BotonSonido", Pointer::Mouse));
    play.add(play.untilSettled());
    play.add(play.look(after));
    if (!play.play()) return;
    EXPECT_EQ(icons(before), off ? "IconoSonido " : "IconoSilencio") << "the icon at the start";
    EXPECT_EQ(icons(after), off ? "IconoSilencio" : "IconoSonido ") << "the icon after the click";
    EXPECT_EQ(after.muted, off) << "the window's sound is " << (after.muted ? "off" : "on");
    std::string why;
    const auto kept =
        platform::parseSettings(readFile(program::settingsPath(folder_.string())), why);
    ASSERT_TRUE(kept) << why;
    EXPECT_EQ(kept->muted, std::optional<bool>(off)) << "ajustes.ini once the window closed";
  }
}

// Every button is clicked with the mouse. A finger's tap differs only in the window's event
// mapping (a position as a fraction of the window, a finger's id, no hover once lifted), so it
// taps the first button of every screen, which lands it on every layout, and the sound button:
// a tap on every button as well would be 60 more games in the window, a third more of this
// test's time.
bool fingerToo(const Screen& screen, const std::string& button) {
  return button == screen.buttons.front() || button == "BotonSonido";
}

TEST_P(EveryButton, DoesInTheWindowWhatPressingItByNameDoes) {
  for (const Screen& screen : GetParam().screens) {
    bool first = true;
    for (const std::string& button : screen.buttons) {
      SCOPED_TRACE(screen.name + "/" + button);
      const Seen byName = pressedByName(screen, unusualFor(screen.name, button));
      for (const Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
        if (pointer == Pointer::Finger && !fingerToo(screen, button)) continue;
        SCOPED_TRACE(nameOf(pointer));
        clickInTheWindow(screen, button, pointer, byName, first);
        first = false;
        if (HasFatalFailure()) return;
      }
      if (button == "BotonSonido") soundSwitchesAndIsRemembered(screen);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, EveryButton, ::testing::ValuesIn(places()),
                         testing_support::caseName<Place>);

}  // namespace
