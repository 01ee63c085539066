#include "sound/ClipBank.h"

namespace sound {

const Clip* ClipBank::get(std::string_view name, std::string_view player, bool make) {
  if (name.empty()) return nullptr;
  if (auto found = clips_.find(name); found != clips_.end()) return &found->second;
  if (isClip(name)) {
    if (!make) return nullptr;
    // Each clip is made the first time it plays, not at start-up: the game shows sooner, and a
    // silent machine never makes any.
    std::optional<Clip> made = synthesiseClip(name, rate_);
    return &clips_.emplace(std::string(name), std::move(*made)).first->second;
  }
  if (reported_.emplace(name).second && log_)
    log_("unknown sound clip \"" + std::string(name) + "\" (played by " + std::string(player) +
         "); it plays nothing");
  return nullptr;
}

}  // namespace sound
