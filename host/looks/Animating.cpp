// Whether what is shown moves by itself now, for front ends that sleep while nothing does.
#include "host/looks/Effects.h"
#include "host/looks/ObjectLooks.h"
#include "host/looks/Server.h"

namespace host::looks {

bool Server::animating(const Roots& roots) const {
  // Every animator, shown or not, is asked: one may move another object than its own, and a
  // few frames too many cost nothing. `shownAbove`: the parent is shown in the hierarchy.
  const double time = now();
  const auto moves = [&](const auto& self, const SceneObject& object, bool shownAbove) -> bool {
    if (const Animator* a = object.animator())
      for (const auto& [name, p] : a->parameters())
        if (effectMoves(p, time)) return true;
    const bool shown = shownAbove && object.shownSelf();
    if (const ObjectLooks* v = looksOf(object); shownAbove && v && looksMove(object, *v))
      return true;
    if (const Image* img = object.image();
        shown && img && pictureMoves(*img, time - object.shownAt()))
      return true;
    for (const auto& child : object.children())
      if (self(self, *child, shown)) return true;
    return false;
  };
  for (const auto& root : roots)
    if (moves(moves, *root, true)) return true;
  return false;
}

bool Server::looksMove(const SceneObject& object, const ObjectLooks& v) const {
  // Called only for an object whose parent is shown in the hierarchy.
  const VisualDoc& d = *v.doc;
  const double time = now();
  // A text shown for a while after a reload goes when its time is up, with nothing else moving.
  if (d.drawIf && d.drawIf->reloadedWithin && reloadedAt_ &&
      time - *reloadedAt_ <= *d.drawIf->reloadedWithin &&
      (d.drawIf->reloadedBy.empty() || d.drawIf->reloadedBy == reloadedBy_))
    return true;
  const auto& t = d.transition;
  if (!t) return false;
  if (!object.shownSelf())
    return t->out != Entrance::None && stillMoving(time - v.hiddenAt, t->duration);
  if (t->in != Entrance::None && stillMoving(time - v.enteredAt, t->duration)) return true;
  return t->removalFade > 0 && v.removalDue && time >= *v.removalDue - t->removalFade;
}

}  // namespace host::looks
