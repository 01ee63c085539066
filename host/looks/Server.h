// The looks: a rendering server beside the scene tree. It hears the tree's events
// (host/TreeListener.h), keeps each object's look state (host/looks/ObjectLooks.h: transitions
// in and out, the fade before a removal, the chosen look), holds the front end's values, and
// from the tree and game time builds the draw list: animator effects and tweens, button looks,
// drawing conditions, computed texts and stacks applied, so that a front end only draws. It
// answers whether what is shown moves by itself, and from when a removal's fade moves it.
//
// Everything it draws is a pure function of the recorded parameter changes, what was shown
// when, and the game time, so the same frame always draws the same. None of it reaches the
// game: shown flags, texts and dumps stay what the game set; hit-tests ask it only whether an
// object's drawing conditions hold.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/DrawList.h"
#include "host/Motion.h"
#include "host/Services.h"
#include "host/TreeListener.h"

namespace host::looks {

struct ObjectLooks;

class Server final : public TreeListener {
 public:
  // `clock` is the game time, `services` where show sounds and faults go: both the host's,
  // which outlive the server.
  Server(const double& clock, const Services& services);

  // ---- What the tree tells it ----
  void loading(bool reload, std::string_view askedBy) override;
  void built(SceneObject& object, const ObjectDoc& doc) override;
  void wired(SceneObject& object, const ObjectDoc& doc, const Entries& entries) override;
  void shown(SceneObject& object, Moment moment) override;
  void hiding(SceneObject& object, Moment moment) override;
  void chosen(SceneObject& button) override;
  void removalAsked(SceneObject& object, double due) override;

  // ---- The front end's values (Host::setValue) ----
  // "1": the player's system asks for less motion (a setting of the window, the page's
  // prefers-reduced-motion): every transition that moves an object fades it instead.
  void setValue(std::string_view name, std::string text);
  const std::string& value(std::string_view name) const;
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

  // ---- Drawing ----
  // What the engine says of the frame to draw: the canvas of its arrangement, the focused
  // button, the button under the pointer and whether the pointer is held down on it, and the
  // scene's name for messages.
  struct Frame {
    Vec2 canvas;
    const SceneObject* focus = nullptr;
    const SceneObject* hovered = nullptr;
    bool pressed = false;
    std::string_view scene;
  };
  using Roots = std::vector<std::shared_ptr<SceneObject>>;
  void buildDrawList(const Roots& roots, const Frame& frame, DrawList& out) const;
  // An animator's effect or tween in progress, a spinner or a picture that moves, a transition
  // coming in or an afterimage going out, a fade before a removal, a text shown for a while
  // after a reload.
  bool animating(const Roots& roots) const;
  // The game time from which the fade before `object`'s removal due at `due` moves it, or
  // nothing when it has none (the host's nextWork() wakes a sleeping front end then).
  std::optional<double> fadeFrom(const SceneObject& object, double due) const;
  // Whether `object` is drawn, as far as its own drawing conditions say (an object without any
  // always is); hit-tests follow it.
  bool drawnByConditions(const SceneObject& object) const;

 private:
  struct Placement {
    float scale = 1;
    Vec2 shift;
  };

  double now() const { return *clock_; }

  void appendDrawItems(const SceneObject& object, DrawList& out, Placement placement, float alpha,
                       const Frame& frame) const;
  bool addAnimatorPoses(const SceneObject& object, Pose& pose) const;
  void appendOwnItems(const SceneObject& object, DrawList& out, const Placement& placement,
                      float alpha, const LookState* look, const Frame& frame) const;
  void appendChildren(const SceneObject& object, DrawList& out, Placement placement, float alpha,
                      const Frame& frame) const;
  // The pose of an object with looks of its own, or nothing when it is not drawn now.
  std::optional<Pose> visualPose(const SceneObject& object, const ObjectLooks& v,
                                 const Frame& frame) const;
  const LookState* lookOf(const SceneObject& object, const ObjectLooks& v,
                          const Frame& frame) const;
  bool drawConditionsHold(const ObjectLooks& v) const;
  const std::string* drawnText(const SceneObject& object, const ObjectLooks& v) const;
  bool looksMove(const SceneObject& object, const ObjectLooks& v) const;
  void logOverBudget(std::size_t listed, std::size_t drawn, const Frame& frame) const;

  const double* clock_;
  const Services* services_;
  std::map<std::string, std::string, std::less<>> values_;
  bool lessMotion_ = false;  // the value kReducedMotion is set: read by every transition drawn
  int loads_ = 0;
  std::optional<double> reloadedAt_;  // game time of the last load after the first
  std::string reloadedBy_;            // the call into game code that asked for the last load
  // loads_ when a draw list last logged that it left items out beyond what a frame may draw:
  // once a scene load, not once a frame.
  mutable int overBudgetLoggedAt_ = -1;
};

}  // namespace host::looks
