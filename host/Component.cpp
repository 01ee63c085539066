#include "host/Component.h"

#include "host/Host.h"

namespace host {

Component::~Component() = default;

void Component::startRoutine(std::string name, double delay, std::function<void()> step) {
  host_->startRoutine(*this, std::move(name), delay, std::move(step));
}

void Component::stopAllRoutines() {
  host_->stopRoutines(*this);
}

void Component::sendMessage(const ObjectRef& target, std::string_view name,
                            std::optional<std::string_view> argument) {
  if (SceneObject* o = target.get()) {
    host_->sendMessage(*o, name, argument);
  } else {
    host_->log(object_->name() + ": message \"" + std::string(name) +
               "\" sent to an object that is not there");
  }
}

}  // namespace host
