#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/windows/BaseWindow.h"
#include "game/economy/database/Manager.h"
#include "game/hub/hud/CurrencyButtonSwitcher.h"
#include "game/windows/SliderView.h"

namespace FENK::Managers::UI {

// One manager: portrait, name, rarity and level, the cards collected towards the next level
// and the coins it costs, with the button that hires or levels the manager up.
class UpgradeManagerWindow : public VARN::BaseWindow {
 public:
  std::string TypeName() const override { return "UpgradeManagerWindow"; }
  static constexpr const char* NAME = "UpgradeManagerWindow";

  struct Data {
    std::string ManagerId;
    ::FENK::ManagerRarity ManagerRarity = ::FENK::ManagerRarity::Common;
  };

  engine::Ref<VARN::LocaleLoader> _name;
  engine::Ref<VARN::LocaleLoader> _rarity;
  engine::Ref<VARN::LocaleLoader> _level;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _back;
  engine::Ref<SliderView> _progressBar;
  engine::Ref<engine::Text> _cardsQuantityProgress;
  engine::Ref<engine::Node> _maxUpgradePanel;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<CurrencyButtonSwitcher> _buttonSwitcher;
  engine::Ref<VARN::LocaleLoader> _upgradeButtonText;
  engine::Ref<engine::Text> _cardsCost;
  engine::Ref<engine::Text> _upgradeCost;
  engine::Ref<engine::Node> _costCondition;
  // Stands where the costs stand once the manager is hired, saying what hiring does (optional).
  engine::Ref<engine::Node> _unlockHint;
  // What the manager grants now and what the next level grants.
  engine::Ref<VARN::LocaleLoader> _effect;
  // The coins of the next level, on the button itself.
  engine::Ref<engine::Text> _buttonPrice;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("_name", _name);
    v("_rarity", _rarity);
    v("_level", _level);
    v("_icon", _icon);
    v("_back", _back);
    v("_progressBar", _progressBar);
    v("_cardsQuantityProgress", _cardsQuantityProgress);
    v("_maxUpgradePanel", _maxUpgradePanel);
    v("_upgradeButton", _upgradeButton);
    v("_buttonSwitcher", _buttonSwitcher);
    v("_upgradeButtonText", _upgradeButtonText);
    v("_cardsCost", _cardsCost);
    v("_upgradeCost", _upgradeCost);
    v("_costCondition", _costCondition);
    v("_unlockHint", _unlockHint);
    v("_effect", _effect);
    v("_buttonPrice", _buttonPrice);
  }

  // The bus outlives every scene: a window torn down with its scene must leave it too.
  ~UpgradeManagerWindow() override { Unregister(); }

  void Initialize(const std::any& data) override;
  void Close(std::function<void()> onClose = nullptr) override;
  const std::string& Id() const { return _info.ManagerId; }

  static const char* RarityName(ManagerRarity rarity);

 protected:
  void OnDestroy() override;

 private:
  void InitView();
  void UpdateView();
  void OnUpgradeClicked();
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void Unregister();

  Data _info;
  bool _registered = false;
};

}  // namespace FENK::Managers::UI
