// The look state of one scene object that has looks of its own (host/SceneDoc.h, VisualDoc):
// when its entrance and exit began, whether its button is chosen, and the objects its drawing
// conditions and computed text look at. The looks server (host/looks/Server.h) attaches it to
// the object when the object is built and alone reads it; the game never sees it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/SceneDoc.h"
#include "host/SceneObject.h"

namespace host::looks {

// A time long before any game time: "never" for the times below.
inline constexpr double kNever = -1e300;

struct ObjectLooks final : ObjectState {
  explicit ObjectLooks(const VisualDoc& d) : doc(&d) {}

  const VisualDoc* doc;       // the scene data's, which outlives the object
  double enteredAt = kNever;  // its entrance began: it became shown in the hierarchy
  double hiddenAt = kNever;   // its own flag was cleared while it was shown in the hierarchy
  std::optional<double> removalDue;
  double chosenAt = kNever;  // its button was the last of its siblings pressed

  std::vector<ObjectRef> allShown;
  std::vector<ObjectRef> noneShown;
  ObjectRef numberLabel;
  std::vector<ObjectRef> countShown;
  ObjectRef textOf;
  // The text last computed for drawing: a draw item points at it until the next draw list.
  mutable std::string text;
};

// The looks of `object`, or nullptr when it has none of its own.
inline ObjectLooks* looksOf(const SceneObject& object) {
  return static_cast<ObjectLooks*>(object.listenerState());
}

}  // namespace host::looks
