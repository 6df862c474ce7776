#pragma once
#include <string>

#include "engine/core/Component.h"

namespace FENK {

// The cheat panel's manager row: pick a manager and give it exactly the cards it still lacks
// for its next level-up.
class ManagerCardCheats : public engine::Component {
 public:
  static constexpr const char* LABEL = "Add manager card";

  // Also when the engine goes without calling OnDisable (a torn-down test world).
  ~ManagerCardCheats() override { OnDisable(); }
  std::string TypeName() const override { return "ManagerCardCheats"; }

  // The cards given: UpgradeCards - Cards of the manager's next level-up, or 0 when it lacks
  // none, is at its last level, is unknown or there are no managers in the scene.
  static int32_t GiveMissingCards(const std::string& managerId);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();
  int _section = -1;
  int _selected = 0;
};

}  // namespace FENK
