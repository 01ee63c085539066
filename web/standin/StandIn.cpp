// THE STAND-IN ENTRY POINT of the browser build, to be replaced by the real one (the host, the
// game and the shared drawing) once they compile with em++. It implements the whole of
// web/Bridge.h with a toy: a big button that counts taps (shown in seven-segment digits, with a
// sound and a ring that grows from the finger), buttons that export and import the save and
// open a link, and a square that shows whether the last save is kept. The count lives in
// DATA_DIR/datos.dat, replaced whole through a temporary file as the game replaces its save,
// and handed to the page's storage after every replace.
//
// Every entry point catches what C++ throws and writes it to the log, and the page goes on, as
// the desktop's host does with a failing component.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "web/Bridge.h"
#include "web/standin/Placeholder.h"

namespace standin {
namespace {

constexpr int kMaxCount = 9999;  // four digits
// Milliseconds on the clock that jq_frame receives, from the tap to the last trace of its ring.
constexpr double kRingMs = 300;
// In canvas units, not screen pixels, so the tolerance scales with the picture. A finger that
// moved (12, 16) went 20 and still taps; (18, 24) is 30 and does not.
constexpr float kTapSlop = 24;
// saveBytes writes this and parseSave demands it byte for byte, so changing it makes older saves
// unreadable.
constexpr std::string_view kSaveHeader = "juegoquiz stand-in\ntaps ";

const Rect kTapButton{70, 250, 400, 300};
const Rect kExportButton{70, 780, 190, 80};
const Rect kImportButton{280, 780, 190, 80};
const Rect kLinkButton{70, 880, 400, 60};
const Rect kStatusSquare{480, 15, 40, 40};
// Four digits with three gaps of 20, centred on x = 270, the middle of the tap button. drawFrame
// repeats the 20 in its step, so the two must change together.
constexpr float kDigitsX = 270 - (4 * kDigitWidth + 3 * 20) / 2;
constexpr float kDigitsY = 610;

struct Label {
  // Names the label's bitmap in both the upload and the draw, so it must be unique; id 1 is also
  // the one drawn in gold.
  int id;
  std::string text;
  Rect box;  // centred in it
};
const std::vector<Label> kLabels = {
    {1, "JUEGOQUIZ", {20, 15, 300, 40}}, {2, "TOCA", {70, 470, 400, 60}},
    {3, "EXPORTAR", kExportButton},      {4, "IMPORTAR", kImportButton},
    {5, "ENLACE", kLinkButton},
};

struct State {
  std::string dataDir = "/data";
  int width = 0, height = 0;
  // Maps between canvas and output. Made again by each jq_resize; both drawing and pointer hits go
  // through it.
  Letterbox box;
  int count = 0;
  int bitmapPixel = 0;                             // the font pixel the label bitmaps were made at
  std::map<int, std::pair<int, int>> bitmapSizes;  // label id -> width, height in pixels
  // Starts true so that the first frame draws. Whatever changes the picture sets it, and jq_frame
  // clears it only after drawFrame has returned.
  bool dirty = true;
  int storage = kWebSaved;
  double now = 0;
  // Time of the tap that started the ring, or -1 when there is none; tests are for >= 0, since 0
  // is a valid time.
  double ringStart = -1;
  float ringX = 0, ringY = 0;
  // Holds only where each finger went down; an entry lives until the next event of that id that is
  // not a down.
  std::map<int, std::pair<float, float>> presses;  // pointer id -> canvas point
};
State state;

void log(std::string_view line) {
  // The precision argument bounds the print, because a string_view need not end in a NUL.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::string savePath() {
  return state.dataDir + "/datos.dat";
}

// Accepts exactly what saveBytes can write, give or take leading zeros: the header, a number from
// 0 to kMaxCount and one final newline. "taps 42\n" under the header gives 42; "42 \n" fails
// because from_chars stops at the space, and 10000 fails the range.
std::optional<int> parseSave(std::string_view bytes) {
  if (bytes.substr(0, kSaveHeader.size()) != kSaveHeader) return std::nullopt;
  bytes.remove_prefix(kSaveHeader.size());
  if (bytes.empty() || bytes.back() != '\n') return std::nullopt;
  bytes.remove_suffix(1);
  int n = -1;
  auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), n);
  if (error != std::errc{} || end != bytes.data() + bytes.size() || n < 0 || n > kMaxCount) {
    return std::nullopt;
  }
  return n;
}

std::string saveBytes(int count) {
  return std::string(kSaveHeader) + std::to_string(count) + "\n";
}

// Whole or not at all: a temporary file, then a rename over the old one.
bool replaceSave(const std::string& bytes) {
  const std::string temporary = savePath() + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) {
    log("stand-in: cannot save: cannot create " + temporary);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The order matters: fclose comes first so the file is closed whatever happened, and it can
  // itself report a failed flush. The rename runs only when every byte went out, so a failure up
  // to there leaves the old save untouched.
  if (std::fclose(f) != 0 || !written || std::rename(temporary.c_str(), savePath().c_str()) != 0) {
    std::remove(temporary.c_str());
    log("stand-in: cannot save " + savePath());
    return false;
  }
  jq_web_persist(savePath().c_str());
  return true;
}

// A missing file is a normal first run and gives 0 silently; an unreadable format also gives 0 but
// is logged. The file itself is left alone until the next replaceSave.
void loadSave() {
  std::ifstream in(savePath(), std::ios::binary);
  if (!in) {
    state.count = 0;
    return;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (auto n = parseSave(bytes.str())) {
    state.count = *n;
  } else {
    log("stand-in: " + savePath() + " is not a stand-in save; starting from 0");
    state.count = 0;
  }
}

void checkFonts() {
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    const std::string path = std::string("/assets/fonts/") + name;
    // Opened at the end so that tellg gives the size; the seek back is then needed before reading
    // the first bytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
      log(std::string("stand-in: font missing: ") + path);
      continue;
    }
    const auto size = static_cast<long long>(in.tellg());
    in.seekg(0);
    char magic[4] = {};
    in.read(magic, 4);
    // The explicit length of 4 is needed: built from the literal alone, the view would stop at its
    // leading NUL and be empty.
    const bool ttf = std::string_view(magic, 4) == std::string_view("\0\1\0\0", 4);
    log(std::string("stand-in: font ") + name + " " + std::to_string(size) + " bytes" +
        (ttf ? "" : " (not a TrueType file)"));
  }
}

void defineClips() {
  const int rate = jq_web_audio_sample_rate();
  // One eleventh of a second: 4009 samples at 44100 Hz. By then the decay has brought the tone to
  // under 2% of its start, so it ends without an audible click.
  std::vector<float> pop(static_cast<std::size_t>(rate / 11));
  for (std::size_t i = 0; i < pop.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    pop[i] = static_cast<float>(0.4 * std::sin(6.2831853 * 660 * t) * std::exp(-t * 45));
  }
  jq_web_clip_define("toque", pop.data(), static_cast<int>(pop.size()), rate);
}

void uploadLabels() {
  // Three output pixels per font pixel at scale 1, never under 1. Scale 1.5 gives 4.5, which
  // rounds to 5.
  const int pixel = std::max(1, static_cast<int>(std::lround(state.box.scale * 3)));
  // The bitmaps depend only on this size, so most frames stop here. As the size is at least 1, a
  // stored 0 always forces a new upload.
  if (pixel == state.bitmapPixel) return;
  state.bitmapPixel = pixel;
  for (const Label& label : kLabels) {
    const Bitmap b = blockText(label.text, pixel);
    jq_web_bitmap_upload(label.id, b.width, b.height, b.alpha.data());
    state.bitmapSizes[label.id] = {b.width, b.height};
  }
}

void drawFrame() {
  const WebColour background = rgb(0.09f, 0.11f, 0.20f), bar = rgb(0.14f, 0.17f, 0.32f);
  const WebColour green = rgb(0.28f, 0.78f, 0.45f), blue = rgb(0.26f, 0.47f, 0.86f);
  const WebColour slate = rgb(0.22f, 0.27f, 0.46f), white = rgb(1, 1, 1);
  const WebColour gold = rgb(0.98f, 0.78f, 0.22f), unlit = rgb(0.16f, 0.20f, 0.36f);
  const WebColour statusColour = state.storage == kWebSaved         ? green
                                 : state.storage == kWebSavePending ? gold
                                                                    : rgb(0.93f, 0.33f, 0.33f);
  // Must come before the label loop below, which reads the sizes stored here.
  uploadLabels();
  jq_web_draw_begin(packed(rgb(0, 0, 0)));
  Painter p(state.box);
  p.rect({0, 0, kCanvasWidth, kCanvasHeight}, background);
  p.rect({0, 0, kCanvasWidth, 70}, bar);
  p.rect(kStatusSquare, statusColour);
  p.rect(kTapButton, green);
  p.disc(270, 380, 70, white, rgb(0.98f, 0.78f, 0.22f, 0.6f));
  for (Rect r : {kExportButton, kImportButton}) p.rect(r, blue);
  p.rect(kLinkButton, slate);
  for (int i = 0; i < 4; ++i) {
    int digit = state.count;
    // Drops the digits to the right of position i. For 1234 and i = 1 it divides twice, leaving
    // 12, and the remainder by 10 is 2. A count of 42 shows as 0042.
    for (int k = 3; k > i; --k) digit /= 10;
    drawDigit(p, kDigitsX + static_cast<float>(i) * (kDigitWidth + 20), kDigitsY, digit % 10, white,
              unlit);
  }
  if (state.ringStart >= 0) {
    const float t =
        static_cast<float>(std::clamp((state.now - state.ringStart) / kRingMs, 0.0, 1.0));
    // Grows and fades together: at 150 ms t is 0.5, the radii are 45 and 57 and the opacity is
    // 0.4.
    p.ring(state.ringX, state.ringY, 10 + 70 * t, 22 + 70 * t, rgb(1, 1, 1, 0.8f * (1 - t)));
  }
  // Sends out the painter's shapes before the labels, which have to land on top of the buttons.
  p.flush();
  for (const Label& label : kLabels) {
    const auto [w, h] = state.bitmapSizes[label.id];
    const Rect o = state.box.toOutput(label.box);
    // Centres the bitmap in its box, then rounds to a whole output pixel, since the bitmap was
    // made at its final size.
    const auto x = static_cast<int>(std::lround(o.x + (o.w - static_cast<float>(w)) / 2));
    const auto y = static_cast<int>(std::lround(o.y + (o.h - static_cast<float>(h)) / 2));
    jq_web_bitmap_draw(label.id, x, y, packed(label.id == 1 ? gold : white));
  }
  jq_web_draw_end();
}

// Takes canvas coordinates; jq_pointer and jq_key both end up here.
void tap(float x, float y) {
  if (kTapButton.contains(x, y)) {
    // Stays at 9999 once there, keeping the count within the four digits drawn and the range
    // parseSave accepts.
    state.count = std::min(kMaxCount, state.count + 1);
    // The time of the latest frame, as input events bring no time of their own.
    state.ringStart = state.now;
    state.ringX = x;
    state.ringY = y;
    jq_web_clip_play("toque");
    replaceSave(saveBytes(state.count));
  } else if (kExportButton.contains(x, y)) {
    jq_web_export_file(savePath().c_str());
  } else if (kImportButton.contains(x, y)) {
    // Only asks for a file; its bytes arrive separately through jq_import.
    jq_web_import_file();
  } else if (kLinkButton.contains(x, y)) {
    jq_web_open_url("https://juegoquiz.example.org/privacidad");
  }
  state.dirty = true;
}

template <class R, class F>
R guarded(const char* what, F&& f, R otherwise) {
  try {
    return f();
  } catch (const std::exception& e) {
    log(std::string("stand-in: ") + what + " failed: " + e.what());
  } catch (...) {
    log(std::string("stand-in: ") + what + " failed");
  }
  return otherwise;
}

template <class F>
void guarded(const char* what, F&& f) {
  guarded(
      what,
      [&] {
        f();
        return 0;
      },
      0);
}

}  // namespace
}  // namespace standin

using namespace standin;

int main(int argc, char** argv) {
  return guarded(
      "start-up",
      [&] {
        // The bound skips a flag with no value after it; if the flag is repeated, the last one
        // wins. This has to run before loadSave, which builds its path from dataDir.
        for (int i = 1; i + 1 < argc; ++i) {
          if (std::string_view(argv[i]) == "--data-dir") state.dataDir = argv[i + 1];
        }
        checkFonts();
        loadSave();
        defineClips();
        log("stand-in: started with " + std::to_string(state.count) + " taps from " + savePath());
        return 0;
      },
      1);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void jq_resize(int width, int height) {
  guarded("resize", [&] {
    state.width = std::max(0, width);
    state.height = std::max(0, height);
    state.box = Letterbox::fit(state.width, state.height);
    state.dirty = true;
  });
}

EMSCRIPTEN_KEEPALIVE double jq_frame(double nowMs) {
  return guarded(
      "frame",
      [&] {
        state.now = nowMs;
        // Read before the ring is ended, so the frame that ends it still draws once and wipes it.
        // With a tap at 1000, the frame at 1316 clears ringStart, draws without the ring and
        // returns -1.
        const bool ringing = state.ringStart >= 0;
        if (ringing && state.now - state.ringStart > kRingMs) state.ringStart = -1;
        if (state.dirty || ringing) {
          drawFrame();
          state.dirty = false;
        }
        return state.ringStart >= 0 ? 0.0 : -1.0;
      },
      -1.0);
}

EMSCRIPTEN_KEEPALIVE void jq_redraw() {
  // Makes uploadLabels send every bitmap again on the next frame, even though the size has not
  // changed.
  state.bitmapPixel = 0;
  state.dirty = true;
}

EMSCRIPTEN_KEEPALIVE void jq_pointer(int kind, int id, float x, float y) {
  guarded("pointer", [&] {
    float cx = 0, cy = 0;
    const bool inside = state.box.toCanvas(x, y, cx, cy);
    if (kind == kWebPointerDown) {
      if (inside) state.presses[id] = {cx, cy};
      return;
    }
    auto press = state.presses.find(id);
    if (press == state.presses.end()) return;
    // A copy, not a reference, because the entry is erased on the next line.
    const auto [px, py] = press->second;
    state.presses.erase(press);
    // Any kind other than down ends the press, but only an up can tap. The tap counts where the
    // finger went down, so a small slide off the edge still hits the same button.
    if (kind == kWebPointerUp && std::hypot(cx - px, cy - py) <= kTapSlop) tap(px, py);
  });
}

EMSCRIPTEN_KEEPALIVE int jq_key(const char* key, int modifiers) {
  return guarded(
      "key",
      [&] {
        const std::string_view k = key ? key : "";
        // Shift is let through; with Control, Alt or Meta the key is left to the page and 0 is
        // returned.
        if ((k == "Enter" || k == " ") && !(modifiers & (kWebControl | kWebAlt | kWebMeta))) {
          tap(kTapButton.x + kTapButton.w / 2, kTapButton.y + kTapButton.h / 2);
          return 1;
        }
        // Reported as handled although nothing here acts on them.
        for (std::string_view game :
             {"Tab", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Escape"}) {
          if (k == game) return 1;
        }
        return 0;
      },
      0);
}

EMSCRIPTEN_KEEPALIVE int jq_import(const std::uint8_t* bytes, int length) {
  return guarded(
      "import",
      [&] {
        // Checked before the string is built, where a negative length would turn into a huge size.
        if (!bytes || length < 0 || length > 4096) {
          log("stand-in: import refused: not a stand-in save (size " + std::to_string(length) +
              ")");
          return 0;
        }
        const std::string data(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(length));
        // Checked before anything is written, so a refused file costs neither the save nor the
        // count in memory.
        if (!parseSave(data)) {
          log("stand-in: import refused: not a stand-in save");
          return 0;
        }
        if (!replaceSave(data)) return 0;
        // As a restart: everything from the file again.
        state.presses.clear();
        state.ringStart = -1;
        loadSave();
        state.dirty = true;
        log("stand-in: imported; restarted with " + std::to_string(state.count) + " taps");
        return 1;
      },
      0);
}

EMSCRIPTEN_KEEPALIVE void jq_storage_status(int status) {
  guarded("storage status", [&] {
    // Shown by the next frame as the square's colour; any value other than saved or pending comes
    // out red.
    state.storage = status;
    state.dirty = true;
  });
}

}  // extern "C"
