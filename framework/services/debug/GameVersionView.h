#pragma once
#include <string>

#include "engine/core/Component.h"

namespace VARN {

// The configuration's version text, in red at the bottom right.
class GameVersionView : public engine::Component {
 public:
  // Also when the engine goes without calling OnDisable (a torn-down test world).
  ~GameVersionView() override { OnDisable(); }
  std::string TypeName() const override { return "GameVersionView"; }
  bool isEnabled = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _drawer = -1;
};

}  // namespace VARN
