// Reading the elements of an entry (host/Elements.h): its label, image, animator and audio
// source.
#pragma once

#include <string>
#include <vector>

#include "host/Elements.h"
#include "host/SceneDoc.h"
#include "host/scene/Entry.h"

namespace host::scene {

Label readLabel(const Json& value, const Reader& at);
Image readImage(const Json& value, const Reader& at);
// The parameters' "target" and "shows" name objects: they go to the entry's references.
std::vector<ParameterDoc> readAnimator(const Json& value, EntryContext& context);
struct AudioDoc {
  std::string clip;
  bool loops = false;
};
AudioDoc readAudio(const Json& value, const Reader& at);

}  // namespace host::scene
