// What the scene tree tells the one who draws it (host/looks/): the events that an object's
// looks follow. The host is the tree's voice: it calls these as it builds, shows, hides, clicks
// and removes objects. A listener changes nothing the game sees.
//
// A listener attaches state of its own to the objects it cares about when they are built
// (SceneObject::keepListenerState); of the other events it hears only those of objects that
// carry such state, so that the rest of the tree costs it nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/SceneDoc.h"
#include "host/SceneObject.h"

namespace host {

// When a show or a hide happens: as a scene load builds the scene, while the load settles (the
// frame after it), or in play.
enum class Moment : std::uint8_t { Loading, Settling, Playing };

// The objects that entries of scene data stand for, in the objects being wired (a part of a
// template stands for the part of the copy being wired).
class Entries {
 public:
  virtual ObjectRef object(const EntryRef& ref) const = 0;

 protected:
  ~Entries() = default;
};

class TreeListener {
 public:
  virtual ~TreeListener() = default;

  // A scene load begins; every object is about to go. `reload`: a load after the first one;
  // `askedBy`: the call into game code that asked for it ("GameManager.BorrarPartida"), empty
  // when none did.
  virtual void loading(bool reload, std::string_view askedBy) = 0;
  // `object` is made from `doc`, at a load or in a spawned copy.
  virtual void built(SceneObject& object, const ObjectDoc& doc) = 0;
  // Every object of the load or the copy is made: `object` may now link to the others.
  virtual void wired(SceneObject& object, const ObjectDoc& doc, const Entries& entries) = 0;

  // Of objects that carry the listener's state only:
  // it became shown in the hierarchy;
  virtual void shown(SceneObject& object, Moment moment) = 0;
  // its own flag is about to be cleared;
  virtual void hiding(SceneObject& object, Moment moment) = 0;
  // its button was clicked, and its bindings are about to run;
  virtual void chosen(SceneObject& button) = 0;
  // its removal was asked for, due at game time `due`.
  virtual void removalAsked(SceneObject& object, double due) = 0;
};

}  // namespace host
