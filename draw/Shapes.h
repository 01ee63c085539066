// Shapes: every host::Shape drawn from primitives into a Mesh, inside the item's rectangle.
//
// Rect, RoundRect, Circle, Ring, Tick, Cross and Arrow stretch with their rectangle, as a
// sprite would; the pictures (Star, Lock, Trophy, Creature, Spinner, Bulb) keep their
// proportions in the largest centred square, so a wide button does not squash its icon.
// `radius` is the corner radius of RoundRect and the stroke width of Ring, Tick, Cross, Arrow
// and Spinner; a stroke of 0 means a default proportional to the rectangle. Details of the
// pictures (eyes, keyhole, bulb base) are shades of the item's colour and share its alpha.
#pragma once

#include "draw/Mesh.h"
#include "host/DrawList.h"

namespace draw {

// Adds `item` (an Image item) to `mesh`, turned by item.rotation about the rect's centre.
void addShape(Mesh& mesh, const Letterbox& box, const host::DrawItem& item);

// A keyboard focus ring just outside `rect`, drawn on top of the item.
void addFocusRing(Mesh& mesh, const Letterbox& box, const host::DrawItem& item, Rgba8 ring,
                  Rgba8 edge);

}  // namespace draw
