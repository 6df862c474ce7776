#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace VARN {

// Brings the cheat panel ("Cheater") into every scene but the loader, once it has loaded.
class CheaterController : public engine::Component {
 public:
  static constexpr const char* CHEATER_RESOURCE = "Cheater";
  std::string TypeName() const override { return "CheaterController"; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(const std::string& sceneName);
  bool _subscribed = false;
};

}  // namespace VARN
