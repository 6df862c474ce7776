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

namespace FENK {

// One building in the buildings list: locked (with what opens it), for sale (with its price)
// or built (with its level and income per minute). A built row opens the building's window
// over the list, with the camera on the building, so the list is a way to reach every building.
class ObjectIncomePanelView : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "ObjectIncomePanelView"; }

  engine::Ref<VARN::LocaleLoader> _name;
  engine::Ref<VARN::LocaleLoader> _description;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<CurrencyButtonSwitcher> _buttonSwitcher;
  engine::Ref<engine::Text> _unlockCost;
  engine::Ref<engine::Node> _unlocked;
  engine::Ref<engine::Node> _locked;
  engine::Ref<VARN::LocaleLoader> _unlockDescription;
  // Beside the built state: its level and its income per minute.
  engine::Ref<VARN::LocaleLoader> _level;
  engine::Ref<VARN::LocaleLoader> _income;
  // The whole row as a button, usable while the building is built (optional).
  engine::Ref<engine::Button> _openButton;

  template <class V>
  void Fields(V& v) {
    v("_name", _name);
    v("_description", _description);
    v("_icon", _icon);
    v("_unlockButton", _unlockButton);
    v("_buttonSwitcher", _buttonSwitcher);
    v("_unlockCost", _unlockCost);
    v("_unlocked", _unlocked);
    v("_locked", _locked);
    v("_unlockDescription", _unlockDescription);
    v("_level", _level);
    v("_income", _income);
    v("_openButton", _openButton);
  }

  void InitView(const std::string& id);
  void UpdateView();
  const std::string& Id() const { return _id; }

 private:
  void OnUnlockClicked();
  void OnOpenClicked();
  std::string _id;
};

}  // namespace FENK
