// What the scene and the front end that runs it say to each other, by name: the requests the
// scene's controls make of the front end (a binding {"request": NAME}: switch the sound,
// download the save) and the values the front end gives back for the scene to show
// (drawIf.value, drawText.value: the sound is off, where the save lives, a notice). Every front
// end knows every name, answers the requests it offers and passes over the others, so one
// scene serves the window, the page and the driver alike: a control that only one front end
// offers is drawn where that front end gives the value that says so (kSaveTransfer, kSaveFolder).
//
// The programs declare these names in their registry (declareFrontEndLink), so that a scene
// naming any other fails to load. The scene generator writes them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/Motion.h"
#include "host/Registry.h"

namespace input {

// ---- Requests: what the scene's controls ask ----
inline constexpr std::string_view kSwitchSound = "switchSound";        // sound off, or on again
inline constexpr std::string_view kExportSave = "exportSave";          // datos.dat as a download
inline constexpr std::string_view kImportSave = "importSave";          // pick a file to import
inline constexpr std::string_view kConfirmImport = "confirmImport";    // yes: replace the save
inline constexpr std::string_view kCancelImport = "cancelImport";      // no: keep the save
inline constexpr std::string_view kOpenSaveFolder = "openSaveFolder";  // the folder of datos.dat
inline constexpr std::string_view kUpdate = "update";                  // start the new version

inline constexpr std::array<std::string_view, 7> kRequests{
    kSwitchSound,  kExportSave,     kImportSave, kConfirmImport,
    kCancelImport, kOpenSaveFolder, kUpdate};

// ---- Values: what the front end gives the scene to show (empty: unset) ----
inline constexpr std::string_view kMuted = "muted";                       // "1": the sound is off
inline constexpr std::string_view kReducedMotion = host::kReducedMotion;  // "1": fades, no movement
inline constexpr std::string_view kSaveFolder = "saveFolder";             // where datos.dat lives
inline constexpr std::string_view kSaveTransfer = "saveTransfer";         // "1": export and import
inline constexpr std::string_view kNotice = "notice";                     // a message, for a while
inline constexpr std::string_view kImportOffer = "importOffer";           // what an import replaces
inline constexpr std::string_view kStorageProblem = "storageProblem";     // why nothing is saved
inline constexpr std::string_view kUpdateReady = "updateReady";  // "1": a new version waits

inline constexpr std::array<std::string_view, 8> kValues{
    kMuted,  kReducedMotion, kSaveFolder,     kSaveTransfer,
    kNotice, kImportOffer,   kStorageProblem, kUpdateReady};

inline void declareFrontEndLink(host::Registry& registry) {
  for (const std::string_view r : kRequests) registry.declareRequest(std::string(r));
  for (const std::string_view v : kValues) registry.declareValue(std::string(v));
}

}  // namespace input
