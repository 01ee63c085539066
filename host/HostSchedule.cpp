// What the host has still to do after a frame, for front ends that run frames only when there
// is something to do (the browser's page sleeps until then, drawing nothing), and from when
// what is shown starts to move by itself, which animating() then says.
#include <algorithm>

#include "host/Host.h"
#include "host/looks/Server.h"

namespace host {

std::optional<double> Host::nextWork() const {
  if (!inputs_.empty()) return time_;
  for (const work::ComponentRef& ref : startQueue_) {
    // A start-up waits for its object to be shown; only one shown now has one due.
    const Component* c = ref.get();
    if (c != nullptr && c->object().shownInHierarchy()) return time_;
  }
  std::optional<double> next;
  const auto consider = [&](double due) { next = next ? std::min(*next, due) : due; };
  for (const work::Routine& r : routines_)
    if (r.owner.get() != nullptr) consider(r.due);
  for (const work::PendingRemoval& r : removals_) {
    const SceneObject* o = r.object.get();
    if (o == nullptr) continue;
    consider(r.due);
    // A fade before the removal moves what is shown from its start: nothing else wakes a
    // front end that sleeps until then.
    if (const std::optional<double> fadeFrom = looks_->fadeFrom(*o, r.due);
        fadeFrom && *fadeFrom > time_)
      consider(*fadeFrom);
  }
  return next;
}

}  // namespace host
