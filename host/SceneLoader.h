// Reads a scene JSON document (format: docs/scene-format.md) into a SceneDoc and checks it
// whole before the first frame. Every fault is a SceneError with one line that names the
// file, the object and the key:
//   scenes/x.json: objects[4] "Boton": button.calls[0].operation: unknown operation "Foo" of
//   GameManager
#pragma once

#include <string>
#include <string_view>

#include "host/Registry.h"
#include "host/SceneDoc.h"

namespace host {

SceneDoc parseScene(std::string_view json, const std::string& file, const Registry& registry);

}  // namespace host
