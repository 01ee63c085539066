// Elements: the parts of a scene object that the host draws, plays or records. A scene object
// has at most one of each kind. Components change them; the front end reads them through the
// draw list; tests and the headless driver read them directly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/Geometry.h"

namespace host {

class Log;
struct Tween;

enum class Align : std::uint8_t { Left, Center, Right };

// A text element. Components set its text; size, colour and alignment come from scene data.
struct Label {
  std::string text;
  float size = 24;
  Color color{0, 0, 0, 1};
  Align align = Align::Center;
  bool bold = false;
};

// What an image looks like. The front end draws each shape with primitives inside the
// object's rectangle; no bitmap assets are needed.
enum class Shape : std::uint8_t {
  Rect,
  RoundRect,
  Circle,
  Ring,
  Tick,
  Cross,
  Star,
  Lock,
  Trophy,
  Creature,
  Spinner,
  Bulb,
  Arrow,
  // Pictures that move on their own, drawn from DrawItem::age, ending by themselves.
  Burst,     // particles flying out of the centre, then gone (kBurstPictureSeconds)
  Confetti,  // pieces falling through the rectangle, then gone (kConfettiPictureSeconds)
  // The creature as it tires: worried, then about to burst.
  CreatureWorried,
  CreatureBursting,
  // Icons.
  Globe,
  Flask,
  FilmReel,
  Book,
  MusicNote,
  Speaker,
  SpeakerMuted,
  BadgeTick,   // a filled circle with a white tick: a corner badge
  BadgeCross,  // the same with a white cross
  // Layers.
  Scrim,   // darkens what lies beneath: drawn black at the item's alpha, whatever its colour
  Shadow,  // a soft shadow of a rounded card (radius: the card's corner), fading to its edge
};

// Seconds that the pictures moving on their own take from being shown to their end: after
// it they draw nothing, and nothing moves.
inline constexpr float kBurstPictureSeconds = 0.9f;
inline constexpr float kConfettiPictureSeconds = 2.8f;

// A picture element with a colour and a hit-test flag: with the flag off, taps pass through.
struct Image {
  Shape shape = Shape::Rect;
  Color color{1, 1, 1, 1};
  bool hit = true;
  float radius = 0;  // corner radius of RoundRect, stroke width of Ring, Tick, Cross and Arrow
  // Seconds after it is shown that the picture moves on its own (drawn from DrawItem::age);
  // negative: for as long as it is shown. Front ends that sleep while nothing moves ask.
  float moves = 0;
};

// How the front end shows an animator parameter; declared per parameter in scene data.
enum class Effect : std::uint8_t { None, Pulse, Burst, PopIn, Shake };

// An animation controller with named trigger and boolean parameters. Every change is
// recorded (trigger counts, boolean values and the game time of the last change), so tests
// can read what was asked and the front end can animate it.
class Animator {
 public:
  struct Parameter {
    bool isTrigger = false;
    Effect effect = Effect::None;
    bool value = false;     // booleans
    int fired = 0;          // triggers: times fired
    double changedAt = -1;  // game time of the last change, -1 before any
    // Booleans may switch an object on and off, as an animation clip would: the host wires
    // this to the object that scene data names under "shows".
    std::function<void(bool)> onSet;
    bool movesAnother = false;  // the effect moves another object, not the animator's own
    // Played from each trigger, or while the bool is true from its change; scene data's own.
    const Tween* tween = nullptr;
  };

  void declare(std::string name, bool isTrigger, Effect effect);
  Parameter* parameter(std::string_view name);
  // Unknown parameters are a scene fault: logged, nothing else happens.
  void setTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  int triggerCount(std::string_view name) const;
  const std::map<std::string, Parameter, std::less<>>& parameters() const { return parameters_; }

  // Set by the host when the element is built: where faults go and what time it is.
  void attach(Log* log, const double* clock, std::string owner);

 private:
  Parameter* find(std::string_view name, bool wantTrigger);

  std::map<std::string, Parameter, std::less<>> parameters_;
  Log* log_ = nullptr;
  const double* clock_ = nullptr;
  std::string owner_;
};

// Receives every sound played, in order: the front end plays it, the recording sink counts it.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void play(std::string_view objectName, std::string_view clip) = 0;
  // A looping clip starts (`on`) or stops: it plays round and round in between. The host says
  // on and off in turn for each looping source, and off first for one not shown when its
  // scene is built. A sink that plays no loops has nothing to do.
  virtual void loop(std::string_view objectName, std::string_view clip, bool on) {
    (void)objectName, (void)clip, (void)on;
  }
};

// An audio source with one clip. A looping one sounds for as long as its object is shown in
// the hierarchy (the host starts and stops it); any other plays once, when a copy of its
// template is spawned.
class AudioSource {
 public:
  std::string clip;
  bool loops = false;

  void play();
  int timesPlayed() const { return played_; }
  void attach(AudioSink* sink, std::string owner);

 private:
  AudioSink* sink_ = nullptr;
  std::string owner_;
  int played_ = 0;
};

}  // namespace host
