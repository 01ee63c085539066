// What the tests of the host's looks share: scenes written as JSON (the keys of looks come
// only from scene files), the draw list, and the items of one object in it.
#pragma once

#include <string>
#include <string_view>

#include "host/SceneLoader.h"
#include "tests/support/HostFixture.h"

namespace looks {

class LooksTest : public testing_support::HostTest {
 protected:
  // Loads {"scene": "Test", "objects": [objects]} (the first load: at once).
  void loadObjects(const std::string& objects) {
    load(
        host::parseScene(R"({"scene": "Test", "objects": [)" + objects + "]}", "t.json", registry));
  }
  host::DrawList draw() {
    host::DrawList list;
    host->buildDrawList(list);
    return list;
  }
  // The item of `kind` that `name` draws in `list`, or nullptr.
  static const host::DrawItem* itemOf(const host::DrawList& list, std::string_view name,
                                      host::DrawItem::Kind kind = host::DrawItem::Kind::Image) {
    for (const auto& item : list.items)
      if (item.object->name() == name && item.kind == kind) return &item;
    return nullptr;
  }
  // A copy of the item, so that it outlives the list; drawn == false when there is none.
  struct Drawn {
    bool drawn = false;
    host::DrawItem item;
  };
  Drawn drawnOf(std::string_view name, host::DrawItem::Kind kind = host::DrawItem::Kind::Image) {
    const host::DrawList list = draw();
    const host::DrawItem* item = itemOf(list, name, kind);
    return item ? Drawn{true, *item} : Drawn{};
  }
  // Runs frames of 1/100 s for `seconds`.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) host->runFrame(0.01);
  }
};

}  // namespace looks
