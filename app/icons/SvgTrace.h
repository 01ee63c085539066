// A draw list traced as SVG from draw/'s own meshes: each part of a picture is written as the
// silhouette the Painter anti-aliases it from (Mesh::outlines(), non-zero winding), in one
// path, so an SVG renderer fills each part as one shape, with no seams between its triangles.
#pragma once

#include <string>

#include "host/DrawList.h"

namespace icons {

// `list` as an SVG document of `side` x `side` units, its curves cut as finely as a picture
// of `side` pixels needs. Throws std::runtime_error for what an SVG path cannot say in one
// colour: text, a part shaded from one colour to another, or one with no silhouette.
std::string traceSvg(const host::DrawList& list, int side);

}  // namespace icons
