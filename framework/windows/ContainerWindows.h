#pragma once
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// Which template each window name is made from, for one scene: the data asset at
// "CustomObjects/ContainerWindows" + the scene's name, or "CustomObjects/ContainerWindowsDefault"
// for every scene without its own.
class ContainerWindows : public VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PREFIX = "CustomObjects/ContainerWindows";
  static constexpr const char* DEFAULT_RESOURCE = "CustomObjects/ContainerWindowsDefault";

  struct WindowObject {
    std::string key;           // the window name
    std::string windowObject;  // resource path of the window's template
    template <class V>
    void Fields(V& v) {
      v("key", key);
      v("windowObject", windowObject);
    }
  };
  std::vector<WindowObject> windows;

  template <class V>
  void Fields(V& v) {
    v("windows", windows);
  }
  bool Validate(std::string& error) const;

  // The template path of the first entry with exactly this name; null when there is none.
  const std::string* GetWindow(const std::string& windowName) const;

  // The container of `sceneName`, else the default one; null when neither loads (logged).
  static const ContainerWindows* LoadFor(const std::string& sceneName);
};

}  // namespace VARN
