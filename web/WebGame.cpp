#include "web/WebGame.h"

#include <stdexcept>

#include "game/Juego.h"
#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/Decodificador.h"
#include "game/progress/RegistroProgreso.h"
#include "host/SceneLoader.h"
#include "web/Bridge.h"
#include "web/DomKeys.h"

namespace web {

namespace {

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
  return registry;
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
      mute_(muted) {
  audio_.setMuted(muted);
  start();
}

void WebGame::switchSound() {
  mute_.toggle();
  audio_.setMuted(mute_.muted());
  jq_web_mute_changed(mute_.muted() ? 1 : 0);
}

void WebGame::start() {
  host_.reset();
  taps_ = {};
  frameClock_.forget();
  shown_.forget();
  host_ = std::make_unique<host::Host>(registry_, services_);
  host_->addScene(scene_);
  host_->loadScene(scene_.name);
}

void WebGame::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  shown_.forget();
}

void WebGame::redraw() {
  shown_.forget();
}

double WebGame::frame(double nowMs) {
  const std::optional<double> due = host_->nextWork();
  clock_.set(frameClock_.step(nowMs, host_->time(), due));
  host_->runFrame();
  // After the frame: a scene load at its end builds the icons again as the scene has them.
  mute_.show(*host_);
  draw::FrameState state;
  state.worked = due && *due <= host_->time();
  host_->buildDrawList(list_);
  state.shownChanged = shown_.changed(list_);
  if (state.shownChanged && width_ > 0 && height_ > 0)
    canvas_.draw(painter_.paint(list_, width_, height_));
  state.animating = host_->animating();
  state.time = host_->time();
  state.nextWork = host_->nextWork();
  return draw::nextFrameWish(state);
}

void WebGame::pointer(int kind, std::int64_t id, float x, float y) {
  const draw::Letterbox box = draw::Letterbox::fit(scene_.canvas, width_, height_);
  switch (kind) {
    case kWebPointerDown:
      taps_.press(id, {x, y}, box);
      break;
    case kWebPointerUp:
      if (const std::optional<host::Vec2> tap = taps_.release(id, {x, y}, box)) {
        if (mute_.tap(*host_, *tap)) switchSound();
        host_->tap(*tap);
      }
      break;
    default:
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
  if (mute_.key(*host_, *k)) switchSound();
  host_->key(*k);
  return true;
}

bool WebGame::import(std::span<const std::uint8_t> bytes, std::string& why) {
  try {
    // What the save component's load accepts, and nothing else: decoded whole before the file
    // is touched.
    juegoquiz::decodificar(bytes);
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
  try {
    // The save's own replace: a temporary file beside datos.dat, flushed and renamed over it,
    // handed to the page's storage like every save.
    juegoquiz::reemplazarArchivo(files_, savePath_, bytes);
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
  juegoquiz::reiniciarProceso();
  start();
  return true;
}

}  // namespace web
