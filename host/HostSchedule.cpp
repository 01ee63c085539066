// What the host has still to do after a frame, for front ends that run frames only when there
// is something to do (the browser's page sleeps until then, drawing nothing).
#include <algorithm>

#include "host/Host.h"

namespace host {

std::optional<double> Host::nextWork() const {
  if (!inputs_.empty()) return time_;
  for (const ComponentRef& ref : startQueue_) {
    // A start-up waits for its object to be shown; only one shown now has one due.
    const Component* c = ref.get();
    if (c != nullptr && c->object().shownInHierarchy()) return time_;
  }
  std::optional<double> next;
  const auto consider = [&](double due) { next = next ? std::min(*next, due) : due; };
  for (const Routine& r : routines_)
    if (r.owner.get() != nullptr) consider(r.due);
  for (const PendingRemoval& r : removals_)
    if (r.object) consider(r.due);
  return next;
}

}  // namespace host
