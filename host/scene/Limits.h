// What a scene may hold at most, so that no file, however written, makes one frame or one
// screenshot cost gigabytes or minutes: a canvas side sets the size of a screenshot, a text
// the work of laying it out, a font size the size of each glyph drawn, a coordinate or a
// radius the work of tessellating a curve. Each limit lies far beyond what the game's own
// scene needs (its figures in brackets); docs/scene-format.md gives them to authors.
#pragma once

#include <cstddef>

namespace host::scene {

inline constexpr std::size_t kMaxSceneBytes = 32u << 20;  // a scene file (1.3 MB)
inline constexpr std::size_t kMaxEntries = 100000;        // in "objects", in "templates" (3,670)
inline constexpr std::size_t kMaxStringBytes = 4096;      // any string: a name, a text (107)
inline constexpr float kMaxCanvasSide = 4096;             // canvas width and height (540, 960)
inline constexpr float kMaxFontSize = 512;                // label.size (64)
inline constexpr float kMaxOffset = 10000;                // rect x and y, either sign (424)
inline constexpr float kMaxExtent = 10000;                // rect w and h (960)
inline constexpr float kMaxPlaced = 100000;               // x and y placed on the canvas
inline constexpr float kMaxRadius = 10000;                // image.radius (20)
// Objects nest at most this deep (6): every walk of the tree, here and in the host, may then
// recurse without a care for the stack.
inline constexpr std::size_t kMaxDepth = 100;
// What one frame may draw (host/scene/FrameBudget.h): so many items (images and labels), and
// rectangles covering so many times the canvas and so many square units, each rectangle
// counted by its part on the canvas. Every limit above bounds one item; these bound how many
// a frame draws and how much of the output they fill, which is what drawing one costs. The
// loader refuses a scene whose first frame goes beyond them; later frames leave out what does.
inline constexpr std::size_t kMaxDrawnItems = 20000;  // (the game's busiest frame: 244)
inline constexpr double kMaxDrawnCanvases = 64;       // (11.7)
// The same on a canvas of 540 x 960, in square units: on a larger canvas, a screenshot (as large
// as the canvas) would otherwise fill up to 64 of those.
inline constexpr double kMaxDrawnArea = kMaxDrawnCanvases * 540 * 960;

}  // namespace host::scene
