// Looping audio sources: a loop sounds while its object is shown in the hierarchy. The host
// looks at each at the end of every frame and load and tells the sink only of changes, so a
// front end starts and stops its loop when the screen changes, not every frame. A start counts
// as one play of the object (the driver's dump shows it under `audio`).
#include <vector>

#include "host/Host.h"

namespace host {

void Host::updateLoops() {
  for (LoopingSource& source : loops_) {
    const SceneObject* object = source.object.get();
    const bool on = object != nullptr && object->shownInHierarchy();
    if (source.on == on) continue;
    source.on = on;
    if (on) ++played_[source.name];
    if (services_.audio) services_.audio->loop(source.name, source.clip, on);
  }
  // A source whose object is gone has been told off above; it is not looked at again.
  std::erase_if(loops_, [](const LoopingSource& s) { return s.object.get() == nullptr; });
}

}  // namespace host
