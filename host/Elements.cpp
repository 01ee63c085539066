#include "host/Elements.h"

#include <string>

#include "host/Services.h"

namespace host {

void Animator::declare(std::string name, bool isTrigger, Effect effect) {
  Parameter p;
  p.isTrigger = isTrigger;
  p.effect = effect;
  parameters_[std::move(name)] = p;
}

void Animator::attach(Log* log, const double* clock, std::string owner) {
  log_ = log;
  clock_ = clock;
  owner_ = std::move(owner);
}

Animator::Parameter* Animator::find(std::string_view name, bool wantTrigger) {
  auto it = parameters_.find(name);
  if (it == parameters_.end() || it->second.isTrigger != wantTrigger) {
    if (log_) {
      log_->write(owner_ + ": animator has no " + (wantTrigger ? "trigger" : "boolean") +
                  " parameter \"" + std::string(name) + "\"");
    }
    return nullptr;
  }
  return &it->second;
}

void Animator::setTrigger(std::string_view name) {
  if (Parameter* p = find(name, true)) {
    ++p->fired;
    p->changedAt = clock_ ? *clock_ : 0;
  }
}

void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = find(name, false)) {
    if (p->value != value || p->changedAt < 0) p->changedAt = clock_ ? *clock_ : 0;
    p->value = value;
    if (p->onSet) p->onSet(value);
  }
}

Animator::Parameter* Animator::parameter(std::string_view name) {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? nullptr : &it->second;
}

bool Animator::getBool(std::string_view name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && !it->second.isTrigger && it->second.value;
}

int Animator::triggerCount(std::string_view name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.isTrigger ? it->second.fired : 0;
}

void AudioSource::attach(AudioSink* sink, std::string owner) {
  sink_ = sink;
  owner_ = std::move(owner);
}

void AudioSource::play() {
  ++played_;
  if (sink_) sink_->play(owner_, clip);
}

}  // namespace host
