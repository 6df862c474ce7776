#pragma once
#include <string>

#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// Framework settings asset at "CustomObjects/VarnSettings".
class VarnSettings : public VarnDataAsset {
 public:
  std::string StartSceneName = "Loader";
  std::string EditorScenePath;  // development setting; the running game does not read it
  bool MultiTouchEnabled = false;
  float CustomTimeUpdate = 1.0f;  // seconds

  static constexpr const char* RESOURCE_PATH = "CustomObjects/VarnSettings";
  // Loaded on first use and kept; a missing or broken asset gives the defaults (logged).
  static VarnSettings& Instance();

  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("StartSceneName", StartSceneName);
    v("EditorScenePath", EditorScenePath);
    v("MultiTouchEnabled", MultiTouchEnabled);
    v("CustomTimeUpdate", CustomTimeUpdate);
  }
};

}  // namespace VARN
