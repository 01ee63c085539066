// Coverage: closed polygons rasterised with exact area coverage, the way TrueType rasterisers
// do it: each pixel's byte is the share of its square inside the shape (non-zero rule), so an
// edge at any angle fades over one pixel with no stair steps. Every edge adds its signed area
// to the cells it crosses, and a running sum along each row turns that into coverage.
//
// Points are whole sixteenths of a pixel, relative to the bitmap's top-left corner: the pixels
// are a function of the points alone, so a cache can key a bitmap by them (ShapeBitmaps).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace draw {

inline constexpr int kCoverageSteps = 16;  // a point's unit: 1/16 pixel

// Fills `out` (`width` x `height` bytes, rows `width` apart) with the coverage of the loops:
// `points` holds x, y pairs, `loopSizes` the number of points of each closed loop in turn.
// A loop may reach outside the bitmap; what lies outside is cut off. `scratch` is reused.
void rasteriseCoverage(std::span<const std::int32_t> points,
                       std::span<const std::int32_t> loopSizes, int width, int height,
                       std::uint8_t* out, std::vector<float>& scratch);

}  // namespace draw
