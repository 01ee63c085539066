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
#include <variant>
#include <vector>

#include "host/DrawList.h"
#include "host/Input.h"
#include "host/Motion.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/SceneObject.h"
#include "host/Services.h"

namespace host {

struct Visuals;

class Host : private AudioSink {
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
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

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
  friend class SceneObject;
  friend class Component;

  // A component through its object's handle: empty once the object is removed. An object
  // owns its components for all its life, so the handle outlives neither.
  class ComponentRef {
   public:
    explicit ComponentRef(Component& component);
    Component* get() const { return object_ ? component_ : nullptr; }
    bool is(const Component& c) const { return component_ == &c; }

   private:
    ObjectRef object_;
    Component* component_;
  };
  struct Routine {
    ComponentRef owner;
    std::string name;
    double due;
    std::uint64_t order;
    std::int64_t startedIn;  // a routine never resumes in the frame that started it
    std::function<void()> step;
  };
  struct PendingRemoval {
    ObjectRef object;
    double due;
  };
  struct TapInput {
    Vec2 point;
  };
  struct KeyInput {
    Key key;
  };
  struct PressInput {
    ObjectRef object;
  };
  struct CallInput {
    ObjectRef object;
    std::string componentClass;
    std::string operation;
    std::optional<std::string> argument;
  };
  using Input = std::variant<TapInput, KeyInput, PressInput, CallInput>;

  // AudioSink: every audio source plays through the host, which counts and forwards.
  void play(std::string_view objectName, std::string_view clip) override;
  // Starts the looping sources that have come to be shown in the hierarchy and stops those no
  // longer shown, or gone (HostSound.cpp): at the end of every frame and of every load.
  void updateLoops();

  // ---- Building (HostBuild.cpp) ----
  // An object built from its doc. Wiring then links it to what its doc's EntryRefs stand for.
  struct Built {
    SceneObject* object;
    const ObjectDoc* doc;
  };
  // The objects of one spawned copy by the template entries they were built from, sorted:
  // inside a copy, a part of its template stands for the copy's own object.
  using CopyParts = std::vector<std::pair<std::uint32_t, SceneObject*>>;
  void loadNow(std::shared_ptr<const SceneDoc> scene);
  void destroyAll();
  static void markRemoving(SceneObject& object);
  std::shared_ptr<SceneObject> build(const ObjectDoc& doc, SceneObject* parent,
                                     std::vector<Built>& built);
  void wire(const std::vector<Built>& built, const CopyParts* copy);
  void wireAnimator(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy);
  void wireButton(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy);
  void assignFields(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy);
  ObjectRef resolve(const EntryRef& ref, const CopyParts* copy) const;
  TemplateRef templateAt(const EntryRef& ref) const;
  void logFailure(const Component& component, std::string_view operation, std::string_view what);
  void createShown(SceneObject& object);
  void runStartUps();
  void runUpdates(SceneObject& object);
  void runInput(const Input& input);
  void runBindings(SceneObject& button);
  void runCall(SceneObject& object, std::string_view componentClass, std::string_view operation,
               std::optional<std::string_view> argument, std::string_view via);
  void runRoutines();
  void runRemovals();
  void destroyObject(SceneObject& object);
  void forgetSubtree(SceneObject& object);
  void moveFocus(int step);
  // Whether a load is still settling: during it and the first frame after it, showing and
  // hiding start no transition, so a scene starts still (show sounds wait only for the load
  // itself: HostLooks.cpp).
  bool settling() const { return loading_ || frame_ <= loadFrame_ + 1; }
  // `object`, which has looks of its own, is about to have its own flag cleared.
  void hiding(SceneObject& object);
  void shownNow(SceneObject& object);
  void chose(SceneObject& button);

  // ---- The draw list (HostDraw.cpp, HostLooks.cpp) ----
  struct Placement {
    float scale = 1;
    Vec2 shift;
  };
  // What the draw list looks up once: the focused, hovered and pressed buttons.
  struct DrawContext {
    const SceneObject* focus = nullptr;
    const SceneObject* hovered = nullptr;
    bool pressed = false;  // held down on `hovered`
  };
  void appendDrawItems(const SceneObject& object, DrawList& out, Placement placement, float alpha,
                       const DrawContext& context) const;
  bool addAnimatorPoses(const SceneObject& object, Pose& pose) const;
  void appendOwnItems(const SceneObject& object, DrawList& out, const Placement& placement,
                      float alpha, const LookState* look, const DrawContext& context) const;
  // The pose of an object with looks of its own, or nothing when it is not drawn now.
  std::optional<Pose> visualPose(const SceneObject& object, const Visuals& v,
                                 const DrawContext& context) const;
  const LookState* lookOf(const SceneObject& object, const Visuals& v,
                          const DrawContext& context) const;
  bool drawConditionsHold(const Visuals& v) const;
  // Whether `object` is drawn, as far as its own drawing conditions say (an object without
  // any always is); hit-tests follow it.
  bool drawnByConditions(const SceneObject& object) const;
  SceneObject* hitIn(const std::vector<std::shared_ptr<SceneObject>>& list, Vec2 p) const;
  const std::string* drawnText(const SceneObject& object, const Visuals& v) const;
  void appendChildren(const SceneObject& object, DrawList& out, Placement placement, float alpha,
                      const DrawContext& context) const;
  bool visualsMove(const SceneObject& object) const;
  void wireVisuals(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy);

  const Registry& registry_;
  Services services_;
  // Shared, so that a scene replaced by addScene() while loaded lives on until the next load:
  // its components hold templates of it.
  std::map<std::string, std::shared_ptr<const SceneDoc>, std::less<>> scenes_;
  std::shared_ptr<const SceneDoc> current_;
  std::optional<std::string> requestedLoad_;
  int loads_ = 0;
  std::int64_t loadFrame_ = 0;        // frame_ when the current scene was loaded
  std::optional<double> reloadedAt_;  // game time of the last load after the first
  // "Class.Operation" of the call into game code running now, and of the one that asked for the
  // load pending and for the last load (empty: none, or asked from outside game code).
  std::string running_;
  std::string requestedBy_;
  std::string reloadedBy_;
  std::map<std::string, std::string, std::less<>> values_;
  bool inFrame_ = false;
  bool loading_ = false;
  bool wide_ = false;  // asked for; holds only for a scene that has a wide arrangement

  std::vector<std::shared_ptr<SceneObject>> roots_;
  // The loaded scene's objects by their entry in "objects", and its templates by their entry
  // in "templates": what scene data's references stand for, in copies spawned later too. A
  // removed object's handle is empty, so references to it reach nothing from then on.
  std::vector<ObjectRef> sceneObjects_;
  std::vector<TemplateRef> sceneTemplates_;
  std::vector<ComponentRef> startQueue_;
  std::vector<Routine> routines_;
  std::uint64_t routineOrder_ = 0;
  std::vector<PendingRemoval> removals_;
  std::vector<Input> inputs_;
  ObjectRef focus_;
  std::optional<Vec2> pointer_;
  ObjectRef pressed_;  // the button the pointer went down on, while it is held

  double time_ = 0;
  std::int64_t frame_ = 0;
  // loads_ when a draw list last logged that it left items out beyond what a frame may draw:
  // once a scene load, not once a frame.
  mutable int overBudgetLoggedAt_ = -1;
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
