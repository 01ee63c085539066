// Clip recipes. Every clip starts and ends at silence (attack and release ramps), since a
// sample that jumps from zero is heard as a click of its own.
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// A clip under construction: sounds are added into it at a start time.
struct Track {
  int rate;
  std::vector<float> s;

  Track(int sampleRate, double seconds)
      : rate(sampleRate), s(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.f) {}
  double t(std::size_t i) const { return static_cast<double>(i) / rate; }
  std::size_t at(double seconds) const {
    return std::min(s.size(), static_cast<std::size_t>(std::max(0.0, seconds) * rate));
  }
};

// Attack of `attack` seconds, then exponential decay with time constant `decay`, and a short
// linear fade over the last 5 ms before `length` so the tail ends at zero.
double envelope(double t, double attack, double decay, double length) {
  if (t < 0 || t >= length) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double fall = std::exp(-std::max(0.0, t - attack) / decay);
  const double fade = std::min(1.0, (length - t) / 0.005);
  return rise * fall * fade;
}

double square(double phase) {
  return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0;
}

// A tone of gliding pitch (from `f0` to `f1` Hz, exponentially) with a few harmonics; `buzz`
// blends in a square wave for the rough sounds.
void tone(Track& tr, double start, double length, double f0, double f1, double gain, double attack,
          double decay, double buzz = 0) {
  double phase = 0;
  for (std::size_t i = tr.at(start); i < tr.at(start + length); ++i) {
    const double local = tr.t(i) - start;
    const double f = f0 * std::pow(f1 / f0, local / length);
    phase += f / tr.rate;
    const double sine = std::sin(kTau * phase) + 0.25 * std::sin(2 * kTau * phase);
    const double wave = (1 - buzz) * sine / 1.25 + buzz * square(phase);
    tr.s[i] += static_cast<float>(gain * envelope(local, attack, decay, length) * wave);
  }
}

// White noise from a fixed seed through a one-pole low-pass whose cut-off falls from `c0` to
// `c1` (0..1 coefficients), so the burst darkens as it dies, as a real blast does.
void noise(Track& tr, double start, double length, double gain, double attack, double decay,
           double c0, double c1) {
  std::uint32_t state = 0x2545F491u;
  double low = 0;
  for (std::size_t i = tr.at(start); i < tr.at(start + length); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    const double local = tr.t(i) - start;
    const double k = c0 + (c1 - c0) * (local / length);
    low += k * (white - low);
    tr.s[i] += static_cast<float>(gain * envelope(local, attack, decay, length) * low);
  }
}

Clip finish(Track& tr) {
  for (float& v : tr.s) v = std::clamp(v, -1.f, 1.f);
  return {tr.rate, std::move(tr.s)};
}

Clip boton(int rate) {
  Track tr(rate, 0.06);
  tone(tr, 0, 0.06, 1400, 900, 0.35, 0.001, 0.012);
  return finish(tr);
}

Clip premio(int rate) {
  // C6 E6 G6 C7, each note ringing under the next.
  Track tr(rate, 0.55);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int k = 0; k < 4; ++k)
    tone(tr, 0.07 * k, 0.55 - 0.07 * k, notes[k], notes[k], 0.22, 0.004, 0.09 + 0.04 * k, 0.15);
  return finish(tr);
}

Clip correcto(int rate) {
  // E5 then A5: a rising fourth, the sound of "yes".
  Track tr(rate, 0.38);
  tone(tr, 0, 0.14, 659.3, 659.3, 0.4, 0.005, 0.08);
  tone(tr, 0.12, 0.26, 880.0, 880.0, 0.45, 0.005, 0.12);
  return finish(tr);
}

Clip incorrecto(int rate) {
  Track tr(rate, 0.45);
  tone(tr, 0, 0.45, 220, 110, 0.3, 0.01, 0.25, 0.6);
  return finish(tr);
}

Clip toque(int rate) {
  Track tr(rate, 0.08);
  tone(tr, 0, 0.08, 700, 220, 0.5, 0.002, 0.025);
  return finish(tr);
}

Clip explosion(int rate) {
  Track tr(rate, 0.9);
  noise(tr, 0, 0.9, 0.9, 0.004, 0.22, 0.6, 0.04);
  tone(tr, 0, 0.5, 90, 40, 0.35, 0.004, 0.15);  // the thump under the hiss
  return finish(tr);
}

}  // namespace

namespace {
struct Recipe {
  std::string_view name;
  Clip (*make)(int);
};
constexpr Recipe kRecipes[] = {{"boton", boton},       {"premio", premio},
                               {"correcto", correcto}, {"incorrecto", incorrecto},
                               {"toque", toque},       {"explosion", explosion}};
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
