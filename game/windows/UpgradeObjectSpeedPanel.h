#pragma once
#include "engine/core/Node.h"
#include "game/windows/UpgradeObjectPanel.h"

namespace FENK {

// The speed levels of a building. At the shortest cycle it shows only its maximum panel; a
// level gated by the manager's level shows what the manager must reach instead of the button.
class UpgradeObjectSpeedPanel : public UpgradeObjectPanel {
 public:
  std::string TypeName() const override { return "UpgradeObjectSpeedPanel"; }

  engine::Ref<engine::Node> _upgradePanel;
  engine::Ref<engine::Node> _maxUpgradePanel;
  engine::Ref<VARN::LocaleLoader> _unlockDescription;
  // The box around the description, shown and hidden with it (optional).
  engine::Ref<engine::Node> _lockedPanel;

  template <class V>
  void Fields(V& v) {
    UpgradeObjectPanel::Fields(v);
    v("_upgradePanel", _upgradePanel);
    v("_maxUpgradePanel", _maxUpgradePanel);
    v("_unlockDescription", _unlockDescription);
    v("_lockedPanel", _lockedPanel);
  }

  void InitView(const std::string& id) override;
  void UpdateView(const ObjectState& data) override;
  void CheckUnlockCondition(const ObjectState& data, const std::string& managerId);
  bool IsLocked() const { return _locked; }

 private:
  bool _locked = false;
};

}  // namespace FENK
