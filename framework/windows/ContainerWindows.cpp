#include "framework/windows/ContainerWindows.h"

#include "engine/assets/Resources.h"

namespace VARN {

bool ContainerWindows::Validate(std::string& error) const {
  for (size_t i = 0; i < windows.size(); ++i) {
    const std::string where = "windows[" + std::to_string(i) + "]";
    if (windows[i].key.empty()) {
      error = where + ".key: a window needs a name";
      return false;
    }
    if (windows[i].windowObject.empty()) {
      error = where + ".windowObject: window \"" + windows[i].key + "\" names no template";
      return false;
    }
  }
  return true;
}

const std::string* ContainerWindows::GetWindow(const std::string& windowName) const {
  for (const auto& entry : windows)
    if (entry.key == windowName) return &entry.windowObject;
  return nullptr;
}

const ContainerWindows* ContainerWindows::LoadFor(const std::string& sceneName) {
  const std::string own = std::string(RESOURCE_PREFIX) + sceneName;
  // Asking for a scene's own container only when the file is there keeps the log free of an
  // error for every scene that simply uses the default.
  if (!sceneName.empty() && engine::Resources::Exists(own))
    if (auto* container = engine::Resources::Load<ContainerWindows>(own)) return container;
  return engine::Resources::Load<ContainerWindows>(DEFAULT_RESOURCE);
}

}  // namespace VARN
