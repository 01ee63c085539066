// Reading what an entry has only for its looks (host/SceneDoc.h, VisualDoc): its transition,
// button looks, drawing conditions, computed text, stack and sound on show; and the tween of
// an animator parameter.
#pragma once

#include "host/Motion.h"
#include "host/SceneDoc.h"
#include "host/scene/Entry.h"

namespace host::scene {

// The members of an entry that only its looks read, as Reader::object() found them.
struct VisualMembers {
  const Json* transition = nullptr;
  const Json* look = nullptr;
  const Json* drawIf = nullptr;
  const Json* drawText = nullptr;
  const Json* stack = nullptr;
  const Json* showSound = nullptr;

  bool any() const { return transition || look || drawIf || drawText || stack || showSound; }
};

// The names that drawIf and drawText give go to the entry's references; a look or a transition
// given by name is the scene's shared one (host/scene/SharedLooks.h).
void readVisuals(const VisualMembers& members, EntryContext& context, ObjectDoc& doc);

Tween readTween(const Json& value, const Key& key, const Reader& at);
// A transition or a button's looks written out, at `key` ("transition", "looks.boton").
Transition readTransition(const Json& value, const Key& key, const Reader& at);
ButtonLooks readLook(const Json& value, const Key& key, const Reader& at);

}  // namespace host::scene
