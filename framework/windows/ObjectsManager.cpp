/*
 * Gives callers the window hubs of the scene through one static reference, which Awake points at
 * the newest instance. The same object serves as the hub provider and as the input-blocking layer,
 * whose Show and Hide switch one hub node on and off.
 */
#include "framework/windows/ObjectsManager.h"

#include "engine/core/Node.h"
#include "framework/windows/BlackoutOverlap.h"

namespace VARN {

IObjectsManager* ObjectsManager::Objects() { return _current.Get(); }
IOverlapObject* ObjectsManager::OverlapObject() { return _current.Get(); }

// Defined here because converting to the interface needs the complete BlackoutOverlap type.
IBlackoutOverlap* ObjectsManager::BlackoutOverlap() const { return blackoutOverlap.Get(); }

void ObjectsManager::Awake() { _current = this; }

void ObjectsManager::Show() {
  if (auto* hub = overlapWindowsHub.Get()) hub->SetActive(true);
}

void ObjectsManager::Hide() {
  if (auto* hub = overlapWindowsHub.Get()) hub->SetActive(false);
}

// Names are joined in the order checked: with windowsHub and windowsCanvasGroup unset the result
// is "windowsHub, windowsCanvasGroup".
std::string ObjectsManager::MissingReferences() const {
  std::string missing;
  auto need = [&missing](bool present, const char* field) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += field;
  };
  need(blackoutWindowsHub.Get() != nullptr, "blackoutWindowsHub");
  need(blackoutOverlap.Get() != nullptr, "blackoutOverlap");
  need(windowsHub.Get() != nullptr, "windowsHub");
  need(overlapWindowsHub.Get() != nullptr, "overlapWindowsHub");
  need(initializeWindowHub.Get() != nullptr, "initializeWindowHub");
  need(windowsCanvasGroup.Get() != nullptr, "windowsCanvasGroup");
  return missing;
}

}  // namespace VARN
