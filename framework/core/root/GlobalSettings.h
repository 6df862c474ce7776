#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/Resources.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// The global settings asset at "GlobalSettings": links, money accuracy and the switches.
class GlobalSettings : public VarnDataAsset {
 public:
  std::string termsOfUse;
  std::string privacyPolicy;
  std::string androidStore;
  std::string appleStore;
  std::string windowsStore;
  int32_t accuracy = 2;
  engine::AssetRef<VARN::Config> config;

  static constexpr const char* RESOURCE_PATH = "GlobalSettings";

  const std::string& TermsOfUseLink() const { return termsOfUse; }
  const std::string& PrivacyPolicyLink() const { return privacyPolicy; }
  const std::string& GetStoreURL() const { return androidStore; }
  int32_t Accuracy() const { return accuracy; }
  // The referenced switches; the defaults when the asset is missing or broken (logged).
  const VARN::Config& Config() const;

  // The loaded asset, or defaults when it is missing or broken (logged).
  static GlobalSettings& Load();
  // The project accuracy of fixed-point money, read from the live settings on every call.
  static int32_t ProjectAccuracy();

  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("termsOfUse", termsOfUse);
    v("privacyPolicy", privacyPolicy);
    v("androidStore", androidStore);
    v("appleStore", appleStore);
    v("windowsStore", windowsStore);
    v("accuracy", accuracy);
    v("config", config);
  }
};

}  // namespace VARN
