#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/services/strings/LocaleLoader.h"
#include "game/hub/hud/CurrencyButtonSwitcher.h"
#include "game/windows/ManagerPreview.h"

namespace FENK::TransportUI {

// One truck line in the transport list: its level, speed and load, and either its buy or
// upgrade price or, for a line its manager drives, the manager's card.
class TransportPanelView : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TransportPanelView"; }

  engine::Ref<VARN::LocaleLoader> _name;
  engine::Ref<VARN::LocaleLoader> _level;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _speedValue;
  engine::Ref<engine::Text> _capacityValue;
  engine::Ref<Managers::UI::ManagerPreview> _managerPreview;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<CurrencyButtonSwitcher> _buttonSwitcher;
  engine::Ref<engine::Text> _upgradeCost;
  engine::Ref<VARN::LocaleLoader> _upgradeDesc;
  engine::Ref<engine::Node> _unlockedPanel;
  engine::Ref<engine::Node> _lockedPanel;
  engine::Ref<VARN::LocaleLoader> _unlockDescription;
  // Shown on a managed line before its manager is hired.
  engine::Ref<VARN::LocaleLoader> _managedNote;

  template <class V>
  void Fields(V& v) {
    v("_name", _name);
    v("_level", _level);
    v("_icon", _icon);
    v("_speedValue", _speedValue);
    v("_capacityValue", _capacityValue);
    v("_managerPreview", _managerPreview);
    v("_upgradeButton", _upgradeButton);
    v("_buttonSwitcher", _buttonSwitcher);
    v("_upgradeCost", _upgradeCost);
    v("_upgradeDesc", _upgradeDesc);
    v("_unlockedPanel", _unlockedPanel);
    v("_lockedPanel", _lockedPanel);
    v("_unlockDescription", _unlockDescription);
    v("_managedNote", _managedNote);
  }

  void InitView(const std::string& id);
  void UpdateView();
  const std::string& Id() const { return _id; }
  const std::string& ManagerId() const { return _managerId; }

 private:
  void OnUpgradeClicked();
  std::string _id;
  std::string _managerId;
};

}  // namespace FENK::TransportUI
