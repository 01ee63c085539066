#include "web/WebGame.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "game/Juego.h"
#include "game/persistence/Decodificador.h"
#include "game/progress/RegistroProgreso.h"
#include "game/progress/TiposDeRespuesta.h"
#include "host/SceneLoader.h"
#include "host/files/WholeFiles.h"
#include "input/FrontEndLink.h"
#include "web/Bridge.h"
#include "web/DomKeys.h"

namespace web {

namespace {

// How long a notice stays (an export done, an import refused), in the page's milliseconds.
constexpr double kNoticeMs = 6000;

// A font is a few hundred kilobytes (the page's are cut to a tenth of that).
constexpr std::size_t kMostFontBytes = std::size_t{64} << 20;

draw::Font readFace(host::FileSystem& files, const std::string& path) {
  host::FileBytes bytes = files.readWhole(path, kMostFontBytes);
  if (bytes.size() > kMostFontBytes) throw std::runtime_error(path + " is too large for a font");
  return draw::Font(std::vector<unsigned char>(bytes.begin(), bytes.end()), path);
}

draw::Fonts readFonts(host::FileSystem& files, const std::string& folder) {
  return {readFace(files, folder + "/DejaVuSans.ttf"),
          readFace(files, folder + "/DejaVuSans-Bold.ttf")};
}

host::Registry& declared(host::Registry& registry) {
  juegoquiz::declararClases(registry);
  input::declareFrontEndLink(registry);
  return registry;
}

int answered(const juegoquiz::DatosAGuardar& d) {
  int n = 0;
  for (const juegoquiz::CodigoResultado& c : d.CorrectaIncorrecta)
    if (juegoquiz::tieneCodigo(c, juegoquiz::kCorrecta) ||
        juegoquiz::tieneCodigo(c, juegoquiz::kIncorrecta))
      ++n;
  return n;
}

// "12 ★ y 15 preguntas respondidas", said of a save.
std::string summary(const juegoquiz::DatosAGuardar& d) {
  const int n = answered(d);
  return std::to_string(d.EstrellasGanadas) + " ★ y " + std::to_string(n) +
         (n == 1 ? " pregunta respondida" : " preguntas respondidas");
}

}  // namespace

WebGame::WebGame(std::string dataFolder, std::string fontFolder, bool muted)
    : folder_(std::move(dataFolder)),
      audio_(log_),
      files_(posix_, [](const std::string& path) { jq_web_persist(path.c_str()); }),
      services_{&log_, &clock_, &rate_, &folder_, &links_, &audio_, &files_},
      scene_(
          host::parseScene(juegoquiz::kEscenaEnJson, "(embedded JuegoQuiz)", declared(registry_))),
      savePath_(folder_.path() + "/datos.dat"),
      painter_(readFonts(posix_, fontFolder)),
      muted_(muted) {
  services_.frontEnd = this;
  audio_.setMuted(muted);
  values_[std::string(input::kSaveTransfer)] = "1";
  if (muted) values_[std::string(input::kMuted)] = "1";
  start();
}

void WebGame::switchSound() {
  muted_ = !muted_;
  audio_.setMuted(muted_);
  setValue(input::kMuted, muted_ ? "1" : "");
  jq_web_mute_changed(muted_ ? 1 : 0);
}

void WebGame::start() {
  host_.reset();
  taps_ = {};
  frameClock_.forget();
  shown_.forget();
  host_ = std::make_unique<host::Host>(registry_, services_);
  for (const auto& [name, text] : values_) host_->setValue(name, text);
  host_->setWide(wide());
  host_->addScene(scene_);
  host_->loadScene(scene_.name);
}

void WebGame::restart() {
  // Called from the page between frames, never from inside the host's own frame (an import's
  // yes comes from there, so it waits for the frame's end instead).
  restartPending_ = false;
  juegoquiz::reiniciarProceso();
  start();
}

void WebGame::setValue(std::string_view name, std::string text) {
  if (name == input::kNotice) noticeSince_.reset();  // timed afresh from the next frame
  if (text.empty())
    values_.erase(std::string(name));
  else
    values_[std::string(name)] = text;
  host_->setValue(name, std::move(text));
}

void WebGame::request(std::string_view name) {
  if (name == input::kSwitchSound) {
    switchSound();
  } else if (name == input::kConfirmImport) {
    confirmImport();
  } else if (name == input::kCancelImport) {
    offered_.reset();
    setValue(input::kImportOffer, "");
  } else if (name == input::kExportSave || name == input::kImportSave || name == input::kUpdate) {
    // The page's: a download, the file picker, the new version's start. The tap that asked is
    // still being handled, so the browser lets the page do them.
    jq_web_request(std::string(name).c_str());
  }
}

void WebGame::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  host_->setWide(wide());
  shown_.forget();
}

bool WebGame::wide() const {
  return draw::suitsWide({static_cast<float>(width_ - insets_.left - insets_.right),
                          static_cast<float>(height_ - insets_.top - insets_.bottom)});
}

void WebGame::setInsets(draw::Insets insets) {
  insets_ = insets;
  host_->setWide(wide());
  shown_.forget();
}

void WebGame::redraw() {
  shown_.forget();
}

double WebGame::frame(double nowMs) {
  const std::optional<double> due = host_->nextWork();
  clock_.set(frameClock_.step(nowMs, host_->time(), due));
  host_->runFrame();
  if (restartPending_) {
    restartPending_ = false;
    juegoquiz::reiniciarProceso();
    start();
  }
  host::FrameState state;
  state.worked = due && *due <= host_->time();
  host_->buildDrawList(list_);
  state.shownChanged = shown_.changed(list_);
  if (state.shownChanged && width_ > 0 && height_ > 0)
    canvas_.draw(painter_.paint(list_, width_, height_, insets_));
  state.animating = host_->animating();
  state.time = host_->time();
  state.nextWork = host_->nextWork();
  return noticeTimed(nowMs, host::nextFrameWish(state));
}

double WebGame::noticeTimed(double nowMs, double wish) {
  if (host_->value(input::kNotice).empty()) return wish;
  if (!noticeSince_) noticeSince_ = nowMs;
  const double left = *noticeSince_ + kNoticeMs - nowMs;
  if (left <= 0) {
    setValue(input::kNotice, "");
    return 0;  // drawn without it at the next refresh
  }
  return wish < 0 ? std::ceil(left) : std::min(wish, std::ceil(left));
}

std::string WebGame::drawn() const {
  std::string names;
  const host::SceneObject* last = nullptr;
  std::set<const host::SceneObject*> seen;
  for (const host::DrawItem& item : list_.items) {
    if (item.object == nullptr || item.object == last || !seen.insert(item.object).second) continue;
    last = item.object;
    names += item.object->name();
    names += '\n';
  }
  return names;
}

void WebGame::pointer(int kind, std::int64_t id, float x, float y) {
  const draw::Letterbox box = draw::Letterbox::fit(host_->canvas(), width_, height_, insets_);
  // Where the pointer is, for the looks of buttons; outside the canvas nothing is hovered.
  const host::Vec2 onCanvas = box.toCanvas({x, y}).value_or(host::Vec2{-1, -1});
  switch (kind) {
    case kWebPointerMove:
      host_->pointerMove(onCanvas);
      break;
    case kWebPointerDown:
      host_->pointerDown(onCanvas);
      taps_.press(id, {x, y}, box);
      break;
    case kWebPointerUp:
      host_->pointerUp(onCanvas);
      if (const std::optional<host::Vec2> tap = taps_.release(id, {x, y}, box)) host_->tap(*tap);
      break;
    default:
      host_->pointerUp({-1, -1});
      taps_.cancel(id);
      break;
  }
}

bool WebGame::key(std::string_view name, int modifiers) {
  if (domMuteKey(name, modifiers)) {
    switchSound();
    return true;
  }
  const std::optional<host::Key> k = domKey(name, modifiers);
  if (!k) return false;
  host_->key(*k);
  return true;
}

bool WebGame::back() {
  if (host_->backButton() == nullptr) return false;
  host_->key(host::Key::Escape);
  return true;
}

bool WebGame::import(std::span<const std::uint8_t> bytes, std::string& why) {
  juegoquiz::DatosAGuardar file;
  try {
    // What the save component's load accepts, and nothing else: decoded whole before anything
    // is offered, let alone replaced.
    file = juegoquiz::decodificar(bytes);
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
  offered_.emplace(bytes.begin(), bytes.end());
  const juegoquiz::DatosAGuardar now(juegoquiz::registro());
  setValue(input::kImportOffer, "El archivo tiene " + summary(file) +
                                    ".\nReemplazará tu partida: " + summary(now) + ".");
  return true;
}

void WebGame::confirmImport() {
  if (!offered_) return;
  const std::vector<std::uint8_t> bytes = std::move(*offered_);
  offered_.reset();
  setValue(input::kImportOffer, "");
  try {
    // The replace every save takes: a temporary file beside datos.dat, flushed and renamed over
    // it, handed to the page's storage like every save.
    host::replaceWhole(files_, savePath_, bytes);
  } catch (const std::exception& e) {
    log_.write("import: " + savePath_ + " not replaced: " + e.what());
    setValue(input::kNotice, "No se ha podido importar la partida. Tu partida sigue como estaba.");
    return;
  }
  log_.write("import: " + savePath_ + " replaced; the game starts again on it");
  setValue(input::kNotice, "Partida importada: el juego empieza de nuevo con ella.");
  // The yes came from a control, inside the host's frame: the host goes once that frame ends.
  restartPending_ = true;
}

}  // namespace web
