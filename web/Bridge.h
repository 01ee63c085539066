// The browser front end's bridge: what C++ asks of the page (implemented in JavaScript, in
// web/bridge.js, which forwards to the page's modules) and what the page calls in C++.
//
// Frames: the page calls jq_frame(now) while the game says something changes; its result is
// when it wants the next one: 0 at the next display refresh, > 0 after that many milliseconds,
// < 0 not until input, a resize or a storage status arrives. An idle game asks for nothing.
//
// Drawing happens only inside jq_frame (or jq_redraw), between jq_web_draw_begin and
// jq_web_draw_end, in output pixels of the canvas's backing store (jq_resize tells its size),
// y down, in drawing order. Colours are bytes r, g, b, a in memory (WebColour). Bitmaps are
// alpha-only (text, and the pictures' smoothed parts), made once with an id and drawn until
// forgotten; the page keeps them, across a lost WebGL context too.
//
// Saves: the data folder (--data-dir in main's arguments) lives in memory and is kept in the
// browser's storage. After each file the game replaces there, it calls jq_web_persist(path);
// the page writes the folder back, reads it back, and shows the player when the browser does
// not keep it. A file imported by the player arrives through jq_import, which checks it as the
// game loads a save before anything is replaced.
#pragma once

#include <cstdint>

extern "C" {

struct WebColour {
  std::uint8_t r, g, b, a;
};
struct WebRect {  // 20 bytes: the page reads five words
  float x, y, width, height;
  WebColour colour;
};
struct WebVertex {  // 12 bytes: the page reads three words
  float x, y;
  WebColour colour;
};
static_assert(sizeof(WebRect) == 20 && sizeof(WebVertex) == 12, "the page reads these layouts");

// Move: the pointer hovers or slides (for the looks of buttons only); a pointer that leaves the
// canvas moves to (-1, -1).
enum WebPointer {
  kWebPointerDown = 0,
  kWebPointerUp = 1,
  kWebPointerCancel = 2,
  kWebPointerMove = 3
};
// Key modifiers: web/DomKeys.h (shift, control, alt, meta, and the system's repeat of a held key).

// ---- What C++ asks of the page ----

void jq_web_draw_begin(std::uint32_t clearRgba);
void jq_web_fill_rects(const WebRect* rects, int count);
// Triangles: every three indices into `vertices` make one.
void jq_web_fill_triangles(const WebVertex* vertices, int vertexCount, const std::uint32_t* indices,
                           int indexCount);
void jq_web_bitmap_upload(int id, int width, int height, const std::uint8_t* alpha);
void jq_web_bitmap_forget(int id);
// The bitmap's top-left corner at whole pixel (x, y), tinted.
void jq_web_bitmap_draw(int id, int x, int y, std::uint32_t tintRgba);
void jq_web_draw_end();

// The game replaced `path` in the data folder.
void jq_web_persist(const char* path);

// The rate at which to synthesise clips (the audio device's).
int jq_web_audio_sample_rate();
void jq_web_clip_define(const char* name, const float* samples, int count, int sampleRate);
void jq_web_clip_play(const char* name);
// The clip defined as `name` plays round and round from now on, instead of any other looping;
// null: none loops.
void jq_web_clip_loop(const char* name);

// In a new tab, http and https only; anything else is refused and logged by the page.
void jq_web_open_url(const char* url);

// The player switched the sound (M, or the menu's sound button): 1 off, 0 on. The page keeps
// it in localStorage and starts the next visit with it (main's --mute).
void jq_web_mute_changed(int muted);

// One of the scene's controls asked for what only the page can do (input/FrontEndLink.h):
// "exportSave" (a download of datos.dat), "importSave" (the file picker), "update" (start the
// new version). It comes inside the tap's own handler, whose activation a download and a file
// picker need.
void jq_web_request(const char* name);

// ---- What the page calls in C++ (each is exported) ----
//
//   int    main(int argc, char** argv)          start-up, once the data folder is loaded
//                                               (--data-dir DIR, --mute: the sound off)
//   void   jq_resize(int width, int height)      the backing store's size in pixels
//   double jq_frame(double nowMs)                one frame; returns the next wish (see above)
//   void   jq_redraw()                           draw everything again at the next frame
//   void   jq_pointer(int kind, int id, float x, float y)   a WebPointer event, in pixels
//   int    jq_key(const char* key, int modifiers) a DOM key name; 1 when the game took it
//   int    jq_import(const std::uint8_t* bytes, int length)  1 when offered to the player (the
//                                               scene asks; the yes replaces the save and
//                                               restarts the game), 0 when refused (the scene
//                                               says so)
//   int    jq_back()                             the phone's back: 1 when the game went back,
//                                               0 on the menu (the page may leave)
//   void   jq_set_value(const char* name, const char* text)  a value for the scene to show
//                                               (input/FrontEndLink.h); "" unsets it
//   void   jq_insets(int top, int right, int bottom, int left)  the safe area's insets, in
//                                               backing-store pixels
//   const char* jq_value(const char* name)       a value the scene shows now, "" when unset
//   const char* jq_drawn()                       the objects the last frame drew, one a line

}  // extern "C"
