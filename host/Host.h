// The host: owns the scene tree, runs the frame loop and every call into game code.
//
// A frame, in order:
//   1. game time advances by the frame's length;
//   2. pending start-ups (objects shown since the last frame, and those of a fresh load);
//   3. per-frame calls, in tree order, to started components of shown objects;
//   4. input queued since the last frame (taps, keys, presses, calls) reaches its buttons;
//   5. timed routines that are due, in due order;
//   6. removals that are due, each object with its children;
//   7. a requested scene load: everything is destroyed and rebuilt from scene data, and the
//      creations of the new scene run. Process-wide state (outside the host) survives.
// The first scene load happens before the first frame, at game time 0.
//
// Every call into a component goes through invoke(): an exception ends that operation, is
// written to the log with the component and the operation, and the frame goes on.
//
// Objects never outlive the scene data they were built from: a load destroys every object
// before it lets go of the scene it replaces. Objects refer to that data (button bindings,
// templates) instead of copying it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/DrawList.h"
#include "host/HostWork.h"
#include "host/Input.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/SceneObject.h"
#include "host/Services.h"
#include "host/TreeListener.h"

namespace host {

class SceneBuilder;
namespace looks {
class Server;
}

// The looks (host/looks/) keep what only drawing sees; the host tells them the tree's events
// (host/TreeListener.h) and asks them for the draw list.
class Host : private AudioSink, private ShowChanges {
 public:
  Host(const Registry& registry, Services services);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // ---- Scenes ----
  // Makes a scene loadable by its name: one read by parseScene, or made in code and given to
  // resolveNames (host/SceneLoader.h), so that its references stand for entries.
  void addScene(SceneDoc scene);
  // Outside a frame (the first load) the scene loads at once; inside a frame the load is
  // deferred to the end of that frame and the operation that asked goes on to its end.
  void loadScene(std::string_view name);
  const SceneDoc* currentScene() const { return current_.get(); }
  int loadsDone() const { return loads_; }

  // ---- The arrangement ----
  // A scene may arrange its objects a second way for outputs wider than tall (its wideCanvas);
  // the front end says which suits its output, and every object then stands where that
  // arrangement puts it, at once, whatever it is doing. The game never sees it: only
  // rectangles, hit-tests and the draw list's canvas change.
  void setWide(bool wide);
  bool wide() const { return wide_ && current_ && current_->wideCanvas; }
  // The logical canvas of the arrangement drawn now.
  Vec2 canvas() const;

  // ---- The frame loop ----
  void runFrame();  // the frame's length comes from the clock service
  void runFrame(double length);

  // ---- Input, reaching the game in the input phase of the next frame ----
  void tap(Vec2 point);
  void key(Key key);
  // The button on `object` is clicked: its bindings run in order.
  void press(SceneObject& object);
  // A public operation invoked as a bound control would.
  void call(SceneObject& object, std::string_view componentClass, std::string_view operation,
            std::optional<std::string> argument);

  // ---- The pointer, for looks only ----
  // Where the pointer is and whether it is held down: the draw list gives the button a tap
  // there would reach its hover look, and while held down on that same button its pressed
  // look. They change nothing the game sees and take effect in the next draw list, without a
  // frame; a click still reaches the game only as a tap(). A pointer that leaves the window
  // moves outside the canvas.
  void pointerMove(Vec2 point);
  void pointerDown(Vec2 point);
  void pointerUp(Vec2 point);

  // ---- The front end's values ----
  // Texts the front end gives the scene to show (docs/scene-format.md, "The front end"):
  // whether the sound is off, where the save lives, a notice for the player. The scene draws
  // them through drawIf.value and drawText.value; they outlive scene loads, as the front end's
  // state does, and the game never sees them. Empty is unset.
  void setValue(std::string_view name, std::string text);
  const std::string& value(std::string_view name) const;
  const std::map<std::string, std::string, std::less<>>& values() const;

  // ---- Services for components ----
  void sendMessage(SceneObject& target, std::string_view name,
                   std::optional<std::string_view> argument);
  ObjectRef spawn(TemplateRef templ);
  void remove(const ObjectRef& object, double delay = 0);
  void startRoutine(Component& owner, std::string name, double delay, std::function<void()> step);
  void stopRoutines(Component& owner);
  void log(std::string_view line);
  Services& services() { return services_; }
  const Registry& registry() const { return registry_; }

  // Runs `operation` of `component` as the host runs every call into game code.
  void invoke(Component& component, std::string_view operation, const std::function<void()>& fn);
  // How a failure of game code goes to the log: the component, the operation, what happened.
  void logFailure(const Component& component, std::string_view operation, std::string_view what);

  // ---- Queries ----
  double time() const { return time_; }
  std::int64_t frame() const { return frame_; }
  const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
  // The first object of that name in tree order, or nullptr.
  SceneObject* find(std::string_view name) const;
  // Every object in tree order (pre-order), hidden ones included.
  void forEach(const std::function<void(SceneObject&)>& fn) const;
  // The topmost object shown in the hierarchy under `point` whose image has hit-testing on
  // (or that is a button without an image).
  SceneObject* hitTest(Vec2 point) const;
  // What a tap at `point` reaches: the nearest button at or above the hit object, else the
  // hit object itself, else nullptr.
  SceneObject* tapReceiver(Vec2 point) const;
  // Buttons shown in the hierarchy that a tap at their centre would reach, in tree order:
  // the ones keyboard focus moves between.
  std::vector<SceneObject*> focusableButtons() const;
  SceneObject* focused() const;
  // The back control that Escape would press now (the last focusable one marked back), or
  // nullptr: nothing to go back from (a phone's back then leaves the game).
  SceneObject* backButton() const;

  void buildDrawList(DrawList& out) const;

  // ---- When a front end that draws on demand needs the next frame ----
  // The game time at which the host next has work of its own: a timed routine or a removal
  // due, or (the current time) input queued or a start-up waiting for an object now shown.
  // Nothing when only input can change anything. A due time not later than time() means the
  // very next frame.
  std::optional<double> nextWork() const;
  // Whether what is shown moves by itself now: an animator's effect or tween in progress, a
  // spinner or a picture that moves, a transition coming in or an afterimage going out, a
  // fade before a removal, a text shown for a while after a reload.
  bool animating() const;

  // Counts since this host was made (the headless driver prints them).
  const std::map<std::string, int, std::less<>>& spawnedCounts() const { return spawned_; }
  const std::map<std::string, int, std::less<>>& audioCounts() const { return played_; }

 private:
  // AudioSink: every audio source plays through the host, which counts and forwards.
  void play(std::string_view objectName, std::string_view clip) override;
  // ShowChanges: an object's shown flag changes.
  void hiding(SceneObject& object) override;
  void becameShown(SceneObject& object) override { createShown(object); }
  // Starts the looping sources that have come to be shown in the hierarchy and stops those no
  // longer shown, or gone (HostSound.cpp): at the end of every frame and of every load.
  void updateLoops();
  // The looping sources among `object` (and, for noteLoops, its descendants), as they are built.
  void noteLoop(SceneObject& object);
  void noteLoops(SceneObject& object);

  // ---- Loading (HostLoad.cpp) ----
  void loadNow(std::shared_ptr<const SceneDoc> scene);
  void destroyAll();
  static void markRemoving(SceneObject& object);
  void createShown(SceneObject& object);
  void runStartUps();
  void runUpdates(SceneObject& object);
  void runInput(const work::Input& input);
  void runBindings(SceneObject& button);
  void runCall(SceneObject& object, std::string_view componentClass, std::string_view operation,
               std::optional<std::string_view> argument, std::string_view via);
  void runRoutines();
  void runRemovals();
  void destroyObject(SceneObject& object);
  void forgetSubtree(SceneObject& object);
  void moveFocus(int step);
  SceneObject* hitIn(const std::vector<std::shared_ptr<SceneObject>>& list, Vec2 p) const;
  // When a show or a hide happens, for the looks: a load is still settling during it and the
  // first frame after it, so that a scene starts still.
  Moment moment() const;

  const Registry& registry_;
  Services services_;
  // Shared, so that a scene replaced by addScene() while loaded lives on until the next load:
  // its components hold templates of it.
  std::map<std::string, std::shared_ptr<const SceneDoc>, std::less<>> scenes_;
  std::shared_ptr<const SceneDoc> current_;
  std::optional<std::string> requestedLoad_;
  int loads_ = 0;
  std::int64_t loadFrame_ = 0;  // frame_ when the current scene was loaded
  // "Class.Operation" of the call into game code running now, and of the one that asked for the
  // load pending (empty: none, or asked from outside game code).
  std::string running_;
  std::string requestedBy_;
  bool inFrame_ = false;
  bool loading_ = false;
  bool wide_ = false;  // asked for; holds only for a scene that has a wide arrangement

  std::vector<std::shared_ptr<SceneObject>> roots_;
  std::vector<work::ComponentRef> startQueue_;
  std::vector<work::Routine> routines_;
  std::uint64_t routineOrder_ = 0;
  std::vector<work::PendingRemoval> removals_;
  std::vector<work::Input> inputs_;
  ObjectRef focus_;
  std::optional<Vec2> pointer_;
  ObjectRef pressed_;  // the button the pointer went down on, while it is held

  double time_ = 0;
  std::int64_t frame_ = 0;
  std::unique_ptr<looks::Server> looks_;   // after time_ and services_, which it reads
  std::unique_ptr<SceneBuilder> builder_;  // after looks_, which hears what it builds
  std::map<std::string, int, std::less<>> spawned_;
  std::map<std::string, int, std::less<>> played_;
  // The looping audio sources built, and whether each is sounding (unset: not told yet).
  struct LoopingSource {
    ObjectRef object;
    std::string name;
    std::string clip;
    std::optional<bool> on;
  };
  std::vector<LoopingSource> loops_;
};

}  // namespace host
