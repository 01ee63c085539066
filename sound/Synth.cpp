// Clip recipes: one family, in C major, on the voices of Voices.h. The right answer rises
// through the major chord, the wrong one falls a soft fifth low down; the taps are single short
// notes of the same tone, the prize a bright arpeggio, the burst noise over a low C. Every
// clip is brought to the same loudness, so none stands out of the others.
#include "sound/Synth.h"

#include "sound/Loudness.h"
#include "sound/Music.h"
#include "sound/Voices.h"

namespace sound {

namespace {

// The loudness of every clip (dB of full scale): quiet enough that a few at once stay clear of
// full scale, as the mixer sums them.
constexpr double kClipLoudnessDb = -18;

// Equal-tempered pitches of the notes the clips use, in Hz.
constexpr double kC2 = 65.41, kC3 = 130.81, kC4 = 261.63, kG4 = 392.00, kC5 = 523.25, kE5 = 659.26,
                 kG5 = 783.99, kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98, kC7 = 2093.00;

Clip finish(Track& tr) {
  scaleToLoudness(tr.s, tr.rate, kClipLoudnessDb);
  return {tr.rate, std::move(tr.s)};
}

Clip boton(int rate) {
  Track tr(rate, 0.06);
  tone(tr, 0, 0.06, kG6, kG6, 1, 0.001, 0.012);
  return finish(tr);
}

Clip toque(int rate) {
  // A pop: a short C that drops to the G below it.
  Track tr(rate, 0.08);
  tone(tr, 0, 0.08, kC6, kG5, 1, 0.002, 0.025);
  return finish(tr);
}

Clip correcto(int rate) {
  // C5 E5 G5, each note ringing under the next: the sound of "yes".
  Track tr(rate, 0.45);
  tone(tr, 0, 0.2, kC5, kC5, 1, 0.004, 0.07);
  tone(tr, 0.08, 0.2, kE5, kE5, 1, 0.004, 0.07);
  tone(tr, 0.16, 0.29, kG5, kG5, 1.1, 0.004, 0.1);
  return finish(tr);
}

Clip incorrecto(int rate) {
  // G4 down to C4, soft and short: "not this one", not a scolding.
  Track tr(rate, 0.38);
  tone(tr, 0, 0.16, kG4, kG4, 1, 0.012, 0.08);
  tone(tr, 0.14, 0.24, kC4, kC4, 1, 0.012, 0.09);
  return finish(tr);
}

Clip premio(int rate) {
  // C6 E6 G6 C7, each note ringing under the next.
  Track tr(rate, 0.55);
  const double notes[] = {kC6, kE6, kG6, kC7};
  for (int k = 0; k < 4; ++k)
    tone(tr, 0.07 * k, 0.55 - 0.07 * k, notes[k], notes[k], 1, 0.004, 0.09 + 0.04 * k);
  return finish(tr);
}

Clip explosion(int rate) {
  Track tr(rate, 0.9);
  noise(tr, 0, 0.9, 1, 0.004, 0.22, 0.6, 0.04);
  tone(tr, 0, 0.5, kC3, kC2, 0.6, 0.004, 0.15);  // the thump under the hiss
  return finish(tr);
}

struct Recipe {
  std::string_view name;
  Clip (*make)(int);
};
constexpr Recipe kRecipes[] = {{"boton", boton},
                               {"premio", premio},
                               {"correcto", correcto},
                               {"incorrecto", incorrecto},
                               {"toque", toque},
                               {"explosion", explosion},
                               {kMenuMusic, synthesiseMusic}};

}  // namespace

std::optional<Clip> synthesiseClip(std::string_view name, int sampleRate) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return r.make(sampleRate);
  return std::nullopt;
}

bool isClip(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return true;
  return false;
}

ClipSet synthesiseClips(int sampleRate) {
  ClipSet set;
  for (const Recipe& r : kRecipes) set.emplace(std::string(r.name), r.make(sampleRate));
  return set;
}

}  // namespace sound
