// The notice a window shows over the game while nothing can be saved: a line or two at the foot
// of the canvas, on a dark band, for as long as the game runs. The player would otherwise play on
// believing every star is kept.
#pragma once

#include <string>

#include "host/DrawList.h"

namespace program {

// "No se puede guardar: FOLDER: REASON", the folder cut to fit the canvas.
std::string saveNoticeText(const std::string& folder, const std::string& reason);

// Adds the notice on top of everything in `list`. `text` must outlive the list's use.
void drawSaveNotice(host::DrawList& list, const std::string& text);

}  // namespace program
